#include "engine_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Red's two chips and Blue's one can only jump along the top row: Red (1,1) <-> (3,1), Blue (7,1) <-> (5,1).
const std::vector<std::string> ShuffleField{"1#.#.#2", "#######", "1......"};

struct Repetition : ::testing::Test {
    EngineGlobalsReset reset;
    RecordingHost host;
    TGkuvek e;
    EventLog log{e};
    Repetition()
    {
        e.SetHost(&host);
        SetCustomField(e, ShuffleField);
        SetPlayers(e, "h,h");
        e.StartGame();
    }
    // One round of the shuffle: both players there and back, the start position again with Red to move.
    void Round()
    {
        ClickMove(e, 1, 1, 3, 1);
        ClickMove(e, 7, 1, 5, 1);
        ClickMove(e, 3, 1, 1, 1);
        ClickMove(e, 5, 1, 7, 1);
    }
};

TEST_F(Repetition, TheThirdTimeAPositionComesRoundEndsTheGameAsIfTheFieldWereFull)
{
    const TGamePosition start = e.PositionInPlay();
    Round();
    EXPECT_EQ(e.History.Occurrences(), 2);
    EXPECT_EQ(e.State, StateAwaitFrom) << "the second time the game goes on";
    ClickMove(e, 1, 1, 3, 1);
    ClickMove(e, 7, 1, 5, 1);
    ClickMove(e, 3, 1, 1, 1);
    EXPECT_EQ(e.State, StateAwaitFrom) << "positions that came round twice leave the game open";
    ClickMove(e, 5, 1, 7, 1);
    EXPECT_EQ(e.PositionInPlay().Owner, start.Owner);
    EXPECT_EQ(e.State, StateIdle);
    EXPECT_TRUE(e.Stopped);
    EXPECT_EQ(e.EndedBy, TGameEnd::Repetition);
    EXPECT_EQ(e.EndedWith, 1) << "Red has more chips, as on a full field";
    EXPECT_EQ(e.Status, "Red has won !!!");
    EXPECT_EQ(e.MatchesWon[1], 1);
    EXPECT_EQ(log.Count("Winner(1)"), 1);
    EXPECT_EQ(e.History.Entries().size(), 8u);
}

TEST_F(Repetition, UndoReopensTheGameAndRedoEndsItAgainByTheSameTest)
{
    Round();
    Round();
    ASSERT_EQ(e.EndedBy, TGameEnd::Repetition);
    e.Undo();
    EXPECT_EQ(e.State, StateAwaitFrom);
    EXPECT_EQ(e.Current, 2);
    EXPECT_EQ(e.MatchesWon[1], 0);
    EXPECT_EQ(e.EndedBy, TGameEnd::None);
    e.Redo();
    EXPECT_EQ(e.State, StateIdle);
    EXPECT_EQ(e.EndedBy, TGameEnd::Repetition);
    EXPECT_EQ(e.MatchesWon[1], 1);

    // A game read back at that position ends there too.
    TPlayerRec players[MaxPlayers + 1];
    std::copy(std::begin(e.Players), std::end(e.Players), std::begin(players));
    TGkuvek again;
    RecordingHost otherHost;
    again.SetHost(&otherHost);
    ASSERT_TRUE(again.Resume({e.FieldWidth, e.FieldHeight, e.CellExists}, players, e.History));
    EXPECT_EQ(again.State, StateIdle);
    EXPECT_EQ(again.EndedBy, TGameEnd::Repetition);
}

TEST_F(Repetition, AHistoryThatGoesOnPastTheThirdTimeIsRefused)
{
    Round();
    Round();
    ASSERT_EQ(e.EndedBy, TGameEnd::Repetition);
    const THistoryField field{e.FieldWidth, e.FieldHeight, e.CellExists};
    std::vector<THistoryEntry> entries = e.History.Entries();
    TGameHistory loaded;
    ASSERT_TRUE(loaded.Load(e.History.StartPosition(), entries, entries.size(), field)) << "up to the end it is real";
    // The first move once more, legal by itself, after the position that ended the game.
    THistoryEntry more = entries.front();
    more.Before.QuietTurns = entries.back().After.QuietTurns;
    more.After.QuietTurns = more.Before.QuietTurns + 1;
    entries.push_back(more);
    EXPECT_FALSE(loaded.Load(e.History.StartPosition(), entries, entries.size(), field));
    EXPECT_EQ(loaded.Entries().size(), 8u) << "the history stays as it was";
}

TEST_F(Repetition, AChipAddedStartsTheCountAfresh)
{
    // The same chips in the same cells cannot come round over a clone: the count looks back only over jumps.
    e.Stop();
    SetCustomField(e, {"1#.#.#2", "#######", "1......"});
    e.StartGame();
    Round();
    EXPECT_EQ(e.History.Occurrences(), 2);
    ClickMove(e, 1, 3, 2, 3); // a clone
    EXPECT_EQ(e.History.Occurrences(), 1);
    int seen = 0;
    e.History.ForEachSameChipsPosition([&](const TGamePosition&) { ++seen; });
    EXPECT_EQ(seen, 1);
}

} // namespace
