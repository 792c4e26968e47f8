/*
 * Plays short games by simulated clicks and checks that undo, redo and resume bring back exact
 * positions along with the turn, the state and the win count. The tests on the shared fixture need
 * no loop: a move, and a computer's reply to it, is complete when the click returns, so positions
 * are compared straight away. The last test has a host that holds steps and results back, so an
 * undo can fall between the start of a search and the delivery of its result.
 */
#include "engine_fixture.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace {

// Member order matters: the host is built before the engine and destroyed after it, so the engine
// never outlives the host it was given, and the log is attached to an engine that already exists.
struct UndoDriver : ::testing::Test {
    EngineGlobalsReset reset;
    RecordingHost host;
    TGkuvek e;
    EventLog log{e};
    int historyEvents = 0;
    UndoDriver()
    {
        e.SetHost(&host);
        e.OnHistoryChanged = [this](TGkuvek*) { ++historyEvents; };
    }

    void StartDefault(int w, int h, const std::string& players, int level = 1)
    {
        e.DefaultField = true;
        e.FieldWidth = w;
        e.FieldHeight = h;
        SetPlayers(e, players);
        // Runs after SetPlayers, so one level applies to every slot whatever the player string
        // said.
        for (int p = 1; p <= MaxPlayers; ++p)
            e.Players[p].Level = static_cast<std::uint8_t>(level);
        e.StartGame();
    }
    void Move(int fromCol, int fromRow, int toCol, int toRow) { ClickMove(e, fromCol, fromRow, toCol, toRow); }
};

TEST_F(UndoDriver, TwoHumansOneMoveAtATimeBackAndForth)
{
    StartDefault(5, 5, "h,h");
    const TGamePosition start = e.PositionInPlay();
    EXPECT_FALSE(e.CanUndo());
    Move(1, 1, 2, 2); // Red clones
    const TGamePosition afterRed = e.PositionInPlay();
    // Two columns away makes this a jump, so (5,1) is left empty, while the one-step move before
    // it kept its chip at (1,1).
    Move(5, 1, 3, 1); // Blue jumps
    const TGamePosition afterBlue = e.PositionInPlay();
    ASSERT_EQ(e.Current, 1);
    ASSERT_TRUE(e.CanUndo());

    log.Clear();
    e.Undo();
    EXPECT_EQ(e.PositionInPlay(), afterRed);
    EXPECT_EQ(e.State, StateAwaitFrom);
    EXPECT_EQ(e.Current, 2);
    EXPECT_EQ(log.Count("FieldInit"), 0) << "no new game, nothing flies in";
    EXPECT_GE(log.Count("Turn"), 1);
    e.Undo();
    EXPECT_EQ(e.PositionInPlay(), start);
    EXPECT_FALSE(e.CanUndo());
    EXPECT_TRUE(e.CanRedo());
    e.Redo();
    EXPECT_EQ(e.PositionInPlay(), afterRed);
    e.Redo();
    EXPECT_EQ(e.PositionInPlay(), afterBlue);
    EXPECT_FALSE(e.CanRedo());
    EXPECT_EQ(e.State, StateAwaitFrom);

    // A new move after an undo drops what could be redone.
    e.Undo();
    // The cursor stands after Red's move, so this replaces Blue's jump: one entry kept plus one
    // new gives the two expected below, not three.
    Move(5, 1, 4, 2);
    EXPECT_FALSE(e.CanRedo());
    EXPECT_EQ(e.History.Entries().size(), 2u);
    EXPECT_GT(historyEvents, 0);
}

TEST_F(UndoDriver, AgainstAComputerUndoTakesBackItsReplyAndTheHumansMove)
{
    StartDefault(5, 5, "h,c");
    const TGamePosition start = e.PositionInPlay();
    Move(1, 1, 2, 2);
    ASSERT_EQ(e.State, StateAwaitFrom) << "the computer has answered";
    ASSERT_EQ(e.History.Entries().size(), 2u);
    const TGamePosition afterReply = e.PositionInPlay();
    // One call goes back two entries, since stopping after the first would leave the computer to
    // move and it would simply answer again.
    e.Undo();
    EXPECT_EQ(e.PositionInPlay(), start);
    EXPECT_EQ(e.Current, 1);
    EXPECT_EQ(e.State, StateAwaitFrom);
    e.Redo();
    EXPECT_EQ(e.PositionInPlay(), afterReply) << "both moves again, up to the human's turn";
    EXPECT_EQ(e.State, StateAwaitFrom);
}

TEST_F(UndoDriver, WithoutAHumanThereIsNothingToUndo)
{
    StartDefault(4, 4, "c,c");
    ASSERT_GT(e.History.Entries().size(), 0u);
    EXPECT_FALSE(e.CanUndo());
    const std::size_t moves = e.History.Entries().size();
    // Undo must be harmless even when CanUndo is false: the cursor stays behind the last move.
    e.Undo();
    EXPECT_EQ(e.History.Cursor(), moves);
}

TEST_F(UndoDriver, UndoAfterTheEndReopensTheGameAndTakesItsWinBack)
{
    // The only free cell is (2,1), so Red's single step into it fills the field and ends the game
    // in one move.
    SetCustomField(e, {"1.2", "111"});
    SetPlayers(e, "h,h");
    e.StartGame();
    Move(1, 1, 2, 1);
    ASSERT_EQ(e.State, StateIdle);
    ASSERT_EQ(e.MatchesWon[1], 1);
    ASSERT_EQ(e.EndedWith, 1);
    e.Undo();
    // The win was counted when the game ended, so undo has to subtract it, or the redo below would
    // make it 2.
    EXPECT_EQ(e.MatchesWon[1], 0);
    EXPECT_EQ(e.State, StateAwaitFrom);
    EXPECT_FALSE(e.Stopped);
    EXPECT_EQ(e.Owner(2, 1), 0);
    // Played to its end again, the win counts again.
    e.Redo();
    EXPECT_EQ(e.State, StateIdle);
    EXPECT_EQ(e.MatchesWon[1], 1);
}

TEST_F(UndoDriver, ResumeGoesOnFromTheHistorysPosition)
{
    StartDefault(5, 5, "h,h");
    Move(1, 1, 2, 2);
    Move(5, 1, 3, 1);
    const TGamePosition left = e.PositionInPlay();
    const TGameHistory history = e.History;
    TPlayerRec players[MaxPlayers + 1];
    std::copy(std::begin(e.Players), std::end(e.Players), std::begin(players));

    TGkuvek again;
    RecordingHost otherHost;
    again.SetHost(&otherHost);
    // The second engine gets only the field, the players and the history, so the position it shows
    // must be rebuilt from these.
    ASSERT_TRUE(again.Resume({5, 5, e.CellExists}, players, history));
    EXPECT_EQ(again.PositionInPlay(), left);
    EXPECT_EQ(again.State, StateAwaitFrom);
    EXPECT_TRUE(again.CanUndo());
    // Two moves have been played, so Red is to move, and (1,1) still holds a chip because the
    // first move was a clone.
    again.Click(1, 1);
    again.Click(1, 2);
    EXPECT_EQ(again.Owner(1, 2), 1) << "play goes on at once";
}

TEST_F(UndoDriver, ChangedSettingsLeaveTheHistoryAlone)
{
    StartDefault(5, 5, "h,h");
    Move(1, 1, 2, 2);
    ASSERT_TRUE(e.CanUndo());
    e.FieldWidth = 6;
    EXPECT_FALSE(e.CanUndo());
    // The width is put back first, so that the second refusal can come only from the changed
    // player.
    e.FieldWidth = 5;
    e.Players[2].Kind = KindComputer;
    EXPECT_FALSE(e.CanUndo());
}

} // namespace

namespace {

// The window's side as far as undo needs it: steps run when the test says, the computer's result waits in a
// queue the test empties, so that a search can be caught still running.
class QueueHost : public TTurnHost {
public:
    bool RunsSteps() const override { return true; }
    void ScheduleStep() override { ++steps; }
    void Post(std::function<void()> call) override
    {
        const std::lock_guard lock(mutex);
        results.push_back(std::move(call));
    }
    void ShowError(const std::string&) override {}
    void Steps(TGkuvek& e)
    {
        // A step may ask for another, which raises the count again, so the loop runs until no step
        // is left. Posted results are not run here.
        while (steps > 0) {
            --steps;
            e.RunStep();
        }
    }
    std::size_t Results()
    {
        const std::lock_guard lock(mutex);
        return results.size();
    }
    int steps = 0;
    std::mutex mutex;
    std::vector<std::function<void()>> results;
};

TEST(UndoDuringASearch, StopsTheSearchAndDropsItsLateResult)
{
    EngineGlobalsReset reset;
    QueueHost host;
    TGkuvek e;
    e.SetHost(&host);
    e.DefaultField = true;
    e.FieldWidth = 7;
    e.FieldHeight = 7;
    SetPlayers(e, "h,c5");
    e.StartGame();
    host.Steps(e);
    const TGamePosition start = e.PositionInPlay();
    ClickMove(e, 1, 1, 2, 2);
    host.Steps(e);
    ASSERT_TRUE(e.Thinking()) << "the computer's search has begun";
    // Waiting for the post makes the result certain to exist before the undo. The engine still
    // counts as thinking, because nobody has run the posted call.
    while (host.Results() == 0)
        std::this_thread::yield();
    ASSERT_TRUE(e.CanUndo());
    e.Undo();
    EXPECT_FALSE(e.Thinking());
    host.Steps(e);
    EXPECT_EQ(e.PositionInPlay(), start);
    EXPECT_EQ(e.State, StateAwaitFrom);
    // The result of the search undone comes too late: nothing moves.
    for (auto& late : host.results)
        late();
    host.Steps(e);
    EXPECT_EQ(e.PositionInPlay(), start);
    EXPECT_EQ(e.State, StateAwaitFrom);
    EXPECT_EQ(e.History.Cursor(), 0u);
}

} // namespace
