/*
 * Runs the moving objects, tglshaker, tglAnyMove and tglSpeedPoint, through chosen frame times and
 * compares their poses with hand-worked values. StartMove takes a change of pose and a duration; a
 * render then places the object by the time since the leg began. A leg is over on the first frame
 * later than its end, not at the end itself, and that frame sets the exact end pose. From there a
 * shaker turns back, a wanderer draws a new target and a speed point stops. ScriptedRandom
 * supplies the wanderer's numbers, so its targets and the count of draws are both known.
 */
#include "animator_fixture.h"
#include "scripted_random.h"

#include <cmath>
#include <memory>

namespace {

// fmod keeps the sign of its argument, so -10 gives -10 and becomes 350. A tiny negative angle can
// round up to 360 itself.
float Angle360(float a)
{
    const float m = std::fmod(a, 360.0f);
    return m < 0 ? m + 360 : m;
}

// Positions are compared directly, angles along the shorter way round: 350 against 10 differs by
// 340, and 360 - 340 gives 20. This also makes 0 and 360 equal.
void ExpectSamePose(const tglpose& actual, const tglpose& expected, float tolerance, float degrees)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "axis " << i;
    for (int i = 3; i < 6; ++i) {
        const float d = std::fabs(Angle360(actual[i]) - Angle360(expected[i]));
        EXPECT_LT(std::min(d, 360 - d), degrees) << "angle " << i;
    }
}

}  // namespace

using Motion = AnimatorGL;

// The linked arrow starts in the same place as the shaker and has to follow it, although the
// shaker draws nothing for it here.
TEST_F(Motion, ShakerSwingsBetweenItsTwoPosesAtAnyFrameRate)
{
    tglobj arrow(1, 0, 0, 0);
    tglshaker shaker(500, 0, 0, 0);
    shaker.AddLinked(&arrow);
    shaker.StartMove(0, 0, 0.5f, 0, 0, 0, Second);
    // 100 frames a second: each leg ends one frame late, so the swing drifts by a frame a leg.
    const std::pair<int, float> marks[] = {{100, 0.5f}, {200, 0}, {300, 0.5f}};
    int frame = 0;
    for (const auto& [at, z] : marks) {
        for (; frame < at; ++frame) {
            SceneTime = Now + (frame + 1) * Second / 100;
            ASSERT_TRUE(RendersBalanced(shaker));
        }
        // A frame moves 0.5 / 100 = 0.005, so the tolerance is about four frames, more than the
        // drift of one frame for each finished leg.
        EXPECT_NEAR(shaker.Z, z, 0.021f) << at;
        EXPECT_NEAR(arrow.Z, shaker.Z, 1e-5f) << at;
    }
}

// At 1.25 the forward leg is over: Z is set to 0.5 and the way back starts there, so at 1.75 it is
// half done, at 0.25. The frame at 5.5 is many legs late yet ends just one, landing on 0.
TEST_F(Motion, ShakerLegTable)
{
    struct Frame {
        double t;  // in leg durations
        float z;
        bool backwards;  // the leg under way goes back
    };
    // Exactly at a leg's end the leg is not over yet; the first frame past it lands on the end
    // and starts the way back from there, however late it comes.
    const Frame frames[] = {{0.5, 0.25f, false}, {1.0, 0.5f, false}, {1.25, 0.5f, true},
                            {1.75, 0.25f, true}, {5.5, 0, false},   {6.0, 0.25f, false}};
    tglshaker shaker(500, 0, 0, 0);
    shaker.StartMove(0, 0, 0.5f, 0, 0, 0, Tick);
    for (const Frame& f : frames) {
        SceneTime = Now + f.t * Tick;
        ASSERT_TRUE(RendersBalanced(shaker));
        EXPECT_NEAR(shaker.Z, f.z, 1e-6f) << f.t;
        // Delta belongs to the leg now under way, so its sign has already turned on the frame that
        // lands.
        EXPECT_EQ(shaker.Delta[2] < 0, f.backwards) << f.t;
        EXPECT_TRUE(shaker.Moving);
    }
}

// The turns cross the wrap in both directions: 350 + 20 becomes 10, and 10 - 20 becomes 350. Both
// 0 and 360 are accepted as bounds.
TEST_F(Motion, ShakerAnglesStayWithin0To360)
{
    tglshaker shaker(500, 0, 0, 0);
    shaker.SetRotation(350, 10, 0);
    shaker.StartMove(0, 0, 0, 20, -20, 0, Tick);
    for (double t : {0.5, 0.75, 1.0, 1.5, 2.25, 3.5}) {
        SceneTime = Now + t * Tick;
        shaker.Render();
        for (float a : {shaker.AngleX, shaker.AngleY, shaker.AngleZ}) {
            EXPECT_GE(a, 0) << t;
            EXPECT_LE(a, 360) << t;
        }
    }
    // The clock is set back before StartMove, so the frame at 1.5 comes exactly one duration later
    // and shows the end pose before the shaker turns round.
    SceneTime = Now + 0.5 * Tick;
    tglshaker fresh(501, 0, 0, 0);
    fresh.SetRotation(350, 10, 0);
    fresh.StartMove(0, 0, 0, 20, -20, 0, Tick);
    SceneTime = Now + 1.5 * Tick;
    fresh.Render();
    EXPECT_NEAR(fresh.AngleX, 10, 1e-4);
    EXPECT_NEAR(fresh.AngleY, 350, 1e-4);
}

// With AutoFree the end of the first leg marks the shaker Dying instead of turning it back. The
// parent frees it on the next render.
TEST_F(Motion, ShakerWithAutoFreeDiesAfterOneLeg)
{
    tglobj root(0, 0, 0, 0);
    auto* shaker = new tglshaker(500, 0, 0, 0);
    shaker->AutoFree = true;
    shaker->StartMove(1, 0, 0, 0, 0, 0, Tick);
    root.AddOwned(shaker);
    SceneTime = Now + 0.5 * Tick;
    root.Render();
    EXPECT_FALSE(shaker->Dying);
    SceneTime = Now + 1.5 * Tick;
    root.Render();
    EXPECT_TRUE(shaker->Dying);
    root.Render();
    EXPECT_EQ(root.ChildCount, 0);
}

// Halfway through a move of 2 the shaker stands at x = 1, and so does the drawn point. The child's
// own X stays 0, because the offset comes from the transform and is not added to the child.
TEST_F(Motion, AVisibleShakerDrawsItsChildrenInItsTransform)
{
    tglshaker shaker(500, 0, 0, 0);
    shaker.Visible = true;
    auto* child = new Probe(1);
    child->onDraw = [] {
        glBegin(GL_POINTS);
        glVertex3f(0, 0, 0);
        glEnd();
    };
    shaker.AddOwned(child);
    shaker.StartMove(2, 0, 0, 0, 0, 0, Tick);
    SceneTime = Now + 0.5 * Tick;
    const std::vector<Vertex> drawn = CapturedVertices([&] { shaker.Render(); });
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0][0], 1, 1e-5);
    EXPECT_EQ(child->X, 0);
}

// A draw n from 0 to 99 gives the target (n / 100 - 0.5) * range. For a range of 2, 0 gives -1 and
// 99 gives 0.98; for an angle range of 20, 99 gives 9.8. The constructor starts the first leg
// itself, from a zero pose, so Delta equals the target.
TEST_F(Motion, AnyMoveDrawsSixTargetsInPoseOrder)
{
    ScriptedRandom random;
    random.Then({0, 99, 50, 0, 99, 50});
    tglAnyMove wanderer(116, {2, 2, 1, 10, 20, 30}, Tick);
    // Six requests, each for a number below 100: the ranges scale the result, not the draw.
    EXPECT_EQ(random.ranges, (std::vector<std::uint32_t>(6, 100)));
    EXPECT_TRUE(wanderer.Moving);
    EXPECT_EQ(wanderer.Duration, Tick);
    const tglpose expected{-1.0f, 0.98f, 0.0f, -5.0f, 9.8f, 0.0f};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(wanderer.Delta[i], expected[i], 1e-6f) << i;

    random.Then({25, 25, 25, 25, 25, 25});
    SceneTime = Now + 1.5 * Tick;
    wanderer.Render();
    EXPECT_EQ(random.ranges.size(), 12u);
    EXPECT_EQ(random.Left(), 0u);
    // The next leg starts where this one ended, towards targets that do not depend on it.
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(wanderer.StartPose[i], expected[i], 1e-6f) << i;
    // Delta is now the way from the old end to the new target, so the sum is what has to match:
    // (0.25 - 0.5) * 2 = -0.5, and for the last angle -0.25 * 30 = -7.5.
    EXPECT_NEAR(wanderer.StartPose[0] + wanderer.Delta[0], -0.5f, 1e-6f);
    EXPECT_NEAR(wanderer.StartPose[5] + wanderer.Delta[5], -7.5f, 1e-6f);
}

// With a range of zero a draw has no effect on the target, yet it is still made, so the sequence
// of random numbers does not depend on the ranges.
TEST_F(Motion, AnyMoveWithoutRangeStaysAtTheOrigin)
{
    ScriptedRandom random;
    // Five sets of six: one for the constructor and one for each of the four frames, which come
    // 1.5 durations apart and so end a leg every time.
    random.Repeat(37, 6 * 5);
    tglAnyMove wanderer(116, {0, 0, 0, 0, 0, 0}, Tick);
    for (int leg = 1; leg <= 4; ++leg) {
        SceneTime = Now + leg * 1.5 * Tick;
        ASSERT_TRUE(RendersBalanced(wanderer));
        EXPECT_EQ(wanderer.Pose(), (tglpose{}));
    }
    EXPECT_EQ(random.Left(), 0u);
}

// A linked child is moved by the change in each frame and not set to the carrier's pose. The steps
// have to include the last part of a leg, or the child would fall behind a little at each end.
TEST_F(Motion, ACarriedChildStillMatchesTheWandererAfter50Legs)
{
    ScriptedRandom random;
    // 37 shares no factor with 100, so the series runs through all values from 0 to 99 before it
    // repeats.
    for (int i = 0; i < 6 * 51; ++i)
        random.Then(static_cast<std::uint32_t>((i * 37 + 11) % 100));
    tglobj root(0, 0, 0, 0);
    tglobj morph(116, 0, 0, 0);
    auto* wanderer = new tglAnyMove(116, {0.5f, 0.5f, 0.5f, 10, 10, 10}, Second);
    wanderer->AddLinked(&morph);
    root.AddOwned(wanderer);
    // 7 frames a leg, none on a leg's end: each leg ends between two frames.
    double t = Now;
    for (int leg = 0; leg < 50; ++leg) {
        for (int f = 0; f < 7; ++f) {
            // The small factor makes seven frames slightly longer than a leg, so the seventh falls
            // just past the end.
            t += Second / 7 * 1.0001;
            SceneTime = t;
            ASSERT_TRUE(RendersBalanced(root));
        }
    }
    // One set of six may remain, in case the last leg has not been seen to end.
    EXPECT_LE(random.Left(), 6u);
    // Single-precision sums over 350 frames; a lost leg end would be tenths of a unit off.
    ExpectSamePose(morph.Pose(), wanderer->Pose(), 1e-4f, 1e-2f);
    for (int i = 0; i < 3; ++i)
        EXPECT_LE(std::fabs(morph.Pose()[i]), 0.25f + 1e-3f);
    // Drops the link while both objects exist, so that the watcher count can be checked on the
    // living child.
    root.Clear();
    EXPECT_EQ(morph.Watchers ? morph.Watchers->Count : 0, 0);
}

// A share of elapsed time over a duration of zero would be infinite or not a number. Each frame
// instead counts as past the end, even the first, where no time has passed: the constructor and
// three frames use up the four sets.
TEST_F(Motion, AnyMoveOfNoDurationStaysFinite)
{
    ScriptedRandom random;
    random.Repeat(80, 6 * 4);
    tglAnyMove wanderer(116, {1, 1, 1, 90, 90, 90}, 0);
    for (int f = 0; f < 3; ++f) {
        SceneTime = Now + f * Tick;
        wanderer.Render();
        for (float v : wanderer.Pose())
            EXPECT_TRUE(std::isfinite(v));
    }
    // A draw of 80 with a range of 1 gives 0.8 - 0.5 = 0.3.
    EXPECT_NEAR(wanderer.X, 0.3f, 1e-6f);
    EXPECT_EQ(random.Left(), 0u);
}

// The point goes from x = 1 to 1 + 2 = 3 and, unlike a shaker, stays there. At exactly one
// duration it has arrived but still counts as moving; the next frame clears the flag.
TEST_F(Motion, SpeedPointTable)
{
    struct Frame {
        double t;
        float x;
        bool moving;
    };
    const Frame frames[] = {{0, 1, true}, {0.5, 2, true}, {1.0, 3, true}, {1.001, 3, false}, {2, 3, false}};
    tglobj root(0, 0, 0, 0);
    auto* point = new tglSpeedPoint(1, 1, 0, 0, 3);
    point->SetRotation(10, 20, 30);
    point->StartMove(2, 0, 0, 90, 90, 90, Tick);
    root.AddOwned(point);
    for (const Frame& f : frames) {
        SceneTime = Now + f.t * Tick;
        // A failed ASSERT inside the lambda leaves just the lambda; the size check on the next
        // line then stops the test.
        const std::vector<Vertex> drawn = CapturedVertices([&] { ASSERT_TRUE(RendersBalanced(root)); });
        ASSERT_EQ(drawn.size(), 1u) << f.t;
        EXPECT_NEAR(drawn[0][0], f.x, 1e-5f) << f.t;
        EXPECT_NEAR(point->X, f.x, 1e-5f);
        EXPECT_EQ(point->Moving, f.moving) << f.t;
        EXPECT_EQ(point->AngleZ, 30);  // the angles never move
    }
    GLfloat size = 0;
    glGetFloatv(GL_POINT_SIZE, &size);
    EXPECT_EQ(size, 3);
    glPointSize(1);
}

// The move ends on the first frame although the clock has not moved since StartMove. That frame
// sets the target and marks the point Dying, and the next one removes it.
TEST_F(Motion, SpeedPointWithAutoFreeOrNoDurationArrivesAtOnce)
{
    tglobj root(0, 0, 0, 0);
    auto* point = new tglSpeedPoint(1, 0, 0, 0, 1);
    point->AutoFree = true;
    point->StartMove(0, 0, 4, 0, 0, 0, 0);
    root.AddOwned(point);
    ASSERT_TRUE(RendersBalanced(root));
    EXPECT_EQ(point->Z, 4);
    EXPECT_TRUE(point->Dying);
    ASSERT_TRUE(RendersBalanced(root));
    EXPECT_EQ(root.ChildCount, 0);
}

// The point's colour stays in force while its children draw, but its position does not reach them.
// Emission is taken back afterwards in both passes, specular only when ResetSpecular is set.
TEST_F(Motion, SpeedPointColoursItselfAndDrawsItsChildrenInTheParentsFrame)
{
    // The flag is global, so its value is kept and put back for the tests that follow.
    const bool resetSpecular = ResetSpecular;
    for (const bool reset : {false, true}) {
        ResetSpecular = reset;
        tglSpeedPoint point(1, 0, 0, 0, 2);
        point.Visible = false;  // never read
        point.SetColor(0.5f, 0.25f, 1, 1);
        // Diffuse is left out of the mode, so it has to stay black even though the point has a
        // colour.
        point.ColorMode = cmEmission | cmSpecular;
        auto* child = new EmissionProbe(2);
        point.AddOwned(child);
        point.SetPosition(1, 1, 1);
        GLint inside = -1;
        child->onDraw = [&] { glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &inside); };
        const GLint outside = CurrentStackDepths().modelview;
        ASSERT_TRUE(RendersBalanced(point));
        EXPECT_EQ(child->draws, 1);
        EXPECT_EQ(inside, outside + 1);  // the child's own push only
        ExpectColorNear(child->emission, point.Color);
        ExpectColorNear(MaterialOf(GL_EMISSION), Black);
        // The pass without the reset leaves the colour in GL, so the second pass also shows that
        // the reset clears what was there before.
        ExpectColorNear(MaterialOf(GL_SPECULAR), reset ? Black : point.Color);
        ExpectColorNear(MaterialOf(GL_DIFFUSE), Black);
    }
    ResetSpecular = resetSpecular;
    glPointSize(1);
}

// The two times lie before and after the blinker's half-cycle, so the pushes and pops must match
// both in a plain frame and in the one that turns the pulse.
TEST_F(Motion, SpeedPointWithAnEnhBlinkerMaterialBalancesTheAttributeStack)
{
    tglEnhBlinker enh(60, 1, 1, 1, 1, Tick);
    enh.Visible = false;
    tglSpeedPoint point(1, 0, 0, 0, 2);
    enh.AddShared(&point);
    EXPECT_EQ(point.Material, &enh);
    for (double t : {0.25, 1.5})
    {
        SceneTime = Now + t * Tick;
        ASSERT_TRUE(RendersBalanced(point));
    }
    // The point is destroyed before the blinker, being declared later, so it is released first.
    enh.Clear();
    glPointSize(1);
}
