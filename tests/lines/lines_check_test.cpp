/*
 * Checks which balls CheckLines takes off the board and what they score, first through a whole
 * move, then by calling it directly on cells filled by hand. CheckLines starts from one cell and
 * leaves its results in Cells, RemovedMap, Score and BallCount, so the tests compare these
 * together. Boards are written as pictures, and results are turned back into pictures to compare a
 * whole grid at once. The last tests start from cells where nothing may be removed.
 */
#include "lines_fixture.h"
#include "tgblocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Recognisable values for NextBalls and PlacedBalls: a scoring move has to leave both arrays as
// they were, which arrays of zeros would show less clearly.
const std::array<tBallPlace, 3> Preview{{{9, 1, 6}, {9, 2, 7}, {9, 3, 6}}};
const std::array<tBallPlace, 3> EarlierPlaced{{{8, 1, 2}, {8, 2, 3}, {8, 3, 4}}};

struct RemovalCase {
    const char* name;
    Picture board;
    Cell from;
    Cell to;
    std::vector<Cell> removed;
    int points;
};

// GoogleTest finds PrintTo by argument-dependent lookup and prints this name for the parameter
// instead of its raw bytes.
void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class MovedBallCompletes : public testing::TestWithParam<RemovalCase> {};

TEST_P(MovedBallCompletes, RemovesTheLinesOnlyAndBringsNoNewBalls)
{
    ScriptedDraws draws;
    const RemovalCase& c = GetParam();
    tgLines game;
    SetBoard(game, c.board);
    game.Score = 100;
    game.NextBalls = Preview;
    game.PlacedBalls = EarlierPlaced;
    // Set beforehand to show that a scoring move leaves the flag alone: it skips the new balls,
    // whose check would write it.
    game.NewScored = true;
    const int balls = game.BallCount;
    // The moved ball is itself among the removed cells, so clearing its start and the removed list
    // gives the final board; nothing has to be drawn at the destination.
    Picture expectedBoard = c.board;
    expectedBoard[LinesSide - c.from.y][c.from.x - 1] = '.';
    for (const Cell& r : c.removed)
        expectedBoard[LinesSide - r.y][r.x - 1] = '.';

    Move(game, c.from, c.to);

    EXPECT_TRUE(game.MoveScored);
    EXPECT_EQ(game.GameState, LinesMoveToShow);
    EXPECT_EQ(RemovedOf(game), Marked(c.removed));
    EXPECT_EQ(BoardOf(game), expectedBoard);
    EXPECT_EQ(game.Score, 100 + c.points);
    EXPECT_EQ(game.BallCount, balls - static_cast<int>(c.removed.size()));
    EXPECT_EQ(game.NextBalls, Preview);
    EXPECT_EQ(game.PlacedBalls, EarlierPlaced);
    EXPECT_TRUE(game.NewScored);
    EXPECT_TRUE(draws.ranges.empty());
}

// The points are n * (n - 4) for n removed balls: 5 give 5, 7 give 21, 9 give 45, 13 give 117 and
// 17 give 221. The ball at the crossing counts once, so four axes of five make 4 * 4 + 1 = 17. An
// axis shorter than five stays: three balls in a column plus the moved one are four, and the three
// remain when the row goes.
INSTANTIATE_TEST_SUITE_P(Lines, MovedBallCompletes,
    testing::Values(
        RemovalCase{"RowOfFourPlusTheBall",
            {"........1", ".........", ".........", ".........", "1111.2...", ".........", ".........", ".........", "........."},
            {9, 9}, {5, 5}, {{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}, 5},
        RemovalCase{"Column",
            {"3........", ".........", ".........", "....2....", ".........", "....3....", "....3....", "....3....", "....3...."},
            {1, 9}, {5, 5}, {{5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}}, 5},
        RemovalCase{"RisingDiagonal",
            {"........2", ".........", ".........", ".........", ".........", "...5.....", "..5......", ".5.......", "5.......5"},
            {9, 1}, {5, 5}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, 5},
        RemovalCase{"FallingDiagonal",
            {"........2", ".........", ".........", ".........", ".........", ".....7...", "......7..", ".......7.", "7.......7"},
            {1, 1}, {5, 5}, {{5, 5}, {6, 4}, {7, 3}, {8, 2}, {9, 1}}, 5},
        RemovalCase{"BallBetweenTwoRuns",
            {"........2", ".........", ".........", ".........", "..44.44..", ".........", ".........", ".........", "4........"},
            {1, 1}, {5, 5}, {{3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}}, 5},
        RemovalCase{"ThreeEachSide",
            {"2.......3", ".........", ".........", ".........", ".222.222.", ".........", ".........", ".........", "........."},
            {1, 9}, {5, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}}, 21},
        RemovalCase{"CrossingRowAndColumn",
            {"2.......6", ".........", ".........", ".........", "6666.....", "....6....", "....6....", "....6....", "....6...."},
            {9, 9}, {5, 5}, {{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {5, 1}, {5, 2}, {5, 3}, {5, 4}}, 45},
        RemovalCase{"ThreeAxesAtOnce",
            {".........", "........5", ".........", ".........", "5555.....", "...55....", "..5.55...", ".5..5....", "5...5...."},
            {9, 8}, {5, 5},
            {{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, 117},
        RemovalCase{"AllFourAxesAtOnce",
            {"........2", "........5", ".........", ".........", "5555.....", "...555...", "..5.5.5..", ".5..5..5.", "5...5...5"},
            {9, 8}, {5, 5},
            {{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {6, 4}, {7, 3},
                {8, 2}, {9, 1}, {5, 5}},
            221},
        RemovalCase{"FiveWithARunOfThreeOnAnotherAxis",
            {"........1", "....1....", "....1....", "....1....", "1111.....", ".........", ".........", ".........", "........."},
            {9, 9}, {5, 5}, {{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}, 5},
        RemovalCase{"FiveWithARowOfThreeAcross",
            {"1........", ".........", "...1.1...", "....1....", "....1....", "....1....", "....1....", ".........", "........."},
            {1, 9}, {5, 7}, {{5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

struct PointsCase {
    int row;    // balls from (1, 5) to the right
    int column; // balls above (1, 5)
    int removed;
    int points;
};

void PrintTo(const PointsCase& c, std::ostream* os) { *os << "row " << c.row << " column " << c.column; }

class LinesPoints : public testing::TestWithParam<PointsCase> {};

TEST_P(LinesPoints, ScoreAllBallsOfOneCheckTogether)
{
    const PointsCase c = GetParam();
    tgLines game;
    // The ball at (1, 5) belongs to the row and to the column, so the column loop starts at Y = 6.
    // With row 6 and column 4 the column is five long, and 6 + 4 = 10 balls go for 10 * 6 = 60
    // points. Scoring the two lines apart would give 12 + 5 = 17.
    for (int x = 1; x <= c.row; ++x)
        game.Cells(x, 5) = 2;
    for (int y = 6; y < 6 + c.column; ++y)
        game.Cells(1, y) = 2;
    // Same colour but on neither line: it has to survive, since removal goes by line and not by
    // colour.
    game.Cells(9, 1) = 2;
    // The cells were written directly, so BallCount is brought in step before CheckLines subtracts
    // from it.
    game.BallCount = static_cast<std::uint16_t>(BallsOn(game));
    const int balls = game.BallCount;

    EXPECT_TRUE(game.CheckLines(1, 5));
    EXPECT_EQ(game.Score, c.points);
    EXPECT_EQ(game.BallCount, balls - c.removed);
    EXPECT_EQ(BallsOn(game), balls - c.removed);
    EXPECT_EQ(std::count(game.RemovedMap.values.begin(), game.RemovedMap.values.end(), 1), c.removed);
    EXPECT_EQ(game.Cells(9, 1), 2);
}

// With row 4 and column 4 the row is one ball short and stays, while the column of five goes.
INSTANTIATE_TEST_SUITE_P(Table, LinesPoints,
    testing::Values(PointsCase{5, 0, 5, 5}, PointsCase{6, 0, 6, 12}, PointsCase{7, 0, 7, 21}, PointsCase{8, 0, 8, 32},
        PointsCase{9, 0, 9, 45}, PointsCase{5, 4, 9, 45}, PointsCase{6, 4, 10, 60}, PointsCase{4, 4, 5, 5},
        PointsCase{1, 4, 5, 5}));

TEST(LinesCheck, FourInARowRemoveNothing)
{
    tgLines game;
    // A row of four and a column of four share the corner (1, 5); their seven balls together still
    // make no line.
    SetBoard(game, {".........", ".........", ".........", ".........", "3333.....", "3........", "3........", "3........", "........."});
    // A mark as if from an earlier check: the map has to be cleared even when nothing is found.
    game.RemovedMap(9, 9) = 1;
    const Picture before = BoardOf(game);
    EXPECT_FALSE(game.CheckLines(1, 5));
    EXPECT_EQ(BoardOf(game), before);
    EXPECT_EQ(game.BallCount, 7);
    EXPECT_EQ(game.Score, 0);
    EXPECT_EQ(game.RemovedMap, LinesGrid<std::uint8_t>{});
}

// An empty cell next to empty runs is no line and no group: nothing may be counted off the board.
TEST(CheckLinesOnAnEmptyCell, FindsNothingInBothGames)
{
    std::unique_ptr<tgLines> games[] = {std::make_unique<tgLines>(), std::make_unique<tgBlocks>()};
    for (auto& game : games) {
        game->Cells(9, 9) = 1;
        game->BallCount = 1;
        game->RemovedMap(5, 5) = 1;
        EXPECT_FALSE(game->CheckLines(5, 5));
        EXPECT_EQ(game->BallCount, 1);
        EXPECT_EQ(game->Score, 0);
        EXPECT_EQ(game->Cells(9, 9), 1);
        EXPECT_EQ(game->RemovedMap, LinesGrid<std::uint8_t>{});
    }
}

} // namespace
