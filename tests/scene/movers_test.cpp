/*
 * Drives the moving objects by setting the global SceneTime by hand and rendering, so no test
 * depends on real time. The usual order is StartMove at Now, a later SceneTime, then Render, which
 * places the object by the time gone by and clears Moving on arrival. An invisible mover shifts
 * its children's own coordinates, while a visible one leaves them and draws the children in its
 * transform. The later tests cover velocity movers, jumpers and waiters, and what happens to
 * carried children when a mover is cleared or destroyed.
 */
#include "scene_fixture.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

// A realistic clock: some afternoon in 2026.
constexpr double Now = 46000.6;

}  // namespace

class Movers : public SceneGL {
protected:
    void SetUp() override
    {
        SceneGL::SetUp();
        // Each test starts at the same moment, so the times below can be written as offsets from
        // Now.
        SceneTime = Now;
    }
};

TEST_F(Movers, HalfWayAndExactArrival)
{
    tglMover mover(1, 2, 0, 0);
    mover.SetRotation(0, 0, 10);
    mover.StartMove(1, 0, 0, 0, 0, 90, Second);

    SceneTime = Now + Second / 2;
    mover.Render();
    // Half of the move is added to the start pose: 2 + 1 / 2 = 2.5, and 10 + 90 / 2 = 55 degrees.
    EXPECT_NEAR(mover.X, 2.5f, 1e-4f);
    EXPECT_NEAR(mover.AngleZ, 55.0f, 1e-3f);
    EXPECT_TRUE(mover.Moving);

    SceneTime = Now + 1.01 * Second;
    mover.Render();
    // Compared exactly: a frame that comes 1% late must neither overshoot nor leave a rounding
    // error. Dying stays false because AutoFree was not set.
    EXPECT_EQ(mover.Pose(), (tglpose{3, 0, 0, 0, 0, 100}));
    EXPECT_FALSE(mover.Moving);
    EXPECT_FALSE(mover.Dying);
}

TEST_F(Movers, CarriedChildLandsExactlyHoweverManyFrames)
{
    for (int frames : {0, 1, 7, 60}) {
        SceneTime = Now;
        // Lives outside the inner block, so it can be checked after root and the mover are gone.
        auto child = std::make_unique<tglobj>(5, 5, 0, 0);
        {
            tglobj root(0, 0, 0, 0);
            auto* mover = new tglMover(1, 0, 0, 0);
            mover->AddLinked(child.get());
            mover->AutoFree = true;
            mover->StartMove(2, 0, 0, 0, 0, 0, Second);
            root.AddOwned(mover);
            for (int f = 1; f <= frames; ++f) {
                // Dividing by frames + 1 keeps these frames short of the arrival: 7 frames fall at
                // 1/8 to 7/8 of the move. With 0 frames the landing frame is the first one
                // rendered.
                SceneTime = Now + Second * f / (frames + 1);
                root.Render();
            }
            SceneTime = Now + 2 * Second;
            root.Render();
            EXPECT_TRUE(mover->Dying) << frames;
            // Removal takes two frames: the arrival only marks the mover as Dying, and the next
            // Render of its parent drops it.
            root.Render();
            EXPECT_EQ(root.ChildCount, 0) << frames;
        }
        EXPECT_NEAR(child->X, 7, 1e-4f) << frames;
        // Watchers can be null, which counts as no links. A remaining entry would mean that the
        // mover had not let go of the child.
        EXPECT_EQ(child->Watchers ? child->Watchers->Count : 0, 0) << frames;
    }
}

TEST_F(Movers, CarriedAnglesWrapOnce)
{
    struct Case {
        float start, delta, end;
    };
    // Angles stay within one turn: 350 + 20 = 370 becomes 10, 10 - 20 = -10 becomes 350, and 130
    // needs no wrap.
    const Case cases[] = {{350, 20, 10}, {10, -20, 350}, {100, 30, 130}};
    for (const Case& c : cases) {
        tglobj child(2, 0, 0, 0);
        child.AngleY = c.start;
        tglMover mover(1, 0, 0, 0);
        mover.AddShared(&child);
        mover.StartMove(0, 0, 0, 0, c.delta, 0, Second);
        SceneTime = Now + 2 * Second;
        mover.Render();
        EXPECT_NEAR(child.AngleY, c.end, 1e-4f) << c.start << " + " << c.delta;
        mover.Remove(2);
        // The next StartMove takes its start time from the clock, so the clock must go back first.
        SceneTime = Now;
    }
}

TEST_F(Movers, VisibleMoverDrawsItsChildrenInItsOwnTransform)
{
    tglMover mover(1, 0, 0, 0);
    mover.Visible = true;
    auto* child = new Probe(2);
    child->SetPosition(1, 0, 0);
    std::array<GLfloat, 16> seen{};
    child->onDraw = [&] { glGetFloatv(GL_MODELVIEW_MATRIX, seen.data()); };
    mover.AddOwned(child);
    mover.StartMove(4, 0, 0, 0, 0, 0, Second);
    SceneTime = Now + Second / 4;
    mover.Render();
    EXPECT_EQ(child->X, 1);
    // A quarter of the move is 1, and the child's own offset adds 1. The child's X stays 1 because
    // the move is only in the matrix.
    EXPECT_NEAR(seen[12], 2.0f, 1e-4f);
    EXPECT_EQ(child->draws, 1);
}

TEST_F(Movers, ClearingAMoverThatNeverMovedLeavesEverythingInPlace)
{
    tglobj child(2, 1, 2, 3);
    tglMover mover(1, 4, 5, 6);
    mover.AddShared(&child);
    // Without a StartMove there is nothing to land, so the mover's own pose of 4, 5, 6 must not be
    // added to the child.
    mover.Clear();
    EXPECT_EQ(mover.Pose(), (tglpose{4, 5, 6, 0, 0, 0}));
    EXPECT_EQ(child.Pose(), (tglpose{1, 2, 3, 0, 0, 0}));
    EXPECT_EQ(mover.ChildCount, 0);
}

TEST_F(Movers, ZeroDurationArrivesAtTheFirstFrame)
{
    tglobj child(2, 1, 0, 0);
    tglMover mover(1, 0, 0, 0);
    mover.AddShared(&child);
    mover.StartMove(3, 0, 0, 0, 0, 0, 0);
    // The clock has not advanced since StartMove, yet this frame already counts as the arrival and
    // carries the child from 1 to 4.
    mover.Render();
    EXPECT_FALSE(mover.Moving);
    EXPECT_EQ(mover.X, 3);
    EXPECT_EQ(child.X, 4);
    mover.Remove(2);
}

TEST_F(Movers, VelocityMoverWithoutLimitKeepsGoing)
{
    tglobj child(2, 0, 0, 0);
    {
        tglVmover mover(1, 0, 0, 0);
        mover.AddLinked(&child);
        tglMover& asMover = mover;
        // The call goes through the base type to check that StartMove is overridden and not just
        // hidden: LastTime must be set this way too. The last argument, 0, means no time limit.
        asMover.StartMove(1, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(mover.LastTime, Now);
        for (int s = 1; s <= 100; ++s) {
            SceneTime = Now + s * Second;
            mover.Render();
        }
        EXPECT_TRUE(mover.Moving);
        EXPECT_NEAR(mover.X, 100, 1e-2f);
        EXPECT_NEAR(child.X, 100, 1e-2f);
    }
    // Cleared by its destructor: an invisible velocity mover lands at start + Delta.
    EXPECT_NEAR(child.X, 1, 1e-6f);
}

TEST_F(Movers, VelocityMoverWithLimitStopsAndDies)
{
    tglVmover mover(1, 0, 0, 0);
    mover.AutoFree = true;
    mover.StartMove(2, 0, 0, 0, 0, 0, 3 * Second);
    SceneTime = Now + 2 * Second;
    mover.Render();
    EXPECT_NEAR(mover.X, 4, 1e-3f);
    SceneTime = Now + 4 * Second;
    mover.Render();
    // The limit is 3 seconds, but the frame at 4 seconds still moves by its full step, at 2 units
    // a second, to 8 and not to 6. After that frame the mover stands still.
    EXPECT_NEAR(mover.X, 8, 1e-3f);
    EXPECT_FALSE(mover.Moving);
    EXPECT_TRUE(mover.Dying);
    SceneTime = Now + 9 * Second;
    mover.Render();
    EXPECT_NEAR(mover.X, 8, 1e-3f);
}

TEST_F(Movers, JumperRisesByTheHeightAtMidTime)
{
    tgljumper jumper(1, 0, 0, 0);
    jumper.Visible = true;
    jumper.StartMove(2, 0, 0, 0, 0, 0, Second);
    SceneTime = Now + Second / 2;
    jumper.Render();
    // StartMove alone does not start a jumper; the jump begins with SetJumpHeight, at the
    // SceneTime of that call. Hence the clock goes back to Now before it.
    EXPECT_FALSE(jumper.Moving);
    EXPECT_EQ(jumper.X, 0);

    SceneTime = Now;
    jumper.SetJumpHeight(0, 1, 0);
    SceneTime = Now + Second / 2;
    jumper.Render();
    EXPECT_NEAR(jumper.X, 1, 1e-3f);
    EXPECT_NEAR(jumper.Y, 1, 1e-3f);
    // Going back in time works because the place depends on the clock alone. A quarter of the way
    // the height is 4 * 0.25 * 0.75 = 0.75 of the full jump.
    SceneTime = Now + Second / 4;
    jumper.Render();
    EXPECT_NEAR(jumper.Y, 0.75f, 1e-3f);
    SceneTime = Now + 2 * Second;
    jumper.Render();
    EXPECT_EQ(jumper.Pose(), (tglpose{2, 0, 0, 0, 0, 0}));
}

TEST_F(Movers, JumperWithoutTimeRefusesToJump)
{
    tgljumper jumper(1, 0, 0, 0);
    jumper.StartMove(1, 0, 0, 0, 0, 0, 0);
    try {
        // The missing duration is reported here and not by StartMove, which accepts 0.
        jumper.SetJumpHeight(0, 1, 0);
        ADD_FAILURE() << "no error";
    } catch (const SceneError& e) {
        EXPECT_STREQ(e.what(), "TIME IS ZERO");
    }
    EXPECT_FALSE(jumper.Moving);
}

TEST_F(Movers, WaiterShowsItsChildrenInItsWindow)
{
    struct Case {
        const char* name;
        double from, to, at;
        bool drawn, dying;
    };
    const double a = Now, b = Now + 10 * Second;
    // The start is exclusive and the end inclusive. Reversed times hide the children between the
    // two and show them outside. Dying is expected only after the end of a window in normal order,
    // so reversed or equal times never end the waiter here.
    const Case cases[] = {
        {"before", a, b, a - Second, false, false},
        {"at the start", a, b, a, false, false},
        {"inside", a, b, a + Second, true, false},
        {"at the end", a, b, b, true, false},
        {"after", a, b, b + Second, false, true},
        {"reversed, inside the gap", b, a, a + Second, false, false},
        {"reversed, before", b, a, a - Second, true, false},
        {"reversed, after", b, a, b + Second, true, false},
        {"equal times", a, a, b + Second, true, false},
    };
    for (const Case& c : cases) {
        tglWaiter waiter(1, c.from, c.to);
        waiter.DieAtEnd = true;
        auto* child = new Probe(2);
        waiter.AddOwned(child);
        SceneTime = c.at;
        waiter.Render();
        EXPECT_EQ(child->draws, c.drawn ? 1 : 0) << c.name;
        EXPECT_EQ(waiter.Dying, c.dying) << c.name;
    }
}

TEST_F(Movers, DestroyingAMoverMidMoveLandsItsChildren)
{
    tglobj keeper(0, 0, 0, 0);
    auto* child = new tglobj(2, 5, 0, 0);
    child->AngleZ = 350;
    keeper.AddOwned(child);
    auto* mover = new tglMover(1, 0, 0, 0);
    mover->AddLinked(child);
    mover->StartMove(2, 0, 0, 0, 0, 20, Second);
    SceneTime = Now + Second / 3;
    mover->Render();
    EXPECT_NEAR(child->X, 5 + 2.0f / 3, 1e-4f);
    delete mover;
    // Destroying the mover a third of the way completes the move instead of leaving the child at
    // 5.67. The angle lands at 350 + 20, wrapped to 10.
    EXPECT_NEAR(child->X, 7, 1e-6f);
    EXPECT_NEAR(child->AngleZ, 10, 1e-4f);
    EXPECT_EQ(child->Watchers->Count, 0);
    // The mover only linked the child, so keeper still owns it.
    EXPECT_EQ(keeper.Find(2), child);
}

TEST_F(Movers, AssignCopiesTheMoveAndRefusesOtherKinds)
{
    tglMover source(1, 1, 2, 3);
    source.AutoFree = true;
    source.StartMove(1, 1, 1, 0, 0, 0, Second);
    tglMover copy(2, 0, 0, 0);
    copy.Assign(source);
    EXPECT_EQ(copy.Pose(), source.Pose());
    EXPECT_EQ(copy.Delta, source.Delta);
    // The copy takes over the running move with its start time, so both arrive together.
    EXPECT_EQ(copy.StartTime, source.StartTime);
    EXPECT_TRUE(copy.Moving);
    EXPECT_TRUE(copy.AutoFree);
    tglobj plain(3, 0, 0, 0);
    EXPECT_THROW(copy.Assign(plain), std::bad_cast);
}
