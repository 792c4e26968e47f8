/*
 * These tests cover tglBallJumper, a scene object that carries a ball hop by hop along the path in
 * the game's PathMap and then sets it down. Lay writes the path and hangs a lifted ball under
 * root, Jump makes the jumper at time Start, and Frame sets the shared clock SceneTime and renders
 * the tree once. Lay has to come before Jump, because the constructor already looks up the ball
 * and the first path cell. Times count in hops after Start, so 1.5 is halfway through the second
 * hop.
 */
#include "lines_scene.h"
#include "scene_fixture.h"
#include "tglballjumper.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Both exactly representable, so that hop k falls due exactly at JumpStart + k * StepTime.
constexpr double Start = 46000.5;
// 46000.5 needs 16 bits before the point and HopTime 18 places after it, 34 of the 53 bits a
// double has, so their sums are exact as well.
constexpr double HopTime = 1.0 / (1 << 18);

struct Spot {
    int x;
    int y;
};

struct Pose {
    float x, y, z;
};

Pose OnCell(Spot c, float z) { return {LinesCellX(c.x), LinesCellY(c.y), z}; }
// Midway between the two cell centres, where a ball is after half a hop.
Pose Between(Spot a, Spot b, float z) { return {(LinesCellX(a.x) + LinesCellX(b.x)) / 2, (LinesCellY(a.y) + LinesCellY(b.y)) / 2, z}; }

// A ball lifted on `from`, already renumbered to the destination cell, and the kept path of the model.
class BallJumper : public SceneGL {
protected:
    // path leaves out the source and must not be empty, since its last cell becomes the
    // destination. Its cells get 1, 2, 3 and so on; all others, the source included, stay 0.
    void Lay(Spot from, const std::vector<Spot>& path)
    {
        from_ = from;
        game.PathMap.Fill(0);
        for (std::size_t i = 0; i < path.size(); ++i)
            game.PathMap(path[i].x, path[i].y) = static_cast<std::int8_t>(i + 1);
        to_ = path.back();
        // The id already names the destination while the position is still the source at flight
        // height. root owns the sphere; ball is only for looking at it.
        ball = new tglsphere(LinesBallId(to_.x, to_.y), LinesCellX(from.x), LinesCellY(from.y), BallFlightZ, 0.4f);
        root.AddOwned(ball);
    }

    tglBallJumper* Jump()
    {
        // Must be set before the construction, as the jumper takes its JumpStart from the clock.
        SceneTime = Start;
        auto* jumper = new tglBallJumper(FreeId(&root), &root, &game, from_.x, from_.y, to_.x, to_.y, HopTime);
        root.AddOwned(jumper);
        return jumper;
    }

    void Frame(double steps)
    {
        // Counted from Start and not from the frame before: 1.0 followed by 2.5 lies 1.5 hops
        // apart, and a negative value puts the clock before the jump.
        SceneTime = Start + steps * HopTime;
        root.Render();
    }

    // Asks by id because a pointer to the jumper is no longer usable once root has freed it.
    bool JumperAlive(std::int16_t id) { return root.Find(id) != nullptr; }

    tglobj root{0, 0, 0, 0};
    tgLines game;
    tglsphere* ball = nullptr;
    Spot from_{}, to_{};
};

struct Shot {
    double at;       // in steps after the jumper was made
    Pose ball;       // after that frame
    // Follows the clock and does not count hops made: a first frame at 2.0 gives 2 although hop
    // one was skipped. The hop begun by the constructor counts as 0, and a landing frame leaves
    // the value as it was.
    int started;     // StepsStarted
    bool dying;
    bool present;    // the jumper is still a child of the root
};

struct Case {
    std::string name;
    Spot from;
    std::vector<Spot> path;
    std::vector<Shot> shots;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class BallJumperTimeline : public BallJumper, public ::testing::WithParamInterface<Case> {};

const Spot A{2, 2}, P1{2, 3}, P2{2, 4}, P3{3, 4}, P4{4, 4}, P5{4, 5};
const std::vector<Spot> FivePath{P1, P2, P3, P4, P5};
constexpr float Flight = BallFlightZ;
constexpr float Rest = BallRestZ;

// At half time the first hop is 0.4 above flight height, a later one 0.2. The landing sinks 0.4 to
// rest height along an arc bent downwards, so at half time the ball is 0.2 + 0.4 below flight
// height. A late frame puts the ball on the cell due by the clock and starts the next hop at its
// own time: begun at 3.25, that hop is halfway at 3.75, not at 3.5.
const Case Timelines[] = {
    {"OneStepHopsThenLands", {5, 5}, {{6, 5}},
     {{0.5, Between({5, 5}, {6, 5}, Flight + 0.4f), 0, false, true},
      {1.0, OnCell({6, 5}, Flight), 0, true, true},
      {1.5, OnCell({6, 5}, Flight - 0.2f - 0.4f), 0, true, false},
      {2.0, OnCell({6, 5}, Rest), 0, true, false}}},
    {"EveryHopFromItsOwnCell", A, FivePath,
     {{0.5, Between(A, P1, Flight + 0.4f), 0, false, true},
      {1.0, OnCell(P1, Flight), 1, false, true},
      {1.5, Between(P1, P2, Flight + 0.2f), 1, false, true},
      {2.0, OnCell(P2, Flight), 2, false, true},
      {3.0, OnCell(P3, Flight), 3, false, true},
      {4.0, OnCell(P4, Flight), 4, false, true},
      {4.5, Between(P4, P5, Flight + 0.2f), 4, false, true},
      {5.0, OnCell(P5, Flight), 4, true, true},
      {6.0, OnCell(P5, Rest), 4, true, false}}},
    {"FramesTwoAndAHalfStepsApartSkipHopsOneAndThree", A, FivePath,
     {{2.0, OnCell(P2, Flight), 2, false, true},
      {4.5, OnCell(P4, Flight), 4, false, true},
      {7.0, OnCell(P5, Flight), 4, true, true},
      {8.0, OnCell(P5, Rest), 4, true, false}}},
    {"LateFrameCatchesUpFromTheCellItReached", A, FivePath,
     {{0.5, Between(A, P1, Flight + 0.4f), 0, false, true},
      {3.25, OnCell(P3, Flight), 3, false, true},
      {3.75, Between(P3, P4, Flight + 0.2f), 3, false, true}}},
    {"FrameAtTheLandingTimeLandsEvenWithHopsMissed", A, FivePath,
     {{5.0, OnCell(P5, Flight), 0, true, true}, {6.0, OnCell(P5, Rest), 0, true, false}}},
    {"ClockGoingBackLandsAtOnce", A, FivePath,
     {{-3.0, OnCell(P5, Flight), 0, true, true}, {1e9, OnCell(P5, Rest), 0, true, false}}},
    {"ClockFarAheadLandsAtOnce", A, FivePath, {{1e6, OnCell(P5, Flight), 0, true, true}}},
};

} // namespace

TEST_P(BallJumperTimeline, BallPoseAfterEachFrame)
{
    const Case& c = GetParam();
    Lay(c.from, c.path);
    tglBallJumper* jumper = Jump();
    const std::int16_t id = jumper->Id;
    for (const Shot& shot : c.shots) {
        const bool wasPresent = JumperAlive(id);
        Frame(shot.at);
        SCOPED_TRACE("frame at " + std::to_string(shot.at));
        EXPECT_NEAR(ball->X, shot.ball.x, 1e-4f);
        EXPECT_NEAR(ball->Y, shot.ball.y, 1e-4f);
        EXPECT_NEAR(ball->Z, shot.ball.z, 1e-4f);
        // Has to stop the test on a mismatch, since the fields below may be read only while the
        // jumper exists. It is freed in the frame after the one that made it Dying.
        ASSERT_EQ(JumperAlive(id), shot.present);
        if (wasPresent && shot.present) {
            EXPECT_EQ(jumper->StepsStarted, shot.started);
            EXPECT_EQ(jumper->Dying, shot.dying);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Timelines, BallJumperTimeline, ::testing::ValuesIn(Timelines),
                         [](const auto& info) { return info.param.name; });

// Only the jumper's own frame: every mover goes astray on such a clock, the landing must not.
TEST_F(BallJumper, ClockNotANumberLandsAtOnce)
{
    Lay(A, FivePath);
    tglBallJumper* jumper = Jump();
    SceneTime = std::numeric_limits<double>::quiet_NaN();
    jumper->Render();
    EXPECT_TRUE(jumper->Dying);
    EXPECT_EQ(ball->Pose(), (tglpose{LinesCellX(P5.x), LinesCellY(P5.y), Flight, 0, 0, 0}));
    // The first hop is gone and the landing mover has its id, the lowest free one. A Delta of -0.4
    // in z leads from flight to rest height.
    ASSERT_EQ(ball->ChildCount, 1);
    EXPECT_EQ(dynamic_cast<tgljumper*>(ball->Find(-32768))->Delta, (tglpose{0, 0, -0.4f, 0, 0, 0}));
}

TEST_F(BallJumper, FieldsInDeclarationOrder)
{
    Lay(A, FivePath);
    tglBallJumper* j = Jump();
    // Members with the same access lie at rising addresses in the order they are declared, so
    // comparing addresses checks the declaration order.
    const auto at = [](const auto& field) { return reinterpret_cast<const char*>(&field); };
    const std::vector<const char*> order{at(j->JumpStart), at(j->StepTime), at(j->PathLength), at(j->StepsStarted),
                                         at(j->CurX),      at(j->CurY),     at(j->ToX),        at(j->ToY),
                                         at(j->Ball),      at(j->Game)};
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(order[i - 1], order[i]) << "field " << i;
    EXPECT_EQ(j->JumpStart, Start);
    EXPECT_EQ(j->StepTime, HopTime);
    EXPECT_EQ(j->PathLength, 5);
    EXPECT_EQ(j->StepsStarted, 0);
    EXPECT_EQ((std::vector<int>{j->CurX, j->CurY, j->ToX, j->ToY}), (std::vector<int>{2, 2, 4, 5}));
    EXPECT_EQ(j->Ball, ball);
    EXPECT_EQ(j->Game, &game);
}

TEST_F(BallJumper, HopIsAnArcMoverAmongTheBallsChildrenCarryingTheBall)
{
    Lay(A, FivePath);
    // Occupies the lowest 16-bit id, so the hop has to take the next one, -32767.
    ball->AddOwned(new tglobj(-32768, 0, 0, 0));
    Jump();
    ASSERT_EQ(ball->ChildCount, 2);
    auto* hop = dynamic_cast<tgljumper*>(ball->Find(-32767));
    ASSERT_NE(hop, nullptr) << "the hop takes the first id the ball does not use";
    EXPECT_TRUE(hop->AutoFree);
    EXPECT_FALSE(hop->Visible);
    EXPECT_TRUE(hop->Moving);
    EXPECT_EQ(hop->Duration, HopTime);
    EXPECT_EQ(hop->Delta, (tglpose{0, 1, 0, 0, 0, 0}));
    // An arc of height h over time T needs an acceleration of 8h / T², here with h = 0.4. The
    // result is very large for so short a T, hence a tolerance of one part in a thousand.
    EXPECT_NEAR(hop->JumpAccel[2], 8 * 0.4f / (HopTime * HopTime), 1e-3 * 8 * 0.4f / (HopTime * HopTime));
    ASSERT_EQ(hop->ChildCount, 1);
    EXPECT_EQ(static_cast<tptrLitem*>(hop->Children->Head)->Target, ball);
    EXPECT_TRUE(static_cast<tptrLitem*>(hop->Children->Head)->Shared);
}

TEST_F(BallJumper, LandingMoverOutlivesTheJumperAndFreesItself)
{
    Lay({5, 5}, {{5, 6}});
    Jump();
    Frame(1.0);
    ASSERT_EQ(ball->ChildCount, 1) << "only the landing hop";
    Frame(2.0);
    // The mover has finished its hop at 2.0 but is still a child; it goes during the later frames,
    // which is why two more are rendered before the next count.
    EXPECT_EQ(ball->ChildCount, 1);
    Frame(2.5);
    Frame(2.6);
    EXPECT_EQ(ball->ChildCount, 0);
    EXPECT_EQ(root.ChildCount, 1) << "the ball alone";
    EXPECT_NEAR(ball->Z, Rest, 1e-4f);
}

TEST_F(BallJumper, NextPathCellTakesTheNeighboursInTheirOrder)
{
    struct Probe {
        std::vector<Spot> next; // neighbours of (5, 5) holding the next value
        Spot first;
    };
    // Each probe drops the winner of the one before, which reveals the order (4, 5), (5, 4), (5,
    // 6), (6, 5).
    const Probe probes[] = {
        {{{4, 5}, {5, 4}, {5, 6}, {6, 5}}, {4, 5}},
        {{{5, 4}, {5, 6}, {6, 5}}, {5, 4}},
        {{{5, 6}, {6, 5}}, {5, 6}},
        {{{6, 5}}, {6, 5}},
    };
    Lay({1, 1}, {{1, 2}});
    tglBallJumper* j = Jump();
    for (const Probe& p : probes) {
        game.PathMap.Fill(0);
        game.PathMap(5, 5) = 3;
        game.PathMap(4, 5) = 2; // a wrong value next to it changes nothing
        // In the first probe this overwrites the 2 on (4, 5).
        for (Spot c : p.next)
            game.PathMap(c.x, c.y) = 4;
        EXPECT_EQ(j->NextPathCell(5, 5), std::make_pair(p.first.x, p.first.y));
    }
}

TEST_F(BallJumper, NextPathCellStaysOnTheBoard)
{
    Lay({1, 1}, {{1, 2}});
    tglBallJumper* j = Jump();
    game.PathMap.Fill(0);
    // (1, 9) is a corner of the board: its neighbours (0, 9) and (1, 10) lie outside and must be
    // left out of the search.
    game.PathMap(1, 9) = 1;
    game.PathMap(2, 9) = 2;
    EXPECT_EQ(j->NextPathCell(1, 9), std::make_pair(2, 9));
    // Now no neighbour holds the wanted 2, which is reported as an error and not as an empty
    // result.
    game.PathMap(2, 9) = 0;
    try {
        j->NextPathCell(1, 9);
        ADD_FAILURE() << "no throw";
    } catch (const SceneError& e) {
        EXPECT_STREQ(e.what(), "bug:no path found");
    }
}

TEST_F(BallJumper, NoPathFromTheSourceFailsTheConstructionAndLeavesTheBallAlone)
{
    Lay(A, FivePath);
    game.PathMap(P1.x, P1.y) = 0;
    SceneTime = Start;
    try {
        tglBallJumper jumper(1, &root, &game, A.x, A.y, P5.x, P5.y, HopTime);
        ADD_FAILURE() << "no throw";
    } catch (const SceneError& e) {
        EXPECT_STREQ(e.what(), "bug:no path found");
    }
    // Neither a hop nor a link to the failed jumper may stay with the ball. Watchers can be null,
    // which counts as no links.
    EXPECT_EQ(ball->ChildCount, 0);
    EXPECT_EQ(ball->Watchers ? ball->Watchers->Count : 0, 0);
}

TEST_F(BallJumper, MissingBallFailsTheConstruction)
{
    Lay(A, FivePath);
    SceneTime = Start;
    // The ball carries the id for P5, so none is found for the destination P4.
    EXPECT_THROW(tglBallJumper(1, &root, &game, A.x, A.y, P4.x, P4.y, HopTime), SceneError);
}

TEST_F(BallJumper, PathLostMidwayThrowsOnceAndPutsTheBallDown)
{
    Lay(A, FivePath);
    tglBallJumper* jumper = Jump();
    const std::int16_t id = jumper->Id;
    // P3 is lost only after the construction. The frame at 1.0 still finds P2, and the one at 2.0
    // stands on P2 looking for a 3 that is gone.
    game.PathMap(P3.x, P3.y) = 0;
    Frame(1.0);
    try {
        Frame(2.0);
        ADD_FAILURE() << "no throw";
    } catch (const SceneError& e) {
        EXPECT_STREQ(e.what(), "bug:no path found");
    }
    // The jumper is still there after the throw, so its fields can be read; the next frame frees
    // it. The ball is at rest height at once, with no landing mover.
    EXPECT_TRUE(jumper->Dying);
    EXPECT_NEAR(ball->X, LinesCellX(P5.x), 1e-4f);
    EXPECT_NEAR(ball->Y, LinesCellY(P5.y), 1e-4f);
    EXPECT_NEAR(ball->Z, Rest, 1e-4f);
    EXPECT_EQ(ball->ChildCount, 0);
    EXPECT_NO_THROW(Frame(3.0));
    EXPECT_FALSE(JumperAlive(id));
}

TEST_F(BallJumper, BallFreedMidwayEndsTheJumperQuietly)
{
    Lay(A, FivePath);
    tglBallJumper* jumper = Jump();
    const std::int16_t id = jumper->Id;
    Frame(1.0);
    // Frees the ball while the jumper is still linked to it; the jumper has to notice this and end
    // without an error.
    root.Remove(ball->Id);
    ball = nullptr;
    EXPECT_NO_THROW(Frame(2.0));
    EXPECT_TRUE(jumper->Dying);
    Frame(3.0);
    EXPECT_FALSE(JumperAlive(id));
}

TEST_F(BallJumper, FreedJumperLeavesTheBallUnlinked)
{
    Lay(A, FivePath);
    tglBallJumper* jumper = Jump();
    // The jumper's link and the running hop, which holds the ball shared.
    EXPECT_EQ(ball->Watchers->Count, 2);
    root.Remove(jumper->Id);
    EXPECT_EQ(ball->ChildCount, 1) << "the running hop stays with the ball";
    ASSERT_EQ(ball->Watchers ? ball->Watchers->Count : 0, 1);
    // Both list entries target the same object: the one watcher left is the running hop, which is
    // the ball's only child.
    EXPECT_EQ(static_cast<tptrLitem*>(ball->Watchers->Head)->Target,
              static_cast<tptrLitem*>(ball->Children->Head)->Target);
}
