/*
 * Plays whole turns: the moved ball, the three previewed balls, their check for lines and the draw
 * of the next preview, together with NewGame and the ways a game ends. ScriptedDraws stands in for
 * chance, so the tests decide where balls land. Its script has to be queued in the order the game
 * draws, with a new place for a covered ball before the next preview. draws.ranges tells what was
 * asked for, and Left() at 0 tells that the script was used up.
 */
#include "lines_fixture.h"
#include "tgblocks.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Gives a braced list the vector type of draws.ranges, so the two compare directly.
std::vector<std::uint32_t> Ranges(std::initializer_list<std::uint32_t> ranges) { return ranges; }

bool HasPreviewMarks(const tgLines& game)
{
    // A -1 is neither a ball nor an empty cell. BallsOn does not count it, so a mark left behind
    // has to be looked for separately.
    return std::count(game.Cells.values.begin(), game.Cells.values.end(), -1) > 0;
}

TEST(NewGame, ReseedsThenDrawsThePlacedBallsAndThePreview)
{
    ScriptedDraws draws;
    // The second ball draws the cell the first one took in the same preview; the second preview draws taken cells.
    draws.Ball(2, 3, 4).Place(2, 3).Ball(5, 5, 1).Ball(7, 8, 7);
    // (5, 5) holds a ball already placed, while (1, 1) was taken by the first ball of this same
    // preview.
    draws.Place(5, 5).Ball(1, 1, 2).Place(1, 1).Ball(9, 9, 3).Ball(4, 4, 5);
    tgLines game;
    // Left-overs of a finished game, which NewGame has to reset.
    game.Score = 99;
    game.GameState = LinesGameOver;

    game.NewGame();

    // A place asks for 9 and 9, a colour for 7. A refused place is followed by another pair of 9s
    // with no 7 between, so the colour is drawn once the cell is accepted.
    EXPECT_EQ(draws.ranges, Ranges({ScriptedDraws::Reseeded, 9, 9, 7, 9, 9, 9, 9, 7, 9, 9, 7, 9, 9, 9, 9, 7, 9, 9, 9, 9, 7, 9, 9, 7}));
    EXPECT_EQ(draws.Left(), 0u);
    EXPECT_EQ(BoardOf(game), (Picture{".........", "......7..", ".........", ".........", "....1....",
                                 ".........", ".4.......", ".........", "........."}));
    EXPECT_EQ(game.BallCount, 3);
    EXPECT_EQ(game.Score, 0);
    EXPECT_EQ(game.GameState, LinesNoSelection);
    EXPECT_EQ(game.NextBalls, (std::array<tBallPlace, 3>{{{1, 1, 2}, {9, 9, 3}, {4, 4, 5}}}));
    EXPECT_FALSE(HasPreviewMarks(game));
}

// Holes of the pattern board: the destination, the preview places, then as many spare cells as the case needs.
constexpr Cell Source{5, 4};
constexpr Cell Destination{5, 5};
constexpr std::array<tBallPlace, 3> PatternPreview{{{1, 1, 5}, {9, 9, 2}, {1, 9, 1}}}; // the pattern's own colours
// The order matters: the first two come into use first, and FullBoard scripts them as places of
// the next preview.
constexpr Cell Spare[] = {{9, 1}, {3, 7}, {7, 3}, {7, 7}};

std::vector<Cell> PatternHoles(int balls)
{
    std::vector<Cell> holes{Destination};
    for (const tBallPlace& p : PatternPreview)
        holes.push_back({p.X, p.Y});
    // Four holes are fixed. With 76 balls there are 81 - 76 = 5 holes and one spare cell, with 75
    // there are two, and 73 uses all four. The count of balls therefore has to lie between 73 and
    // 77.
    for (int i = 0; static_cast<int>(holes.size()) < LinesCellCount - balls; ++i)
        holes.push_back(Spare[i]);
    return holes;
}

struct FullBoardCase {
    int balls;      // before the move
    bool blocks;
    std::uint8_t stateAfter;
};

void PrintTo(const FullBoardCase& c, std::ostream* os) { *os << c.balls << (c.blocks ? " balls, Blocks" : " balls, Lines"); }

class FullBoard : public testing::TestWithParam<FullBoardCase> {};

TEST_P(FullBoard, EndsTheGameWhenNoThreeCellsAreLeftForThePreview)
{
    const FullBoardCase c = GetParam();
    // The preview colours are typed by hand and have to agree with the pattern; otherwise a new
    // ball could touch its own colour and upset the expectation that nothing scores.
    for (const tBallPlace& p : PatternPreview)
        ASSERT_EQ(p.Color, PatternColor(p.X, p.Y));
    ScriptedDraws draws;
    // With 75 balls, 78 lie on the board after the turn and three cells stay free, so play goes
    // on. With 76 there are 79 balls and two free cells, too few for a preview.
    const bool goesOn = c.balls + NewBallsPerTurn <= LinesCellCount - NewBallsPerTurn;
    // At 75 balls these are exactly the cells still free: the one the ball came from and two spare
    // ones.
    if (goesOn)
        draws.Ball(Source.x, Source.y, 1).Ball(Spare[0].x, Spare[0].y, 2).Ball(Spare[1].x, Spare[1].y, 3);
    std::unique_ptr<tgLines> game = c.blocks ? std::make_unique<tgBlocks>() : std::make_unique<tgLines>();
    SetPatternBoard(*game, PatternHoles(c.balls));
    ASSERT_EQ(game->BallCount, c.balls);
    game->NextBalls = PatternPreview;

    Move(*game, Source, Destination);

    EXPECT_FALSE(game->MoveScored);
    EXPECT_FALSE(game->NewScored);
    EXPECT_EQ(game->GameState, c.stateAfter);
    // The three waiting balls come down on a losing turn too; it is the next preview that finds no
    // room.
    EXPECT_EQ(game->BallCount, c.balls + 3);
    EXPECT_EQ(BallsOn(*game), c.balls + 3);
    EXPECT_EQ(game->PlacedBalls, PatternPreview);
    if (goesOn) {
        EXPECT_EQ(game->NextBalls, (std::array<tBallPlace, 3>{{{5, 4, 1}, {9, 1, 2}, {3, 7, 3}}}));
    } else {
        EXPECT_EQ(game->NextBalls, PatternPreview) << "the preview is not renewed";
    }
    EXPECT_EQ(draws.Left(), 0u);
    EXPECT_FALSE(HasPreviewMarks(*game));
}

INSTANTIATE_TEST_SUITE_P(Counts, FullBoard,
    testing::Values(FullBoardCase{73, false, LinesMoveToShow}, FullBoardCase{75, false, LinesMoveToShow},
        FullBoardCase{76, false, LinesGameOver}, FullBoardCase{73, true, LinesMoveToShow},
        FullBoardCase{76, true, LinesGameOver}));

struct DrawNextCase {
    int holes;
    bool over;
};

void PrintTo(const DrawNextCase& c, std::ostream* os) { *os << c.holes << " free cells"; }

class DrawNextAtTheEnd : public testing::TestWithParam<DrawNextCase> {};

TEST_P(DrawNextAtTheEnd, DrawsOnlyWhileThreeCellsAreFree)
{
    const DrawNextCase c = GetParam();
    std::vector<Cell> holes;
    for (int i = 0; i < c.holes; ++i)
        holes.push_back({i + 1, 1});
    tgLines game;
    SetPatternBoard(game, holes);
    game.NextBalls = PatternPreview;
    ScriptedDraws draws;
    // (9, 9) holds a ball and is refused. (3, 1) is refused the second time because the first
    // preview ball has it, so three free cells are just enough.
    if (!c.over)
        draws.Place(9, 9).Ball(3, 1, 1).Place(3, 1).Ball(1, 1, 2).Ball(2, 1, 3);

    game.DrawNext();

    EXPECT_EQ(game.GameState == LinesGameOver, c.over);
    EXPECT_EQ(draws.Left(), 0u);
    // The game has to end before the first draw: with two free cells, a search for a third place
    // would go on refusing cells without end.
    if (c.over) {
        EXPECT_EQ(game.NextBalls, PatternPreview);
    } else {
        EXPECT_EQ(game.NextBalls, (std::array<tBallPlace, 3>{{{3, 1, 1}, {1, 1, 2}, {2, 1, 3}}}));
    }
    EXPECT_FALSE(HasPreviewMarks(game));
}

INSTANTIATE_TEST_SUITE_P(FreeCells, DrawNextAtTheEnd,
    testing::Values(DrawNextCase{3, false}, DrawNextCase{2, true}, DrawNextCase{0, true}));

TEST(NewGame, AfterALostGameStartsAFreshBoard)
{
    ScriptedDraws draws;
    tgLines game;
    // 76 balls leave two free cells after the turn, which loses the game without a draw.
    SetPatternBoard(game, PatternHoles(76));
    game.NextBalls = PatternPreview;
    game.Score = 321;
    Move(game, Source, Destination);
    ASSERT_EQ(game.GameState, LinesGameOver);
    ASSERT_TRUE(draws.ranges.empty());

    // The first three balls go onto the new board and the last three become its preview.
    draws.Ball(4, 4, 1).Ball(5, 5, 2).Ball(6, 6, 3).Ball(7, 7, 4).Ball(8, 8, 5).Ball(9, 9, 6);
    game.NewGame();
    EXPECT_EQ(game.GameState, LinesNoSelection);
    EXPECT_EQ(game.BallCount, 3);
    EXPECT_EQ(BallsOn(game), 3);
    EXPECT_EQ(game.Score, 0);
    EXPECT_EQ(game.Cells(4, 4), 1);
    EXPECT_EQ(game.Cells(5, 5), 2);
    EXPECT_EQ(game.Cells(6, 6), 3);
    EXPECT_EQ(game.NextBalls, (std::array<tBallPlace, 3>{{{7, 7, 4}, {8, 8, 5}, {9, 9, 6}}}));
    EXPECT_EQ(draws.Left(), 0u);

    game.ClickCell(4, 4);
    EXPECT_EQ(game.GameState, LinesBallSelected);
}

class CoveredPreview : public testing::TestWithParam<int> {};

// The move lands on the place of preview ball i; its first new place is another preview ball, the second the
// moved ball, so the other new balls must already be down when it is drawn again.
TEST_P(CoveredPreview, MovesToARandomEmptyCellAndShowsItInPlacedBalls)
{
    const int covered = GetParam();
    // No place reads the same with X and Y swapped, so a draw of Y before X would land elsewhere.
    const std::array<tBallPlace, 3> preview{{{2, 6, 3}, {7, 3, 4}, {4, 8, 5}}};
    const tBallPlace& taken = preview[covered];
    // The index wraps round, so for ball 2 the other one is ball 0.
    const tBallPlace& other = preview[(covered + 1) % 3];
    ScriptedDraws draws;
    // For ball 0, (7, 3) is refused because preview ball 1 lies there, (2, 6) because the moved
    // ball does, and (3, 2) is accepted. The first refusal needs ball 1 on the board before ball 0
    // is drawn again.
    draws.Place(other.X, other.Y).Place(taken.X, taken.Y).Place(3, 2);
    draws.Ball(9, 1, 1).Ball(9, 2, 2).Ball(9, 3, 6);
    tgLines game;
    game.Cells(1, 1) = 2;
    game.BallCount = 1;
    game.NextBalls = preview;

    Move(game, {1, 1}, {taken.X, taken.Y});

    std::array<tBallPlace, 3> placed = preview;
    placed[covered] = {3, 2, taken.Color};
    EXPECT_EQ(game.PlacedBalls, placed);
    EXPECT_EQ(game.Cells(taken.X, taken.Y), 2);
    for (const tBallPlace& p : placed)
        EXPECT_EQ(game.Cells(p.X, p.Y), p.Color);
    EXPECT_EQ(game.BallCount, 4);
    EXPECT_EQ(BallsOn(game), 4);
    // The first three pairs of 9s have no 7 after them, since the displaced ball keeps its colour
    // and needs a place alone. The next preview follows with 9, 9, 7 for each ball.
    EXPECT_EQ(draws.ranges, Ranges({9, 9, 9, 9, 9, 9, 9, 9, 7, 9, 9, 7, 9, 9, 7}));
    EXPECT_EQ(game.NextBalls, (std::array<tBallPlace, 3>{{{9, 1, 1}, {9, 2, 2}, {9, 3, 6}}}));
    EXPECT_EQ(game.GameState, LinesMoveToShow);
}

INSTANTIATE_TEST_SUITE_P(Index, CoveredPreview, testing::Values(0, 1, 2));

struct UnfilledPreviewCase {
    const char* name;
    std::array<tBallPlace, 3> preview;
    std::vector<Cell> placed;
};

void PrintTo(const UnfilledPreviewCase& c, std::ostream* os) { *os << c.name; }

class UnfilledPreview : public testing::TestWithParam<UnfilledPreviewCase> {};

// A move before any NewGame meets a preview of zeros: such balls have no cell to be read, taken or checked.
TEST_P(UnfilledPreview, PlacesOnlyTheBallsThatHaveAPlaceAndAColour)
{
    const UnfilledPreviewCase& c = GetParam();
    ScriptedDraws draws;
    draws.Ball(9, 1, 1).Ball(9, 2, 2).Ball(9, 3, 6);
    tgLines game;
    game.Cells(1, 1) = 2;
    game.BallCount = 1;
    game.NextBalls = c.preview;

    Move(game, {1, 1}, {3, 2});

    std::vector<Cell> balls = c.placed;
    balls.push_back({3, 2});
    for (const Cell& b : balls)
        EXPECT_GT(game.Cells(b.x, b.y), 0) << b.x << "," << b.y;
    EXPECT_EQ(BallsOn(game), static_cast<int>(balls.size()));
    EXPECT_EQ(game.BallCount, balls.size());
    EXPECT_FALSE(game.MoveScored);
    EXPECT_FALSE(game.NewScored);
    // PlacedBalls takes over the preview as it was, including the entries that put no ball on the
    // board.
    EXPECT_EQ(game.PlacedBalls, c.preview);
    EXPECT_EQ(game.NextBalls, (std::array<tBallPlace, 3>{{{9, 1, 1}, {9, 2, 2}, {9, 3, 6}}}));
    EXPECT_EQ(draws.Left(), 0u);
    EXPECT_EQ(game.GameState, LinesMoveToShow);
}

// In the second case X = 0 rules out the first ball and colour 0 the third, which leaves the one
// at (4, 4).
INSTANTIATE_TEST_SUITE_P(Previews, UnfilledPreview,
    testing::Values(UnfilledPreviewCase{"NeverDrawn", {}, {}},
        UnfilledPreviewCase{"PlacesOffTheBoardOrNoColour", {{{0, 5, 3}, {4, 4, 3}, {6, 6, 0}}}, {{4, 4}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs inside the failure check of the next test. The script reports the failure and throws
// UnscriptedDraw, and the throw is what takes DrawNext out of its search for a free cell.
void DrawNextOverATakenCell()
{
    ScriptedDraws draws;
    draws.Place(1, 1); // taken, and the script ends there
    tgLines game;
    game.Cells(1, 1) = 2;
    game.BallCount = 1;
    EXPECT_THROW(game.DrawNext(), UnscriptedDraw);
}

TEST(ScriptedDraws, AnUnscriptedDrawFailsTheTestAtOnceInsteadOfLooping)
{
    // Draws 1 and 2 are the X and Y of the taken cell, and the third is the X of the next try. The
    // macro demands exactly one failure, so the EXPECT_THROW inside has to hold as well.
    EXPECT_NONFATAL_FAILURE(DrawNextOverATakenCell(), "unscripted draw 3 of Random(9)");
}

TEST(CoveredPreview, IsCheckedAtItsNewPlace)
{
    ScriptedDraws draws;
    // The move covers (8, 8), the place of preview ball 0. At (5, 2) that ball brings the fifth 3
    // to the row at Y = 2; a check at the old place would meet the moved 1 and find nothing.
    draws.Place(5, 2);
    draws.Ball(9, 7, 1).Ball(9, 8, 2).Ball(9, 9, 6);
    tgLines game;
    SetBoard(game, {".........", ".........", ".........", ".........", ".........", ".........", ".........", "3333.....", "1........"});
    game.NextBalls = {{{8, 8, 3}, {5, 5, 6}, {6, 5, 7}}};

    Move(game, {1, 1}, {8, 8});

    EXPECT_TRUE(game.NewScored);
    EXPECT_EQ(game.PlacedBalls[0], (tBallPlace{5, 2, 3}));
    EXPECT_EQ(RemovedOf(game), Marked({{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}));
    EXPECT_EQ(game.Score, 5);
    EXPECT_EQ(game.BallCount, 5 + 3 - 5);
    EXPECT_EQ(draws.Left(), 0u);
}

struct NewBallsCase {
    const char* name;
    std::array<bool, 3> completes; // does preview ball i finish its row of four
    std::vector<Cell> removed;
};

void PrintTo(const NewBallsCase& c, std::ostream* os) { *os << c.name; }

class NewBallsCheck : public testing::TestWithParam<NewBallsCase> {};

// Three rows of four, each finished by one preview ball of its colour; an unfinishing ball has colour 7.
TEST_P(NewBallsCheck, StopsAtTheFirstNewBallThatRemovesSomething)
{
    const NewBallsCase& c = GetParam();
    ScriptedDraws draws;
    draws.Ball(8, 8, 4).Ball(7, 8, 5).Ball(6, 8, 6);
    tgLines game;
    SetBoard(game, {"2222.....", ".........", ".........", "....6....", "........3", "........3", "........3", "........3", "1111....."});
    game.NextBalls = {{{5, 1, static_cast<std::uint8_t>(c.completes[0] ? 1 : 7)},
        {5, 9, static_cast<std::uint8_t>(c.completes[1] ? 2 : 7)}, {9, 6, static_cast<std::uint8_t>(c.completes[2] ? 3 : 7)}}};
    // Both flags start as the opposite of what is expected, so this turn has to write them
    // whichever way it goes.
    game.MoveScored = true;
    game.NewScored = c.removed.empty();
    const int balls = game.BallCount;

    Move(game, {5, 6}, {6, 6});

    EXPECT_FALSE(game.MoveScored);
    EXPECT_EQ(game.NewScored, !c.removed.empty());
    EXPECT_EQ(RemovedOf(game), Marked(c.removed));
    EXPECT_EQ(game.Score, c.removed.empty() ? 0 : 5);
    EXPECT_EQ(game.BallCount, balls + 3 - static_cast<int>(c.removed.size()));
    EXPECT_EQ(BallsOn(game), game.BallCount);
    for (const Cell& r : c.removed)
        EXPECT_EQ(game.Cells(r.x, r.y), 0);
    EXPECT_EQ(draws.Left(), 0u);
    EXPECT_EQ(game.GameState, LinesMoveToShow);
}

// When all three balls finish a row, the score is still 5 and the rows of 2 and 3 stay on the
// board complete, because no later ball is checked.
INSTANTIATE_TEST_SUITE_P(Lines, NewBallsCheck,
    testing::Values(NewBallsCase{"AllThreeFinishOnlyTheFirstIsRemoved", {true, true, true}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}},
        NewBallsCase{"SecondAndThirdFinish", {false, true, true}, {{1, 9}, {2, 9}, {3, 9}, {4, 9}, {5, 9}}},
        NewBallsCase{"OnlyTheThird", {false, false, true}, {{9, 2}, {9, 3}, {9, 4}, {9, 5}, {9, 6}}},
        NewBallsCase{"NoneFinishes", {false, false, false}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClearingCase {
    const char* name;
    bool blocks;
    Picture board;
    Cell from;
    Cell to;
    std::array<tBallPlace, 3> preview;
    int points;
};

void PrintTo(const ClearingCase& c, std::ostream* os) { *os << c.name; }

class BoardCleared : public testing::TestWithParam<ClearingCase> {};

// With no ball left there is nothing to select, so the game ends rather than waiting for a move that cannot come.
TEST_P(BoardCleared, EndsTheGame)
{
    const ClearingCase& c = GetParam();
    ScriptedDraws draws;
    tgLines lines;
    tgBlocks blocks;
    tgLines& game = c.blocks ? blocks : lines;
    SetBoard(game, c.board);
    game.NextBalls = c.preview;
    // A preview of zeros marks the cases where the moved ball clears the board. No new balls come
    // after a score, so nothing is scripted for them.
    const bool newBallsCome = c.preview[0].X != 0;
    if (newBallsCome)
        draws.Ball(9, 1, 2).Ball(9, 2, 3).Ball(9, 3, 4);

    Move(game, c.from, c.to);

    EXPECT_EQ(game.BallCount, 0);
    EXPECT_EQ(BallsOn(game), 0);
    EXPECT_EQ(game.Score, c.points);
    EXPECT_EQ(game.GameState, LinesGameOver);
    // In the case with new balls this also shows that the next preview was drawn, although the
    // game is over.
    EXPECT_EQ(draws.Left(), 0u);
    game.ClickCell(c.to.x, c.to.y);
    EXPECT_EQ(game.GameState, LinesGameOver);
}

// In LinesByANewBall the moved ball makes three in a row and the preview adds three. All are down
// before the first is checked, so six go at once for 6 * 2 = 12 points. In the Blocks case the
// moved ball joins six others, and the group of seven brings 7.
INSTANTIATE_TEST_SUITE_P(Games, BoardCleared,
    testing::Values(
        ClearingCase{"LinesByTheMovedBall", false,
            {"........1", ".........", ".........", ".........", "1111.....", ".........", ".........", ".........", "........."},
            {9, 9}, {5, 5}, {}, 5},
        ClearingCase{"LinesByANewBall", false,
            {"........1", ".........", ".........", ".........", "11.......", ".........", ".........", ".........", "........."},
            {9, 9}, {3, 5}, {{{4, 5, 1}, {5, 5, 1}, {6, 5, 1}}}, 12},
        ClearingCase{"BlocksByTheMovedBall", true,
            {"........4", ".........", ".........", ".........", ".........", ".........", ".........", "444......", "444......"},
            {9, 9}, {4, 1}, {}, 7}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
