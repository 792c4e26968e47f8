// The greedy player plays Lines and Blocks through the presenter's clicks, while "New game" and swaps of the game
// come at random moments, also while a move is shown. After every shown move the scene holds exactly the model's
// balls, nothing is left busy or pending, and the tables stay sorted with every finished game's score in its own
// table. KUVEK_SOAK_GAMES sets the games of each kind (scripts/soak-lines3d.sh plays 200).
#include "fake_host.h"
#include "high_scores_fakes.h"

#include <cells3d.h>
#include <lines_greedy.h>
#include <lines_presenter.h>
#include <pending_error.h>
#include <random.h>
#include <tgblocks.h>
#include <tglballjumper.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

namespace {

int GamesOfEachKind()
{
    const char* games = std::getenv("KUVEK_SOAK_GAMES");
    return games ? std::max(1, std::atoi(games)) : 2;
}

bool Sorted(const THighTable& t)
{
    for (int k = 2; k <= HighScoreEntries; ++k)
        if (t.Scores[k] > t.Scores[k - 1])
            return false;
    return true;
}

} // namespace

TEST(Lines3DSoak, GreedyGamesWithNewGamesAndSwapsAtRandomMoments)
{
    FakeHost host;
    host.stars = false;
    host.view.TexturesOn = false;
    host.view.SceneKind = 1;
    host.stepPerFrame = Seconds(0.2);
    FakeHighStore store;
    FakeHighHost boxes;
    THighScoreBoard highScores(store, boxes);
    highScores.LoadHighScores("LinesHigh");
    TLines3D lines(host.view, highScores, host.lines);
    lines.JumpTimeScale = 0.2;
    host.Redraw();
    SeriesRandomSource series(7);
    SetRandomSource(&series);
    std::mt19937 events(11);
    TLinesGreedyPlayer linesPlayer(false, 3), blocksPlayer(true, 5);

    const int wanted = GamesOfEachKind();
    int finished[2] = {0, 0};
    std::int32_t best[2] = {0, 0};
    int interruptions = 0;
    // About one interruption every 250 moves: most games, of some 90 moves, still end by themselves.
    host.onFrame = [&](int) {
        const unsigned roll = events() % 2000;
        if (roll == 0) {
            ++interruptions;
            lines.Button18Click();
        } else if (roll == 1) {
            ++interruptions;
            lines.RadioGroup5Click(dynamic_cast<tgBlocks*>(host.lines.Game()) ? 0 : 1);
        }
    };
    const int cw = host.width / 9, ch = host.height / 9;
    const auto click = [&](LinesCell c) {
        host.view.GLPanel1MouseDown(true, (c.x - 1) * cw + cw / 2, host.height - ((c.y - 1) * ch + ch / 2));
    };
    lines.Button18Click();
    for (int moves = 0; finished[0] < wanted || finished[1] < wanted; ++moves) {
        ASSERT_LT(moves, 1000 * wanted) << "the games do not end";
        tgLines& game = *host.lines.Game();
        const int kind = dynamic_cast<tgBlocks*>(&game) ? 1 : 0;
        ASSERT_FALSE(lines.LinesBusy);
        ASSERT_FALSE(HasPendingError());
        if (game.GameState == LinesGameOver) {
            ++finished[kind];
            best[kind] = std::max(best[kind], game.Score);
            if (finished[kind] >= wanted)
                lines.RadioGroup5Click(1 - kind);
            else
                lines.Button18Click();
            continue;
        }
        ASSERT_EQ(game.GameState, LinesNoSelection);
        // The scene shows the model: a ball object on every cell with a ball, none elsewhere, no jumper left.
        tglobj* root = host.view.SceneRoot.get();
        for (int x = 1; x <= 9; ++x)
            for (int y = 1; y <= 9; ++y)
                ASSERT_EQ(root->Find(ChipId(x, y)) != nullptr, game.Cells(x, y) > 0) << x << "," << y;
        for (TLItem* i = root->Children->Head; i; i = i->Next)
            ASSERT_EQ(dynamic_cast<tglBallJumper*>(static_cast<tptrLitem*>(i)->Target), nullptr);
        const std::optional<LinesMove> move = (kind ? blocksPlayer : linesPlayer).Choose(game);
        ASSERT_TRUE(move);
        click(move->from);
        if (host.lines.Game() == &game && game.GameState == LinesBallSelected)
            click(move->to);
    }
    host.onFrame = nullptr;
    SetRandomSource(nullptr);
    EXPECT_GT(interruptions, 0);
    for (const char* section : {"LinesHigh", "BlocksHigh"})
        EXPECT_TRUE(Sorted(store.Load(section))) << section;
    EXPECT_GE(store.Load("LinesHigh").Scores[1], best[0]);
    EXPECT_GE(store.Load("BlocksHigh").Scores[1], best[1]);
}
