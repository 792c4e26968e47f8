// The rules applied to a history read back hand the turn on exactly as the engine's own turns do: every game the
// computers play, with passes, walled-in players and the stall rule, follows them at every cursor until it ends.
#include "engine_fixture.h"

#include <history_rules.h>

#include <gtest/gtest.h>

namespace {

struct Game {
    const char* players;
    std::vector<std::string> field; // empty: the default field of the size below
    int width = 5, height = 5;
};

void ExpectFollowsToTheEnd(TGkuvek& e)
{
    ASSERT_EQ(e.State, StateIdle) << "the game ended";
    ASSERT_GE(e.EndedWith, 0);
    const THistoryField field{e.FieldWidth, e.FieldHeight, e.CellExists};
    THistoryRules rules(field, e.Players);
    const TGameHistory& h = e.History;
    ASSERT_GT(h.Entries().size(), 0u);
    for (std::size_t cursor = 0; cursor < h.Entries().size(); ++cursor) {
        TGameHistory at;
        ASSERT_TRUE(at.Load(h.StartPosition(), h.Entries(), cursor, field));
        ASSERT_TRUE(rules.Follows(at)) << "cursor " << cursor << " of " << h.Entries().size();
        EXPECT_FALSE(rules.Ended(at.Position(), at.Occurrences() >= TGameHistory::RepetitionEnd)) << cursor;
    }
    EXPECT_TRUE(rules.Ended(h.Position(), h.Occurrences() >= TGameHistory::RepetitionEnd))
        << "the end of the game is an end by the rules";
    EXPECT_FALSE(rules.Follows(h)) << "and is no game to keep";
}

TEST(HistoryRules, EveryGameTheComputersPlayFollowsTheRulesUntilItsEnd)
{
    const EngineGlobalsReset reset;
    const Game games[] = {
        {"c1,c1", {}, 5, 5},
        {"c2,c1l,c1", {}, 6, 5},
        {"c1,n,c2,c1", {}, 7, 6},
        // Walled in: Blue has no move for most of the game and passes.
        {"c1,c1", {"1....", ".###.", ".#2#.", ".###.", "....1"}},
        {"c1,c2,c1,c1", {"1.#.2", ".....", "##.##", ".....", "3.#.4"}},
    };
    for (std::uint64_t seed = 1; seed <= 6; ++seed)
        for (const Game& g : games) {
            SCOPED_TRACE(testing::Message() << g.players << " seed " << seed);
            SeriesRandomSource source(seed);
            SetRandomSource(&source);
            RecordingHost host;
            TGkuvek e;
            e.SetHost(&host);
            if (g.field.empty()) {
                e.DefaultField = true;
                e.FieldWidth = g.width;
                e.FieldHeight = g.height;
            } else {
                SetCustomField(e, g.field);
            }
            SetPlayers(e, g.players);
            e.StartGame();
            SetRandomSource(nullptr);
            ExpectFollowsToTheEnd(e);
        }
}

// Chips that only jump: the stall rule ends the game at its 1,500th quiet turn, and the history follows the rules
// up to it (the seeded walk on this field never brings a position round the third time first).
TEST(HistoryRules, AGameOfJumpsEndsByTheStallRule)
{
    const EngineGlobalsReset reset;
    const SeededGames seeded(1);
    RecordingHost host;
    TGkuvek e;
    e.SetHost(&host);
    SetCustomField(e, JumpOnlyField());
    SetPlayers(e, "c1,c1");
    e.StartGame();
    EXPECT_EQ(e.EndedBy, TGameEnd::Stall);
    EXPECT_EQ(e.QuietTurns, StallTurns);
    ExpectFollowsToTheEnd(e);
}

// Jumps to and fro between two humans: the position that comes round the third time ends the game, and the
// history's rules see that end too.
TEST(HistoryRules, APositionComeRoundTheThirdTimeEndsTheHistory)
{
    const EngineGlobalsReset reset;
    RecordingHost host;
    TGkuvek e;
    e.SetHost(&host);
    SetCustomField(e, {"1#.#.", "#####", "#####", "#####", ".#.#2"});
    SetPlayers(e, "h,h");
    e.StartGame();
    for (int k = 0; k < 40 && e.State == StateAwaitFrom; ++k) {
        bool moved = false;
        e.ForEachMove(e.Owner, e.Current, [&](int c, int r, int dx, int dy) {
            if (IsClone(dx, dy))
                return true;
            ClickMove(e, c, r, c + dx, r + dy);
            moved = true;
            return false;
        });
        ASSERT_TRUE(moved);
    }
    EXPECT_EQ(e.EndedBy, TGameEnd::Repetition);
    ExpectFollowsToTheEnd(e);
}

} // namespace
