// What a kept game file may hold: every game the game writes reads back, and a history reads only when it plays by
// the rules to a game still in play.
#include <expert_search.h>
#include <kept_game_format.h>
#include <lines_greedy.h>
#include <random.h>
#include <tgblocks.h>
#include <tgkuvek.h>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// A game played by the engine itself on a 5 x 4 field, humans in every slot that takes part, `moves` moves in
// (the first legal one each time), kept with `players` as they were set.
TKeptBoardGame PlayedGame(const std::array<TPlayerRec, MaxPlayers + 1>& players, int moves)
{
    TGkuvek e;
    e.FieldWidth = 5;
    e.FieldHeight = 4;
    e.DefaultField = true;
    for (int p = 1; p <= MaxPlayers; ++p)
        e.Players[p] = {players[p].Kind == KindNone ? KindNone : KindHuman, false, 3};
    e.StartGame();
    for (int k = 0; k < moves && e.State == StateAwaitFrom; ++k) {
        bool moved = false;
        e.ForEachMove(e.Owner, e.Current, [&](int c, int r, int dx, int dy) {
            e.Click(c, r);
            e.Click(c + dx, r + dy);
            moved = true;
            return false;
        });
        if (!moved)
            break;
    }
    TKeptBoardGame g;
    g.Field = {e.FieldWidth, e.FieldHeight, e.CellExists};
    g.Players = players;
    g.Start = e.History.StartPosition();
    g.Entries = e.History.Entries();
    g.Cursor = e.History.Cursor();
    return g;
}

std::array<TPlayerRec, MaxPlayers + 1> TwoPlayers()
{
    return {TPlayerRec{}, {KindHuman, false, 3}, {KindComputer, false, 3}, {KindNone, false, 3}, {KindNone, false, 3}};
}

// The expert used to be refused in every slot, so a game with one was never resumed.
TEST(KeptGameRules, EveryKindAtEveryLevelLightenedOrNotReadsBack)
{
    for (int slot = 1; slot <= MaxPlayers; ++slot)
        for (const std::uint8_t kind : {KindHuman, KindComputer, KindNone})
            for (int level = 1; level <= ExpertLevel; ++level)
                for (const bool lightened : {false, true}) {
                    std::array<TPlayerRec, MaxPlayers + 1> players = TwoPlayers();
                    players[slot] = {kind, lightened, static_cast<std::uint8_t>(level)};
                    int taking = 0;
                    for (int p = 1; p <= MaxPlayers; ++p)
                        taking += players[p].Kind != KindNone;
                    if (taking < 2)
                        continue;
                    SCOPED_TRACE(testing::Message() << "slot " << slot << " kind " << int(kind) << " level " << level
                                                    << " lightened " << lightened);
                    const TKeptBoardGame g = PlayedGame(players, 3);
                    ASSERT_GE(g.Entries.size(), 3u);
                    const std::optional<TKeptBoardGame> back = ParseKeptBoardGame(FormatKeptBoardGame(g));
                    ASSERT_TRUE(back);
                    EXPECT_EQ(back->Players[slot].Kind, kind);
                    EXPECT_EQ(back->Players[slot].Level, level);
                    EXPECT_EQ(back->Players[slot].Lightened, lightened);
                    EXPECT_EQ(back->Entries, g.Entries);
                }
}

// A history built move by move with whatever turn and count the test gives it, each move legal on its own.
struct TCraft {
    TGameHistory History;
    TGamePosition Now;
    TGkuvek Rules;
    TCraft(int width, int height, std::initializer_list<std::array<int, 3>> chips, std::uint8_t first)
    {
        Rules.FieldWidth = width;
        Rules.FieldHeight = height;
        for (const auto& [c, r, p] : chips) {
            Now.Owner(c, r) = static_cast<std::uint8_t>(p);
            ++Now.Counts[p];
        }
        Now.Current = first;
        History.Start(Now);
    }
    void Play(int c, int r, int dx, int dy, std::uint8_t next, std::int32_t quiet)
    {
        TGamePosition after = Now;
        Rules.ApplyMove(c, r, dx, dy, after.Owner, after.Counts);
        after.Current = next;
        after.QuietTurns = quiet;
        History.Record(Now, c, r, dx, dy, after);
        Now = after;
    }
    TKeptBoardGame Kept(std::size_t cursor) const
    {
        TKeptBoardGame g;
        g.Field = {Rules.FieldWidth, Rules.FieldHeight, Rules.CellExists};
        g.Players = TwoPlayers();
        g.Start = History.StartPosition();
        g.Entries = History.Entries();
        g.Cursor = std::min(cursor, g.Entries.size());
        return g;
    }
};

// Each of these histories is legal move by move, and used to be read; none could come out of a game.
TEST(KeptGameRules, AHistoryTheRulesCouldNotHaveMadeIsRefused)
{
    struct Case {
        const char* name;
        std::function<TKeptBoardGame()> make;
        // Jumps to and fro bring positions round the third time: the history refuses them itself.
        bool loadsMoveByMove = true;
    };
    const std::size_t all = std::numeric_limits<std::size_t>::max();
    const Case cases[] = {
        {"the same player three times in a row",
         [&] {
             TCraft g(5, 5, {{{1, 1, 1}}, {{5, 5, 2}}}, 1);
             g.Play(1, 1, 1, 0, 1, 0);
             g.Play(2, 1, 1, 0, 1, 0);
             g.Play(3, 1, 1, 0, 1, 0);
             return g.Kept(all);
         }},
        {"any count of quiet turns",
         [&] {
             TCraft g(5, 5, {{{1, 1, 1}}, {{5, 5, 2}}}, 1);
             g.Play(1, 1, 1, 0, 2, 7);
             g.Play(5, 5, -1, 0, 1, 0);
             return g.Kept(all);
         }},
        {"a jump that counts no quiet turn",
         [&] {
             TCraft g(5, 5, {{{1, 1, 1}}, {{5, 5, 2}}}, 1);
             g.Play(1, 1, 2, 0, 2, 0);
             return g.Kept(all);
         }},
        {"20,000 jumps, far past the stall rule",
         [&] {
             TCraft g(11, 9, {{{1, 1, 1}}, {{11, 9, 2}}}, 1);
             for (int k = 0; k < static_cast<int>(TGameHistory::MaxEntries); ++k) {
                 const int there = (k / 2) % 2 == 0 ? 1 : -1;
                 if (k % 2 == 0)
                     g.Play(there > 0 ? 1 : 3, 1, 2 * there, 0, 2, k + 1);
                 else
                     g.Play(there > 0 ? 11 : 9, 9, -2 * there, 0, 1, k + 1);
             }
             return g.Kept(all);
         },
         false},
        {"a game that has ended: the last chip of Blue taken",
         [&] {
             TCraft g(3, 2, {{{1, 1, 1}}, {{3, 2, 1}}, {{3, 1, 2}}, {{1, 2, 2}}}, 1);
             g.Play(1, 1, 1, 0, 1, 0);
             return g.Kept(all);
         }},
        {"a move after the end",
         [&] {
             TCraft g(3, 2, {{{1, 1, 1}}, {{3, 2, 1}}, {{3, 1, 2}}, {{1, 2, 2}}}, 1);
             g.Play(1, 1, 1, 0, 1, 0);
             g.Play(2, 1, 0, 1, 1, 0);
             return g.Kept(0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TKeptBoardGame g = c.make();
        TGameHistory loads;
        ASSERT_EQ(loads.Load(g.Start, g.Entries, g.Cursor, g.Field), c.loadsMoveByMove) << "every move legal on its own";
        EXPECT_FALSE(ParseKeptBoardGame(FormatKeptBoardGame(g)));
    }
}

// The history of a game that ended, taken back to before its last move, is a game in play: it reads.
TEST(KeptGameRules, AnEndedGameTakenBackReads)
{
    TCraft g(3, 2, {{{1, 1, 1}}, {{3, 2, 1}}, {{3, 1, 2}}, {{1, 2, 2}}}, 1);
    g.Play(1, 1, 1, 0, 1, 0);
    EXPECT_TRUE(ParseKeptBoardGame(FormatKeptBoardGame(g.Kept(0))));
    EXPECT_FALSE(ParseKeptBoardGame(FormatKeptBoardGame(g.Kept(1))));
}

// A Lines score near the top of an int used to wrap round to a negative one, which the next start refused.
TEST(KeptGameRules, ALinesScoreNearTheTopStopsThereAndReadsBack)
{
    EXPECT_EQ(AddLinesPoints(MaxLinesScore - 2, 60), MaxLinesScore);
    EXPECT_EQ(AddLinesPoints(100, 60), 160);
    for (const bool blocks : {false, true}) {
        SCOPED_TRACE(blocks ? "Blocks" : "Lines");
        SeriesRandomSource source(7);
        SetRandomSource(&source);
        std::unique_ptr<tgLines> game = blocks ? std::make_unique<tgBlocks>() : std::make_unique<tgLines>();
        game->NewGame();
        TLinesPosition high = game->Position();
        high.Score = MaxLinesScore - 3;
        game->SetPosition(high);
        TLinesGreedyPlayer player(blocks, 2);
        for (int k = 0; k < 300 && game->Score == MaxLinesScore - 3 && game->GameState != LinesGameOver; ++k) {
            const std::optional<LinesMove> m = player.Choose(*game);
            if (!m)
                break;
            game->ClickCell(static_cast<std::uint8_t>(m->from.x), static_cast<std::uint8_t>(m->from.y));
            game->ClickCell(static_cast<std::uint8_t>(m->to.x), static_cast<std::uint8_t>(m->to.y));
            if (game->GameState != LinesGameOver)
                game->GameState = LinesNoSelection;
        }
        SetRandomSource(nullptr);
        ASSERT_EQ(game->Score, MaxLinesScore) << "a line removed: the score stops at the top";
        TKeptLines kept;
        kept.Blocks = blocks;
        kept.Position = game->Position();
        kept.Undo = game->UndoStep;
        const std::optional<TKeptLines> back = ParseKeptLines(FormatKeptLines(kept));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Position.Score, MaxLinesScore);
    }
}

// A score that falls from the move taken back to the position after it: no move takes points away.
TEST(KeptGameRules, ALinesScoreBelowTheOneBeforeTheMoveIsRefused)
{
    SeriesRandomSource source(4);
    SetRandomSource(&source);
    tgLines game;
    game.NewGame();
    TLinesGreedyPlayer player(false, 2);
    const LinesMove m = *player.Choose(game);
    game.ClickCell(static_cast<std::uint8_t>(m.from.x), static_cast<std::uint8_t>(m.from.y));
    game.ClickCell(static_cast<std::uint8_t>(m.to.x), static_cast<std::uint8_t>(m.to.y));
    SetRandomSource(nullptr);
    TKeptLines kept;
    kept.Position = game.Position();
    kept.Undo = game.UndoStep;
    ASSERT_TRUE(kept.Undo.Available);
    ASSERT_TRUE(ParseKeptLines(FormatKeptLines(kept)));
    kept.Undo.Before.Score = kept.Position.Score + 1;
    EXPECT_FALSE(ParseKeptLines(FormatKeptLines(kept)));
}

} // namespace
