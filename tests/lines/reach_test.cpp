/*
 * Tests how the game measures what the selected ball can reach, cuts that down to one path and
 * answers clicks. ComputeReach reads SelX and SelY and fills PathMap with step counts. TracePath
 * then reads DestX and DestY and walks back from the destination, so it needs the map of the same
 * selection. ClickCell computes the reach when it selects a ball, and a finished move leaves the
 * traced path in PathMap. Results are held against distances counted by hand and against a
 * separate search on random boards.
 */
#include "lines_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

namespace {

// Column 3 is a wall but for its top cell: from (1, 1) everything right of it lies far away.
const Picture WallBoard{
    ".........",
    "..2......",
    "..3......",
    "..4......",
    "..5......",
    "..6......",
    "..2......",
    "..3......",
    "1.4......",
};

struct Distance {
    Cell cell;
    int steps;
};

TEST(ComputeReach, NumbersEveryReachableCellWithItsStepsAndLeavesTheRestZero)
{
    tgLines game;
    SetBoard(game, WallBoard);
    // Selecting the ball is enough to fill PathMap; no destination has been named yet.
    game.ClickCell(1, 1);
    ASSERT_EQ(game.GameState, LinesBallSelected);

    // The way to (4, 1) climbs to (1, 9) in 8 steps, crosses the top to (4, 9) at 11 and comes
    // down in 8 more, which makes 19. The ball's own cell and the wall cells both hold 0.
    constexpr Distance expected[] = {
        {{1, 1}, 0}, {{1, 2}, 1}, {{2, 1}, 1}, {{2, 2}, 2}, {{1, 9}, 8}, {{2, 9}, 9},
        {{3, 9}, 10}, {{4, 9}, 11}, {{4, 1}, 19}, {{9, 1}, 24}, {{3, 1}, 0}, {{3, 5}, 0},
    };
    for (const Distance& d : expected)
        EXPECT_EQ(game.PathMap(d.cell.x, d.cell.y), d.steps) << d.cell.x << "," << d.cell.y;
}

TEST(ComputeReach, AgreesWithAShortestPathSearchOnRandomBoards)
{
    // The fixed seed repeats the same boards in each run, so a failing round can be found again by
    // its number.
    std::mt19937 boards(7);
    for (int round = 0; round < 40; ++round) {
        tgLines game;
        // About 45 cells in 100 are filled, dense enough for detours and closed-off pockets.
        for (std::int8_t& c : game.Cells.values)
            c = static_cast<std::int8_t>(boards() % 100 < 45 ? boards() % 7 + 1 : 0);
        const Cell sel{static_cast<int>(boards() % 9) + 1, static_cast<int>(boards() % 9) + 1};
        // The chosen cell may have come out empty, and a click there would select nothing.
        game.Cells(sel.x, sel.y) = 1;
        game.ClickCell(static_cast<std::uint8_t>(sel.x), static_cast<std::uint8_t>(sel.y));
        for (int x = 1; x <= LinesSide; ++x)
            for (int y = 1; y <= LinesSide; ++y) {
                const int steps = StepsBetween(game, sel, {x, y});
                // The search gives -1 for an unreachable cell and 0 for the ball's own; PathMap
                // shows 0 for both.
                EXPECT_EQ(game.PathMap(x, y), steps > 0 ? steps : 0) << "round " << round << " cell " << x << "," << y;
            }
    }
}

struct BoxCase {
    const char* name;
    Picture board;
    Cell ball;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class BoxedInBall : public testing::TestWithParam<BoxCase> {};

TEST_P(BoxedInBall, ClicksOnEmptyCellsLeaveItSelected)
{
    // Nothing is scripted, so a turn that went through by mistake would fail at its first draw.
    ScriptedDraws draws;
    tgLines game;
    SetBoard(game, GetParam().board);
    const Cell ball = GetParam().ball;
    game.ClickCell(static_cast<std::uint8_t>(ball.x), static_cast<std::uint8_t>(ball.y));
    ASSERT_EQ(game.GameState, LinesBallSelected);
    EXPECT_EQ(game.PathMap, LinesGrid<std::int8_t>{});

    const Picture before = BoardOf(game);
    // These cells are empty but hold 0 in PathMap, so a click on them may neither start a turn nor
    // drop the selection.
    for (const Cell click : {Cell{9, 9}, Cell{5, 8}, Cell{1, 9}, Cell{9, 1}}) {
        game.ClickCell(static_cast<std::uint8_t>(click.x), static_cast<std::uint8_t>(click.y));
        EXPECT_EQ(game.GameState, LinesBallSelected);
        EXPECT_EQ(game.SelX, ball.x);
        EXPECT_EQ(game.SelY, ball.y);
    }
    EXPECT_EQ(BoardOf(game), before);
    EXPECT_TRUE(draws.ranges.empty());
}

// In both boards the cells diagonal to the ball are empty, so a search that stepped over corners
// would get out.
INSTANTIATE_TEST_SUITE_P(Boxes, BoxedInBall,
    testing::Values(
        BoxCase{"middle", {".........", ".........", ".........", "....2....", "...313...", "....4....", ".........", ".........", "........."}, {5, 5}},
        BoxCase{"corner", {".........", ".........", ".........", ".........", ".........", ".........", ".........", "2........", "13......."}, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct TraceCase {
    Cell dest;
    Cell kept;    // the path cell next to the selected ball
    Cell dropped; // the other cell one step from the ball and one from the destination, or {0, 0}
};

void PrintTo(const TraceCase& c, std::ostream* os) { *os << "to " << c.dest.x << "," << c.dest.y; }

class TracePathOrder : public testing::TestWithParam<TraceCase> {};

// Walking back from the destination, the neighbours are tried (x-1, y), (x, y-1), (x, y+1), (x+1, y).
TEST_P(TracePathOrder, KeepsTheFirstNeighbourThatIsOneStepCloser)
{
    const TraceCase c = GetParam();
    tgLines game;
    game.Cells(5, 5) = 3;
    game.BallCount = 1;
    // The selection is set by hand so that TracePath runs alone, without the rest of the move that
    // a second click would bring.
    game.SelX = 5;
    game.SelY = 5;
    game.ComputeReach();
    // (9, 9) lies 8 steps from the ball, well past the destination at 2.
    const std::int8_t far = game.PathMap(9, 9);
    game.DestX = static_cast<std::uint8_t>(c.dest.x);
    game.DestY = static_cast<std::uint8_t>(c.dest.y);
    game.TracePath();

    EXPECT_EQ(game.PathMap(c.dest.x, c.dest.y), 2);
    EXPECT_EQ(game.PathMap(c.kept.x, c.kept.y), 1);
    // (0, 0) says there is no second way; it lies outside the grid and must not be looked up.
    if (c.dropped.x != 0) {
        EXPECT_EQ(game.PathMap(c.dropped.x, c.dropped.y), 0);
    }
    // The open board starts with four cells at 1 and eight at 2. One of each may be left, so cells
    // away from the two ways named in the case have to be cleared as well.
    int ones = 0;
    int twos = 0;
    for (std::int8_t v : game.PathMap.values) {
        ones += v == 1;
        twos += v == 2;
    }
    EXPECT_EQ(ones, 1);
    EXPECT_EQ(twos, 1);
    EXPECT_EQ(game.PathMap(9, 9), far) << "cells beyond the destination keep their steps";
}

// From (6, 6) both (5, 6) and (6, 5) are one step from the ball. (x-1, y) is tried first, so (5,
// 6) keeps its 1 and (6, 5) goes to 0.
INSTANTIATE_TEST_SUITE_P(Diagonals, TracePathOrder,
    testing::Values(TraceCase{{6, 6}, {5, 6}, {6, 5}},   // x-1 before y-1
        TraceCase{{6, 4}, {5, 4}, {6, 5}},               // x-1 before y+1
        TraceCase{{4, 6}, {4, 5}, {5, 6}},               // y-1 before x+1
        TraceCase{{4, 4}, {4, 5}, {5, 4}},               // y+1 before x+1
        TraceCase{{3, 5}, {4, 5}, {0, 0}}));             // x+1 when it is the only one

// (2, 5) blocks the straight way from (1, 5) to (3, 5), so the way below and the way above are equally short;
// walking back from (3, 5), (x, y-1) is tried before (x, y+1), so the way below is kept.
TEST(TracePath, TriesTheCellBelowBeforeTheCellAbove)
{
    tgLines game;
    SetBoard(game, {".........", ".........", ".........", ".........", "23.......", ".........", ".........", ".........", "........."});
    game.SelX = 1;
    game.SelY = 5;
    game.ComputeReach();
    // Both ways come to 3 beside the destination, so the order of trying decides and not the
    // length.
    ASSERT_EQ(game.PathMap(3, 4), 3);
    ASSERT_EQ(game.PathMap(3, 6), 3);
    game.DestX = 3;
    game.DestY = 5;
    game.TracePath();

    constexpr Distance path[] = {{{1, 4}, 1}, {{2, 4}, 2}, {{3, 4}, 3}, {{3, 5}, 4}, {{1, 6}, 0}, {{2, 6}, 0}, {{3, 6}, 0}};
    for (const Distance& d : path)
        EXPECT_EQ(game.PathMap(d.cell.x, d.cell.y), d.steps) << d.cell.x << "," << d.cell.y;
    EXPECT_TRUE(HoldsOneChain(game, {1, 5}, {3, 5}));
}

TEST(TracePath, LeavesOneShortestChainOnRandomBoards)
{
    std::mt19937 boards(11);
    int traced = 0;
    for (int round = 0; round < 60; ++round) {
        tgLines game;
        for (std::int8_t& c : game.Cells.values)
            c = static_cast<std::int8_t>(boards() % 100 < 35 ? boards() % 7 + 1 : 0);
        const Cell sel{static_cast<int>(boards() % 9) + 1, static_cast<int>(boards() % 9) + 1};
        const Cell dest{static_cast<int>(boards() % 9) + 1, static_cast<int>(boards() % 9) + 1};
        // The ball is written before the destination is emptied. If both fall on the same cell it
        // ends up empty, there is no step to take and the round is skipped.
        game.Cells(sel.x, sel.y) = 2;
        game.Cells(dest.x, dest.y) = 0;
        const int steps = StepsBetween(game, sel, dest);
        if (steps <= 0)
            continue;
        ++traced;
        game.SelX = static_cast<std::uint8_t>(sel.x);
        game.SelY = static_cast<std::uint8_t>(sel.y);
        game.ComputeReach();
        game.DestX = static_cast<std::uint8_t>(dest.x);
        game.DestY = static_cast<std::uint8_t>(dest.y);
        game.TracePath();

        EXPECT_EQ(game.PathMap(dest.x, dest.y), steps) << "round " << round;
        EXPECT_TRUE(HoldsOneChain(game, sel, dest)) << "round " << round;
    }
    // Rounds without a path are skipped, so this keeps the test from passing with hardly anything
    // traced: more than half of the 60 rounds have to count.
    EXPECT_GT(traced, 30);
}

TEST(TracePath, RaisesInsteadOfLoopingWhenTheMapHasNoCloserCell)
{
    tgLines game;
    game.PathMap(4, 4) = 3; // no neighbour holds 2
    game.DestX = 4;
    game.DestY = 4;
    try {
        game.TracePath();
        // Reached when nothing was thrown; without it a quiet return would pass the test.
        FAIL() << "TracePath returned";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "bug:no path found");
    }
}

// A fresh model has no selection and no destination: (0, 0) lies outside the grids and must stay untouched.
TEST(ReachAndPath, WithoutASelectionLeaveTheBoardAlone)
{
    tgLines game;
    game.Cells(9, 9) = 2;
    game.BallCount = 1;
    game.PathMap(5, 5) = 3;
    const auto cells = game.Cells;
    game.ComputeReach();
    EXPECT_EQ(game.PathMap, LinesGrid<std::int8_t>{});
    // ComputeReach has just cleared the map, so the value is put back. With DestX and DestY still
    // 0, TracePath has to return without clearing it and without raising.
    game.PathMap(5, 5) = 3;
    game.TracePath();
    EXPECT_EQ(game.PathMap(5, 5), 3);
    EXPECT_EQ(game.Cells, cells);
}

TEST(MoveBall, LeavesThePathOfTheShortestLengthInPathMap)
{
    ScriptedDraws draws;
    // This move scores nothing, so the three waiting balls come down and a new preview is drawn
    // from this script.
    draws.Ball(9, 9, 1).Ball(8, 9, 2).Ball(7, 9, 3);
    tgLines game;
    SetBoard(game, WallBoard);
    // Measured before the move, because the moved ball and the new ones change the board.
    const int steps = StepsBetween(game, {1, 1}, {4, 1});
    ASSERT_EQ(steps, 19);
    game.NextBalls = {{{5, 5, 6}, {6, 5, 7}, {7, 7, 1}}};
    Move(game, {1, 1}, {4, 1});

    ASSERT_EQ(game.GameState, LinesMoveToShow);
    EXPECT_EQ(game.PathMap(4, 1), steps);
    // New balls have come down since, yet PathMap still describes the move just made.
    EXPECT_TRUE(HoldsOneChain(game, {1, 1}, {4, 1}));
    EXPECT_EQ(game.Cells(4, 1), 1);
    EXPECT_EQ(game.Cells(1, 1), 0);
    EXPECT_EQ(draws.Left(), 0u);
}

struct ClickCase {
    const char* name;
    std::uint8_t state;
    Cell click;
    std::uint8_t stateAfter;
    Cell selAfter;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ClickCellByState : public testing::TestWithParam<ClickCase> {};

// Balls at (2, 2) and (6, 6); (2, 2) is selected when the case starts in state 1.
TEST_P(ClickCellByState, SelectsOrIgnores)
{
    ScriptedDraws draws;
    const ClickCase c = GetParam();
    tgLines game;
    game.Cells(2, 2) = 4;
    game.Cells(6, 6) = 5;
    game.BallCount = 2;
    // The reach of (2, 2) is computed whatever the state of the case. PathMap therefore calls (5,
    // 5) reachable even when idle or over, and the state alone has to hold the move back.
    game.SelX = 2;
    game.SelY = 2;
    game.ComputeReach();
    game.GameState = c.state;
    const auto pathBefore = game.PathMap;

    game.ClickCell(static_cast<std::uint8_t>(c.click.x), static_cast<std::uint8_t>(c.click.y));

    EXPECT_EQ(game.GameState, c.stateAfter);
    EXPECT_EQ(game.SelX, c.selAfter.x);
    EXPECT_EQ(game.SelY, c.selAfter.y);
    if (c.selAfter == Cell{2, 2}) {
        EXPECT_EQ(game.PathMap, pathBefore);
    } else {
        // (2, 3) is 1 step from the old selection and 7 from (6, 6), so a map that was not
        // computed again would show here.
        EXPECT_EQ(game.PathMap(2, 3), StepsBetween(game, {6, 6}, {2, 3}));
    }
    EXPECT_EQ(game.Cells(2, 2), 4);
    EXPECT_EQ(game.Cells(6, 6), 5);
    EXPECT_TRUE(draws.ranges.empty());
}

// Coordinates are unsigned bytes, so clicks off the board run from 0 up to 255. They have to be
// turned away before Cells or PathMap is read with them.
INSTANTIATE_TEST_SUITE_P(States, ClickCellByState,
    testing::Values(ClickCase{"IdleEmptyCell", LinesNoSelection, {5, 5}, LinesNoSelection, {2, 2}},
        ClickCase{"IdleBall", LinesNoSelection, {6, 6}, LinesBallSelected, {6, 6}},
        ClickCase{"SelectedOtherBall", LinesBallSelected, {6, 6}, LinesBallSelected, {6, 6}},
        ClickCase{"SelectedSameBall", LinesBallSelected, {2, 2}, LinesBallSelected, {2, 2}},
        ClickCase{"MoveToShowBall", LinesMoveToShow, {6, 6}, LinesMoveToShow, {2, 2}},
        ClickCase{"MoveToShowReachable", LinesMoveToShow, {5, 5}, LinesMoveToShow, {2, 2}},
        ClickCase{"OverBall", LinesGameOver, {6, 6}, LinesGameOver, {2, 2}},
        ClickCase{"OverReachable", LinesGameOver, {5, 5}, LinesGameOver, {2, 2}},
        ClickCase{"SelectedOffBoardLeft", LinesBallSelected, {0, 5}, LinesBallSelected, {2, 2}},
        ClickCase{"SelectedOffBoardTop", LinesBallSelected, {5, 10}, LinesBallSelected, {2, 2}},
        ClickCase{"IdleOffBoardRight", LinesNoSelection, {10, 6}, LinesNoSelection, {2, 2}},
        ClickCase{"IdleOffBoardFar", LinesNoSelection, {255, 255}, LinesNoSelection, {2, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
