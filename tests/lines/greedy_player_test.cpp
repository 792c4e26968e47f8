/*
 * Lets the greedy player choose on boards where one ball can finish a figure, plays its move on
 * the same game and expects a score; on a full board it expects no move.
 */
#include "lines_fixture.h"
#include "lines_greedy.h"
#include "tgblocks.h"

namespace {

struct Case {
    const char* name;
    bool blocks;
    Picture board;
    LinesCell from; // the one ball that can finish it
};

} // namespace

TEST(GreedyPlayer, TakesTheMoveThatFinishesAFigure)
{
    // In the first board (5, 1) brings the fifth 1 to the row at Y = 5; in the second (9, 1)
    // brings the seventh 3 to a block of six.
    const Case cases[] = {
        {"line of five", false,
         {".........", ".........", ".........", ".........", "1111....2", ".........", ".........", ".........",
          "....1...."},
         {5, 1}},
        {"group of seven", true,
         {".........", ".........", ".........", "333......", "333......", ".........", ".........", ".........",
          "........3"},
         {9, 1}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<tgLines> game = c.blocks ? std::make_unique<tgBlocks>() : std::make_unique<tgLines>();
        SetBoard(*game, c.board);
        TLinesGreedyPlayer player(c.blocks, 1);
        const std::optional<LinesMove> move = player.Choose(*game);
        ASSERT_TRUE(move) << c.name;
        EXPECT_EQ(move->from, c.from) << c.name;
        // A group can be finished from several cells, so the destination is judged by the score it
        // brings.
        Move(*game, {move->from.x, move->from.y}, {move->to.x, move->to.y});
        EXPECT_TRUE(game->MoveScored) << c.name;
    }
}

TEST(GreedyPlayer, NoMoveWhenNoBallCanMove)
{
    tgLines game;
    SetPatternBoard(game, {});
    TLinesGreedyPlayer player(false, 1);
    EXPECT_FALSE(player.Choose(game));
}
