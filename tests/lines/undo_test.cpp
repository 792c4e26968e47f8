/*
 * Checks that a move in the lines game and its blocks variant can be taken back once, that
 * repeating it brings the same balls, and that hints favour a move that scores at once. Seeded or
 * scripted random draws drive the games, and whole positions are compared before a move, after it,
 * after Undo and after the replay. The tests step the game without a display, so the state a move
 * leaves behind is put back to LinesNoSelection by hand before play goes on.
 */
#include "lines_fixture.h"
#include "lines_greedy.h"
#include "tgblocks.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<tgLines> NewModel(bool blocks)
{
    // Both arms convert to a pointer to tgLines, so the tests run the same code on either model.
    return blocks ? std::make_unique<tgBlocks>() : std::make_unique<tgLines>();
}

void Play(tgLines& game, const LinesMove& move)
{
    Move(game, {move.from.x, move.from.y}, {move.to.x, move.to.y});
    // Nothing here displays the move, so the pending state is cleared at once. Only
    // LinesMoveToShow is replaced: LinesGameOver has to survive, because the game loop ends on it.
    if (game.GameState == LinesMoveToShow)
        game.GameState = LinesNoSelection;
}

struct After {
    TLinesPosition position;
    std::array<tBallPlace, NewBallsPerTurn> placed;
    bool scored;
};

After Snapshot(const tgLines& game) { return {game.Position(), game.PlacedBalls, game.MoveScored}; }

// Many seeded games of both kinds: at every turn a move is made, taken back, and made again.
TEST(LinesUndo, TakesBackOneMoveAndTheSameMoveBringsTheSameBalls)
{
    // Two kinds with twelve seeds each make 24 games, and a failure message carries the seed and
    // move number needed to replay it.
    for (const bool blocks : {false, true})
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            SeriesRandomSource source(seed);
            SetRandomSource(&source);
            std::unique_ptr<tgLines> game = NewModel(blocks);
            game->NewGame();
            TLinesGreedyPlayer player(blocks, seed);
            int moves = 0;
            while (game->GameState != LinesGameOver && moves < 400) {
                const std::optional<LinesMove> move = player.Choose(*game);
                ASSERT_TRUE(move);
                const TLinesPosition before = game->Position();
                // This constrains only the untouched game. On later turns the replayed move of the
                // turn before still stands, so CanUndo may well be true there.
                EXPECT_FALSE(game->CanUndo() && moves == 0);
                Play(*game, *move);
                ++moves;
                // Taken after Play has settled the state, so the first move and its replay are
                // compared at the same stage.
                const After first = Snapshot(*game);
                if (game->GameState == LinesGameOver) {
                    EXPECT_FALSE(game->CanUndo()) << "an ended game keeps its end";
                    break;
                }
                ASSERT_TRUE(game->CanUndo());
                game->Undo();
                ASSERT_EQ(game->Position(), before) << "seed " << seed << " move " << moves;
                EXPECT_EQ(game->GameState, LinesNoSelection);
                EXPECT_FALSE(game->CanUndo()) << "one step only";
                // Draws made meanwhile elsewhere must not change what the move brings.
                Random(9);
                Random(7);
                Play(*game, *move);
                const After again = Snapshot(*game);
                ASSERT_EQ(again.position, first.position) << "seed " << seed << " move " << moves;
                EXPECT_EQ(again.placed, first.placed);
                EXPECT_EQ(again.scored, first.scored);
            }
            // Without a lower bound, a game that ended at once would pass while checking almost
            // nothing.
            EXPECT_GT(moves, 5);
            SetRandomSource(nullptr);
        }
}

// One ball in a corner, a move up from it with the next preview scripted, and that move taken back; the position
// the move left.
TLinesPosition MoveAndTakeBack(tgLines& game, ScriptedDraws& draws)
{
    // The last string is row 1 and columns count from 1 at the left, so the lone ball stands at
    // {1, 1}.
    SetBoard(game, {".........", ".........", ".........", ".........", ".........", ".........", ".........",
                    ".........", "1........"});
    game.NextBalls = {{{5, 5, 2}, {6, 6, 3}, {7, 7, 4}}};
    // The move draws these three as the new preview, while the balls set in NextBalls above are
    // the preview it starts with.
    draws.Ball(2, 2, 1).Ball(3, 3, 2).Ball(4, 4, 3);
    Move(game, {1, 1}, {1, 2});
    // Move is called directly rather than through Play, so the state is reset here.
    game.GameState = LinesNoSelection;
    // With the script used up by the first move, a replay can get these balls only from what the
    // game kept.
    EXPECT_EQ(draws.Left(), 0u);
    // Copied before Undo, which rewinds the game to the position ahead of the move.
    const TLinesPosition after = game.Position();
    game.Undo();
    return after;
}

TEST(LinesUndo, TheRepeatedMoveDrawsNothingNew)
{
    ScriptedDraws draws;
    tgLines game;
    const TLinesPosition after = MoveAndTakeBack(game, draws);
    EXPECT_EQ(BoardOf(game), (Picture{".........", ".........", ".........", ".........", ".........", ".........",
                                      ".........", ".........", "1........"}));
    // The length of ranges counts the requests made so far. If it is unchanged after the next
    // move, that move asked the generator for nothing.
    const std::size_t drawn = draws.ranges.size();
    Move(game, {1, 1}, {1, 2});
    EXPECT_EQ(draws.ranges.size(), drawn) << "the kept draws, not the generator";
    EXPECT_EQ(game.Position(), after);
}

TEST(LinesUndo, AnotherMoveAfterAnUndoUsesTheKeptDrawsAsFarAsTheyFit)
{
    ScriptedDraws draws;
    tgLines game;
    MoveAndTakeBack(game, draws);
    const std::size_t drawn = draws.ranges.size();
    // The target differs from the first move's {1, 2} but covers none of the kept cells {2, 2},
    // {3, 3} and {4, 4}, so all three draws still fit and reappear as the preview.
    Move(game, {1, 1}, {2, 1});
    EXPECT_EQ(draws.ranges.size(), drawn);
    EXPECT_EQ(game.NextBalls, (std::array<tBallPlace, 3>{{{2, 2, 1}, {3, 3, 2}, {4, 4, 3}}}));
}

TEST(LinesUndo, NothingToTakeBack)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*prepare)(tgLines&);
    };
    const Case cases[] = {
        {"a new model", [](tgLines&) {}},
        {"a new game", [](tgLines& g) { g.NewGame(); }},
        {"a new game after a move",
         [](tgLines& g) {
             g.NewGame();
             TLinesGreedyPlayer player(false, 3);
             Play(g, *player.Choose(g));
             g.NewGame();
         }},
        {"play blocked by the host",
         [](tgLines& g) {
             g.NewGame();
             TLinesGreedyPlayer player(false, 3);
             Play(g, *player.Choose(g));
             // A move has just been made, so the refusal to undo must come from the game-over
             // state and not from a lack of history.
             g.GameState = LinesGameOver;
         }},
    };
    for (const Case& c : cases) {
        SeriesRandomSource source(7);
        SetRandomSource(&source);
        tgLines game;
        c.prepare(game);
        const TLinesPosition before = game.Position();
        const std::uint8_t state = game.GameState;
        EXPECT_FALSE(game.CanUndo()) << c.name;
        // Called although CanUndo is false: Undo must then change neither the position nor the
        // state.
        game.Undo();
        EXPECT_EQ(game.Position(), before) << c.name;
        EXPECT_EQ(game.GameState, state) << c.name;
        SetRandomSource(nullptr);
    }
}

TEST(LinesUndo, AScoringMoveGivesItsPointsBack)
{
    tgLines game;
    SetBoard(game, {".........", ".........", ".........", ".........", "1111....1", ".........", ".........",
                    ".........", "........."});
    game.NextBalls = {{{1, 1, 2}, {2, 2, 3}, {3, 3, 4}}};
    const TLinesPosition before = game.Position();
    // Row 5 holds 1s in columns 1 to 4 and 9. Moving the last one to column 5 completes a line of
    // five, which is worth 5 points.
    Move(game, {9, 5}, {5, 5});
    ASSERT_TRUE(game.MoveScored);
    ASSERT_EQ(game.Score, 5);
    game.GameState = LinesNoSelection;
    game.Undo();
    EXPECT_EQ(game.Position(), before);
    EXPECT_EQ(game.Score, 0);
    // The five removed balls are back on the board, with no preview ball added to them.
    EXPECT_EQ(game.BallCount, 5);
}

// Only the starting cell of the hint is fixed. The target is judged by playing the move and seeing
// whether it scores.
struct HintCase {
    const char* name;
    bool blocks;
    Picture board;
    LinesCell from;
};

TEST(LinesHint, AMoveThatRemovesBallsNowComesFirst)
{
    // In the first case the ball at {5, 1} can complete the four 1s of row 5, while the 2 has no
    // partner. In the second, six 3s form a block and the ball at {9, 1} makes the seventh.
    const HintCase cases[] = {
        {"line of five", false,
         {".........", ".........", ".........", ".........", "1111.....", ".........", ".........", ".........",
          "....1...2"},
         {5, 1}},
        {"group of seven", true,
         {".........", ".........", ".........", "333......", "333......", ".........", ".........", ".........",
          "........3"},
         {9, 1}},
    };
    for (const HintCase& c : cases) {
        std::unique_ptr<tgLines> game = NewModel(c.blocks);
        SetBoard(*game, c.board);
        TLinesGreedyPlayer player(c.blocks, 1);
        const std::optional<LinesMove> hint = player.Hint(*game);
        ASSERT_TRUE(hint) << c.name;
        EXPECT_EQ(hint->from, c.from) << c.name;
        Move(*game, {hint->from.x, hint->from.y}, {hint->to.x, hint->to.y});
        EXPECT_TRUE(game->MoveScored) << c.name;
    }
}

TEST(LinesHint, WithoutARemovalTheGreedyChoice)
{
    tgLines game;
    SetBoard(game, {".........", ".........", ".........", ".........", "11.......", ".........", ".........",
                    ".........", "1.......2"});
    // Two players with equal seeds are used so that asking for the hint cannot disturb the state
    // from which the choice is made. Three 1s cannot make a line of five, so there is no removal
    // to prefer.
    TLinesGreedyPlayer hinter(false, 5);
    TLinesGreedyPlayer chooser(false, 5);
    const std::optional<LinesMove> hint = hinter.Hint(game);
    const std::optional<LinesMove> choice = chooser.Choose(game);
    ASSERT_TRUE(hint);
    ASSERT_TRUE(choice);
    EXPECT_EQ(hint->from, choice->from);
    EXPECT_EQ(hint->to, choice->to);
}

TEST(LinesHint, NoneWhenNoBallCanMove)
{
    tgLines game;
    SetPatternBoard(game, {});
    TLinesGreedyPlayer player(false, 1);
    // A stuck board yields an empty optional, so a caller has to test the hint before reading its
    // cells.
    EXPECT_FALSE(player.Hint(game));
}

} // namespace
