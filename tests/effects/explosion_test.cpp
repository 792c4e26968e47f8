/*
 * Checks a burst of 60 points under one fading parent, from construction to removal. Scripted
 * random draws replace chance, so start places, flight vectors and the bounds of the draws can be
 * compared with exact numbers. The tests then move SceneTime by hand and render: the points fly,
 * the glow drops to a floor, and the effect marks itself Dying on one frame and leaves its parent
 * on the next.
 */
#include "effects_fixture.h"

#include <cmath>

namespace {

// Upper bounds of the six draws one point takes: three coordinates and the distance from 50 values
// each, then two angles in degrees. The pattern repeats for each point, so draw i has the bound at
// i % 6.
constexpr std::uint32_t DrawsPerPoint[] = {50, 50, 50, 50, 360, 360};

}  // namespace

TEST_F(Effects, ExplosionIsAFaderOfSixtyFlyingPointsInDrawOrder)
{
    ScriptedRandom random;
    // Point 1 at the lowest corner, flying the full size along y; point 2 at the highest corner,
    // flying the shortest distance straight up; the rest like point 1.
    random.Then({0, 0, 0, 0, 0, 0});
    // A draw of 49 gives 0.49 - 0.25 = 0.24 for a coordinate and 2 * (1 - 0.49) = 1.02 for the
    // distance; a draw of 0 gives -0.25 and the full 2.
    random.Then({49, 49, 49, 49, 90, 90});
    random.Repeat(0, 58 * 6);
    tglExplosion e(9, 1, 2, 3, 0.8f, 0.6f, 0.4f, 1, 2, 0.5 * Second);
    EXPECT_EQ(random.Left(), 0u);
    ASSERT_EQ(random.ranges.size(), 60u * 6);
    for (std::size_t i = 0; i < random.ranges.size(); ++i)
        EXPECT_EQ(random.ranges[i], DrawsPerPoint[i % 6]) << "draw " << i;

    EXPECT_EQ(e.Pose(), (tglpose{1, 2, 3, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(e.StartTime, Now);
    EXPECT_DOUBLE_EQ(e.Duration, 0.5 * Second);
    ASSERT_EQ(e.ChildCount, 1);
    auto& fader = dynamic_cast<tglemifader&>(*e.Find(200));
    EXPECT_FLOAT_EQ(fader.MinLevel, 0.4f);
    EXPECT_DOUBLE_EQ(fader.Period, 0.5 * Second);
    EXPECT_EQ(fader.Color, (tglcolor{0.8f, 0.6f, 0.4f, 1}));
    ASSERT_EQ(fader.ChildCount, 60);
    for (std::int16_t i = 1; i <= 60; ++i) {
        auto& p = dynamic_cast<tglSpeedPoint&>(*fader.Find(i));
        EXPECT_EQ(p.PointSize, 3.0f);
        EXPECT_FALSE(p.AutoFree);
        EXPECT_TRUE(p.Moving);
        EXPECT_DOUBLE_EQ(p.Duration, 0.5 * Second);
    }
    const auto& first = dynamic_cast<tglSpeedPoint&>(*fader.Find(1));
    // Points hold their offset from the centre only; the (1, 2, 3) stays in the pose of the
    // explosion itself.
    EXPECT_EQ(first.Pose(), (tglpose{-0.25f, -0.25f, -0.25f, 0, 0, 0}));
    EXPECT_NEAR(first.Delta[0], 0, 1e-6);
    EXPECT_NEAR(first.Delta[1], 2, 1e-6);
    EXPECT_NEAR(first.Delta[2], 0, 1e-6);
    const auto& second = dynamic_cast<tglSpeedPoint&>(*fader.Find(2));
    EXPECT_NEAR(second.X, 0.24f, 1e-6);
    EXPECT_NEAR(second.Y, 0.24f, 1e-6);
    EXPECT_NEAR(second.Z, 0.24f, 1e-6);
    EXPECT_NEAR(second.Delta[0], 0, 1e-6);
    EXPECT_NEAR(second.Delta[1], 0, 1e-6);
    EXPECT_NEAR(second.Delta[2], 1.02, 1e-6);
}

TEST_F(Effects, ExplosionPointsStartNearTheCentreAndFlyBetweenHalfAndTheWholeSize)
{
    ScriptedRandom random;
    // The modulo keeps each scripted value below the bound of its own draw, while the multiplier
    // spreads the values over the range.
    for (int i = 0; i < 60 * 6; ++i)
        random.Then(static_cast<std::uint32_t>((i * 7919) % DrawsPerPoint[i % 6]));
    tglobj root(0, 0, 0, 0);
    auto* e = new tglExplosion(9, 0, 0, 0, 1, 1, 1, 1, 2, 0.5 * Second);
    root.AddOwned(e);
    auto& fader = *FindSafe(e, 200);
    for (TLItem* i = fader.Children->Head; i; i = i->Next) {
        const auto& p = dynamic_cast<tglSpeedPoint&>(*static_cast<tptrLitem*>(i)->Target);
        for (GLfloat c : {p.X, p.Y, p.Z}) {
            EXPECT_GE(c, -0.25f);
            EXPECT_LE(c, 0.24f + 1e-6f);
        }
        const double length = std::hypot(p.Delta[0], p.Delta[1], p.Delta[2]);
        EXPECT_GE(length, 1.02 - 1e-5);
        EXPECT_LE(length, 2.0 + 1e-5);
    }
    // Nearly at the end, every point has nearly flown its whole way.
    Frame(root, 0.499);
    // 0.499 s out of 0.5 s is 0.998 of the flight, hence the factor below.
    for (TLItem* i = fader.Children->Head; i; i = i->Next) {
        const auto& p = dynamic_cast<tglSpeedPoint&>(*static_cast<tptrLitem*>(i)->Target);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(p.Pose()[k], p.StartPose[k] + p.Delta[k] * 0.998, 1e-4);
    }
}

TEST_F(Effects, ExplosionDrawsItsPointsUntilItsTimeIsUpAndIsGoneTheFrameAfter)
{
    ScriptedRandom random;
    random.Repeat(0, 360);
    tglobj root(0, 0, 0, 0);
    auto* e = new tglExplosion(9, 0, 0, 0, 1, 1, 1, 1, 2, 0.5 * Second);
    root.AddOwned(e);
    // Each point is one vertex, so the number of captured vertices is the number of points drawn.
    const auto points = [&](double seconds) {
        SceneTime = Now + seconds * Second;
        return CapturedVertices([&] { root.Render(); }).size();
    };
    EXPECT_EQ(points(0), 60u);
    EXPECT_EQ(points(0.25), 60u);
    EXPECT_FALSE(e->Dying);
    EXPECT_EQ(points(0.49), 60u);
    EXPECT_FALSE(e->Dying);
    // The first frame past 0.5 s draws nothing and only marks the effect; root still holds it
    // until the next frame, after which e is no longer read.
    EXPECT_EQ(points(0.51), 0u);
    EXPECT_TRUE(e->Dying);
    ASSERT_EQ(root.ChildCount, 1);
    Frame(root, 0.52);
    EXPECT_EQ(root.ChildCount, 0);
}

TEST_F(Effects, ExplosionGlowFadesToFourTenthsInPointsOfSizeThree)
{
    ScriptedRandom random;
    random.Repeat(0, 360);
    tglobj root(0, 0, 0, 0);
    auto* e = new tglExplosion(9, 0, 0, 0, 0.5f, 1, 0.25f, 1, 2, 1 * Second);
    root.AddOwned(e);
    // Id 61 is the first after the 60 points. As a child of the fader the probe is drawn within
    // its material, so it reads the glow and point size in force there.
    auto* probe = new Probe(61);
    tglcolor seen{};
    GLfloat size = 0;
    probe->onDraw = [&] {
        seen = MaterialOf(GL_EMISSION);
        glGetFloatv(GL_POINT_SIZE, &size);
    };
    FindSafe(e, 200)->AddOwned(probe);
    struct Case {
        double seconds;
        GLfloat level;
    };
    // The level is 1 - t over the life of one second, held at 0.4 from below: at 0.75 s the line
    // alone would give 0.25, so 0.4 is expected.
    for (const Case c : {Case{0, 1}, Case{0.25, 0.75}, Case{0.5, 0.5}, Case{0.75, 0.4}, Case{0.99, 0.4}}) {
        Frame(root, c.seconds);
        EXPECT_NEAR(seen[0], 0.5f * c.level, 1e-5) << c.seconds << " s";
        EXPECT_NEAR(seen[1], 1.0f * c.level, 1e-5) << c.seconds << " s";
        EXPECT_NEAR(seen[2], 0.25f * c.level, 1e-5) << c.seconds << " s";
        EXPECT_EQ(size, 3.0f);
    }
    EXPECT_EQ(probe->draws, 5);
    EXPECT_EQ(MaterialOf(GL_EMISSION), Black);
}
