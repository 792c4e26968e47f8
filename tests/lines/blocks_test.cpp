/*
 * These tests cover tgBlocks, where balls of one colour that touch along their sides vanish as a
 * group once there are seven of them. Boards are drawn as text with the top row, y = 9, first. The
 * first suite calls CheckLines on a fixed board; the others play whole moves, with the preview
 * balls set by hand so that it is known which of them finishes a group. draws.Left() at the end
 * shows that every scripted draw was used.
 */
#include "lines_fixture.h"
#include "tgblocks.h"

#include <gtest/gtest.h>

namespace {

struct GroupCase {
    const char* name;
    Picture board; // the group under test is colour 1
    Cell check;
    int points;    // 0: nothing vanishes
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class BlocksGroup : public testing::TestWithParam<GroupCase> {};

TEST_P(BlocksGroup, VanishesFromSevenSideBySideBalls)
{
    const GroupCase& c = GetParam();
    tgBlocks game;
    SetBoard(game, c.board);
    // Starting from 10 shows that points are added to the score and do not replace it.
    game.Score = 10;
    const int balls = game.BallCount;
    std::vector<Cell> group;
    // Builds the expected board by blanking every '1', so a scoring board may hold just one group
    // of that colour. Text rows run downwards: cell (4, 5) is row 4, column 3.
    Picture after = c.board;
    for (int x = 1; x <= LinesSide; ++x)
        for (int y = 1; y <= LinesSide; ++y)
            if (c.points > 0 && c.board[LinesSide - y][x - 1] == '1') {
                group.push_back({x, y});
                after[LinesSide - y][x - 1] = '.';
            }

    EXPECT_EQ(game.CheckLines(static_cast<std::uint8_t>(c.check.x), static_cast<std::uint8_t>(c.check.y)), c.points > 0);

    EXPECT_EQ(RemovedOf(game), Marked(group));
    EXPECT_EQ(BoardOf(game), after);
    EXPECT_EQ(game.Score, 10 + c.points);
    EXPECT_EQ(game.BallCount, balls - static_cast<int>(group.size()));
}

// The points for n balls fit n * (n - 6): 7 give 7, 8 give 16, 9 give 27, 10 give 40 and 12 give
// 72. The two corner boards hold seven balls in parts of four and three that meet only diagonally;
// they are checked once from each part.
INSTANTIATE_TEST_SUITE_P(Shapes, BlocksGroup,
    testing::Values(
        GroupCase{"RowOfSeven", {".........", ".........", ".........", ".........", "1111111..", ".........", ".........", ".........", "........."}, {4, 5}, 7},
        GroupCase{"LShape", {".........", ".........", ".........", "1........", "1........", "1........", "1........", "1112.....", "........."}, {1, 6}, 7},
        GroupCase{"Square", {".........", ".........", ".........", ".........", ".........", "...111...", "...111...", "...111...", "........."}, {5, 3}, 27},
        GroupCase{"Snake", {".........", ".11......", "..1......", "..11.....", "...1.....", "...11....", ".........", ".........", "........."}, {4, 4}, 16},
        GroupCase{"Ten", {"11111....", "11111....", ".........", ".........", ".........", ".........", ".........", ".........", "........."}, {1, 9}, 40},
        GroupCase{"Twelve", {".........", ".........", ".........", ".........", ".........", "......111", "......111", "......111", "......111"}, {9, 1}, 72},
        GroupCase{"GroupAroundAnotherColour", {".........", ".........", ".........", ".........", ".........", ".........", "111......", "121......", "111......"}, {1, 1}, 16},
        GroupCase{"Six", {".........", ".........", ".........", ".........", ".........", ".........", ".........", "111......", "111......"}, {2, 2}, 0},
        GroupCase{"StraightFive", {".........", ".........", ".........", "....1....", "....1....", "....1....", "....1....", "....1....", "........."}, {5, 4}, 0},
        GroupCase{"CornersDoNotJoin", {"11.......", "11.......", "..1......", "..11.....", ".........", ".........", ".........", ".........", "........."}, {1, 9}, 0},
        GroupCase{"CornerGroupFromItsOtherPart", {"11.......", "11.......", "..1......", "..11.....", ".........", ".........", ".........", ".........", "........."}, {3, 7}, 0},
        GroupCase{"OtherColoursDoNotJoin", {".........", ".........", ".........", ".........", ".........", ".........", ".........", "1112.....", "111......"}, {1, 1}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BlocksMove, SixTouchingStayAndTheSeventhRemovesAllSeven)
{
    ScriptedDraws draws;
    draws.Ball(9, 1, 1).Ball(9, 2, 2).Ball(9, 3, 3);
    tgBlocks game;
    SetBoard(game, {"4........", "........4", ".........", ".........", ".........", ".........", ".........", "44.......", "444......"});
    // Each entry is x, y and colour. None has colour 4, so the new balls cannot add to the group
    // under test.
    game.NextBalls = {{{7, 7, 5}, {7, 6, 6}, {7, 5, 7}}};

    // Brings the sixth ball next to the five at the bottom. That is one short, so the move scores
    // nothing and the preview balls are placed.
    Move(game, {1, 9}, {3, 2});
    ASSERT_EQ(game.GameState, LinesMoveToShow);
    EXPECT_FALSE(game.MoveScored);
    EXPECT_FALSE(game.NewScored);
    EXPECT_EQ(game.Score, 0);
    EXPECT_EQ(game.BallCount, 7 + 3);

    // (4, 1) touches (3, 1) and makes seven.
    Move(game, {9, 8}, {4, 1});
    EXPECT_TRUE(game.MoveScored);
    EXPECT_EQ(game.Score, 7);
    EXPECT_EQ(RemovedOf(game), Marked({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}, {2, 2}, {3, 2}}));
    // Ten balls less the seven removed; a scoring move brings no new ones.
    EXPECT_EQ(game.BallCount, 3);
    EXPECT_EQ(BallsOn(game), game.BallCount);
    EXPECT_EQ(draws.Left(), 0u);
}

TEST(BlocksMove, AStraightFiveRemovesNothingAndNewBallsCome)
{
    ScriptedDraws draws;
    draws.Ball(9, 1, 1).Ball(9, 2, 2).Ball(9, 3, 3);
    tgBlocks game;
    SetBoard(game, {"........5", ".........", ".........", ".........", "5555.....", ".........", ".........", ".........", "........."});
    // The preview ball of colour 5 goes to (7, 7), out of touch with the row at y = 5.
    game.NextBalls = {{{7, 7, 5}, {7, 6, 6}, {7, 5, 7}}};

    // Completes five in a row at (5, 5), still two short of a group.
    Move(game, {9, 9}, {5, 5});

    EXPECT_FALSE(game.MoveScored);
    EXPECT_FALSE(game.NewScored);
    EXPECT_EQ(game.Score, 0);
    for (int x = 1; x <= 5; ++x)
        EXPECT_EQ(game.Cells(x, 5), 5);
    // Four balls of the row and the moved one, then the three from the preview.
    EXPECT_EQ(game.BallCount, 5 + 3);
    EXPECT_EQ(draws.Left(), 0u);
}

struct BlocksNewBallCase {
    const char* name;
    // Gives the first preview ball colour 1 when true and 7 otherwise, which finishes nothing.
    bool firstCompletes;
    std::vector<Cell> removed;
    int points;
};

void PrintTo(const BlocksNewBallCase& c, std::ostream* os) { *os << c.name; }

class BlocksNewBalls : public testing::TestWithParam<BlocksNewBallCase> {};

// Two groups of six; the second preview ball always finishes the top one, the first only when the case says so.
TEST_P(BlocksNewBalls, AreCheckedUpToTheFirstThatRemovesAGroup)
{
    const BlocksNewBallCase& c = GetParam();
    ScriptedDraws draws;
    draws.Ball(9, 1, 1).Ball(9, 2, 2).Ball(9, 3, 3);
    tgBlocks game;
    SetBoard(game, {"222......", "222......", ".........", ".........", "......6..", ".........", ".........", "111......", "111......"});
    // (4, 1) touches the bottom six at (3, 1), and (4, 9) the top six at (3, 9). If the first ball
    // completes its group, checking ends there and the top group stays, although it has seven
    // balls by then.
    game.NextBalls = {{{4, 1, static_cast<std::uint8_t>(c.firstCompletes ? 1 : 7)}, {4, 9, 2}, {8, 8, 5}}};
    const int balls = game.BallCount;

    // Moves the lone ball of colour 6 down by one cell, which scores nothing and so lets the
    // preview balls come.
    Move(game, {7, 5}, {7, 4});

    EXPECT_FALSE(game.MoveScored);
    EXPECT_TRUE(game.NewScored);
    EXPECT_EQ(RemovedOf(game), Marked(c.removed));
    EXPECT_EQ(game.Score, c.points);
    // The board starts with 13 balls, so either case ends with 13 + 3 - 7 = 9.
    EXPECT_EQ(game.BallCount, balls + 3 - static_cast<int>(c.removed.size()));
    EXPECT_EQ(BallsOn(game), game.BallCount);
    EXPECT_EQ(draws.Left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlocksNewBalls,
    testing::Values(BlocksNewBallCase{"FirstFinishesBottomGroup", true, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}, {2, 2}, {3, 2}}, 7},
        BlocksNewBallCase{"SecondFinishesTopGroup", false, {{1, 8}, {2, 8}, {3, 8}, {1, 9}, {2, 9}, {3, 9}, {4, 9}}, 7}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
