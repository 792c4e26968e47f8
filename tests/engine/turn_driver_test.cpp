#include "engine_fixture.h"
#include "search_stats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>
#include <stdexcept>

using ::testing::ElementsAre;

namespace {

// The log is built from the engine, so it has to be declared after it. Tests that replace a
// handler of the engine bypass the log for that event unless they call the old handler themselves.
struct TurnDriver : ::testing::Test {
    EngineGlobalsReset reset;
    RecordingHost host;
    TGkuvek e;
    EventLog log{e};
    TurnDriver() { e.SetHost(&host); }

    // Returns with the game waiting for a human, showing a delayed move, or already finished when
    // only computers play.
    void StartDefault(int w, int h, const std::string& players)
    {
        e.DefaultField = true;
        e.FieldWidth = w;
        e.FieldHeight = h;
        SetPlayers(e, players);
        e.StartGame();
    }
    void StartCustom(const std::vector<std::string>& rows, const std::string& players)
    {
        SetCustomField(e, rows);
        SetPlayers(e, players);
        e.StartGame();
    }
    // Needs a game waiting for a source chip, and a chip of the current player with at least one
    // target. Otherwise the first click selects nothing and the second is taken as another try at
    // selecting.
    void Move(int fromCol, int fromRow, int toCol, int toRow)
    {
        e.Click(fromCol, fromRow);
        e.Click(toCol, toRow);
    }
};

TEST_F(TurnDriver, SelectDeselectAndReselect)
{
    StartDefault(5, 5, "h,h");
    ASSERT_EQ(e.State, StateAwaitFrom);
    ASSERT_EQ(e.Current, 1);
    log.Clear();
    e.Click(5, 1); // an enemy chip
    e.Click(3, 3); // an empty cell
    EXPECT_EQ(e.State, StateAwaitFrom);
    EXPECT_TRUE(log.events.empty());

    e.Click(1, 1);
    EXPECT_EQ(e.State, StateAwaitTo);
    e.Click(1, 1); // the same chip again
    EXPECT_EQ(e.State, StateAwaitFrom);
    e.Click(1, 1);
    // Clicking another own chip moves the selection in one click, and the old chip is deselected
    // before the new one is selected.
    e.Click(5, 5); // another own chip
    EXPECT_EQ(e.State, StateAwaitTo);
    EXPECT_EQ(e.SelCol, 5);
    EXPECT_THAT(log.events, ElementsAre("Select(1,1)", "Deselect", "Select(1,1)", "Deselect", "Select(5,5)"));

    // Clicks that are neither a target nor an own chip leave the selection as it is and raise
    // nothing.
    log.Clear();
    e.Click(2, 2); // three steps from (5,5)
    e.Click(5, 1); // an enemy chip
    e.Click(6, 1); // outside the field
    EXPECT_EQ(e.State, StateAwaitTo);
    EXPECT_EQ(e.SelCol, 5);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(TurnDriver, AChipWithoutTargetsIsNotSelected)
{
    // Every cell within two steps of (1,1) is a hole. The second chip at (4,4) can move, so the
    // turn stays with player 1 instead of being passed.
    StartCustom({"1##..",
                 "###..",
                 "###..",
                 "...1.",
                 "....2"},
                "h,h");
    log.Clear();
    e.Click(1, 1);
    EXPECT_EQ(e.State, StateAwaitFrom);
    EXPECT_TRUE(log.events.empty());
    // The click is still remembered in SelCol and SelRow, so these alone do not prove that a chip
    // is selected; State does.
    EXPECT_EQ(e.SelCol, 1);
    EXPECT_EQ(e.SelRow, 1);
}

TEST_F(TurnDriver, CloneAndJumpByClicks)
{
    StartDefault(5, 5, "h,h");
    Move(1, 1, 2, 2); // clone
    EXPECT_EQ(e.Counts[1], 3);
    EXPECT_EQ(e.Current, 2);
    ASSERT_EQ(log.moves.size(), 1u);
    EXPECT_EQ(log.moves[0].ByHuman, 1);
    EXPECT_EQ(log.moves[0].Engine, &e);
    EXPECT_EQ(log.moves[0].ToCol, 2);
    Move(1, 5, 1, 3); // jump next to (2,2), which turns Blue
    EXPECT_EQ(e.Owner(1, 5), 0);
    EXPECT_EQ(e.Owner(2, 2), 2);
    // Player 1 drops from 3 to 2 by losing (2,2). Player 2 keeps two chips through the jump and
    // gains that one, which makes 3.
    EXPECT_EQ(e.Counts[1], 2);
    EXPECT_EQ(e.Counts[2], 3);
    EXPECT_EQ(e.State, StateAwaitFrom);
    EXPECT_EQ(e.Current, 1);
}

TEST_F(TurnDriver, EventsOfAScriptedGameInOrder)
{
    StartCustom({"1.",
                 "22"},
                "h,h");
    EXPECT_THAT(log.events, ElementsAre("Break", "Clear", "FieldInit", "Score", "Turn"));
    log.Clear();
    Move(1, 1, 2, 1); // fills the last cell and turns both Blue chips
    EXPECT_THAT(log.events, ElementsAre("Select(1,1)", "Move(human)", "Score", "Status", "Winner(1)", "Score"));
    EXPECT_EQ(e.Status, "Red has won !!!");
    EXPECT_EQ(e.MatchesWon[1], 1);
    EXPECT_EQ(e.State, StateIdle);
    EXPECT_TRUE(e.Stopped);
}

TEST_F(TurnDriver, APlayerWithoutMovesPassesAndTheGameGoesOn)
{
    // The chip at (1,1) has only holes within two steps, so player 2 can never move.
    StartCustom({"2##...",
                 "###.1."},
                "h,h");
    log.Clear();
    Move(5, 2, 6, 2);
    // There is one Turn event, raised after the pass for player 1 again; the passed turn raises
    // none of its own.
    EXPECT_THAT(log.events, ElementsAre("Select(5,2)", "Move(human)", "Score", "BoardChanged", "Score", "Status",
                                        "Turn"));
    EXPECT_EQ(log.statuses.back(), "NO MOVES");
    EXPECT_EQ(e.Current, 1);
    EXPECT_EQ(e.State, StateAwaitFrom);
}

TEST_F(TurnDriver, TheEndingsOfAGame)
{
    struct Case {
        std::vector<std::string> field;
        int fromCol, fromRow, toCol, toRow;
        const char* status;
        int winner;
    };
    // The first case ends 3 to 3. In the second the last enemy turns as the field fills up, and
    // the full field decides the text, not the wipe-out. In the last, player 1 leads 2 to 1 with
    // cells 6 and 7 still empty, but they lie four steps from the chip at column 2 and four from
    // the one at column 11.
    const Case cases[] = {
        {{"1.###", "1###2", "###22"}, 1, 1, 2, 1, "No winner.", 0},           // full field, a tie
        {{"1.2", "111"}, 1, 1, 2, 1, "Red has won !!!", 1},                    // full field
        {{"12.", "...", "..."}, 1, 1, 1, 2, "Red killed everybody !", 1},     // wipe-out with cells left
        {{"1.###..###2", "###########"}, 1, 1, 2, 1, "Red has won !!!", 1},  // separate regions: nobody can move
    };
    for (const Case& c : cases) {
        // MatchesWon runs on from case to case, so the expected tally starts from its current
        // values. Comparing the whole array also shows that a tie adds no win to anybody.
        std::uint16_t wins[MaxPlayers + 1];
        std::copy(std::begin(e.MatchesWon), std::end(e.MatchesWon), wins);
        if (c.winner)
            ++wins[c.winner];
        StartCustom(c.field, "h,h");
        log.Clear();
        Move(c.fromCol, c.fromRow, c.toCol, c.toRow);
        EXPECT_EQ(e.Status, c.status);
        EXPECT_EQ(log.Count("Winner(" + std::to_string(c.winner) + ")"), 1) << c.status;
        EXPECT_EQ(e.State, StateIdle);
        EXPECT_TRUE(e.Stopped);
        EXPECT_TRUE(std::equal(std::begin(wins), std::end(wins), std::begin(e.MatchesWon))) << c.status;
    }
}

TEST_F(TurnDriver, TheSmallestDefaultFieldIsADrawAtOnce)
{
    // The four corners are all the cells there are, so the field is full, 2 to 2, before the first
    // turn.
    StartDefault(2, 2, "h,h");
    EXPECT_EQ(e.TotalChips(e.Counts), 4);
    EXPECT_EQ(log.Count("Winner(0)"), 1);
    EXPECT_EQ(e.Status, "No winner."); // the pass that found the full field does not hide the result
    EXPECT_EQ(e.State, StateIdle);
}

TEST_F(TurnDriver, ClicksAfterTheEndAreIgnored)
{
    StartCustom({"1.", "22"}, "h,h");
    Move(1, 1, 2, 1);
    log.Clear();
    e.Click(1, 1);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(TurnDriver, TheTwoRefusals)
{
    struct Case {
        bool defaultField;
        const char* players;
        const char* message;
    };
    const Case cases[] = {{true, "h", "Должно быть не менее 2 игроков."},
                          {false, "h,h", "Кто-нибудь должен иметь фишки"},
                          {false, "n,n,n,n", "Должно быть не менее 2 игроков."}}; // nobody could take a turn
    // A refused start still raises Clear, but it stops before the field is set up and no turn
    // begins.
    for (const Case& c : cases) {
        host.errors.clear();
        log.Clear();
        if (c.defaultField)
            StartDefault(5, 5, c.players);
        else
            StartCustom({"...", std::string(c.players) == "h,h" ? "..." : ".12"}, c.players);
        EXPECT_THAT(host.errors, ElementsAre(c.message));
        EXPECT_TRUE(e.Stopped);
        EXPECT_EQ(e.State, StateIdle);
        EXPECT_EQ(log.Count("FieldInit"), 0);
        EXPECT_EQ(log.Count("Clear"), 1);
        EXPECT_EQ(log.Count("Turn"), 0);
    }
    // The next game starts at once.
    StartDefault(5, 5, "h,h");
    EXPECT_EQ(e.State, StateAwaitFrom);
}

TEST_F(TurnDriver, DelayShowsTheComputersMoveUntilAClick)
{
    // With Delay on, the computer's move is announced through the move event and then held until a
    // click. The engine has returned by then, hence the trace depth of 0.
    e.Delay = true;
    StartDefault(5, 5, "c1,h");
    ASSERT_EQ(log.moves.size(), 1u);
    EXPECT_EQ(log.moves[0].ByHuman, 0);
    EXPECT_EQ(e.State, StateShowingMove);
    EXPECT_EQ(e.Status, "My turn is :");
    EXPECT_EQ(e.Counts[1], 2); // announced, not carried out
    EXPECT_EQ(e.TraceDepth, 0);
    // Any cell will do, as this click only releases the move.
    e.Click(3, 3);
    // A jump from the corner cannot reach an enemy here and would leave 2 chips, so the computer
    // clones and has 3.
    EXPECT_GE(e.Counts[1], 3);
    EXPECT_EQ(e.Owner(log.moves[0].ToCol, log.moves[0].ToRow), 1);
    EXPECT_EQ(e.Current, 2);
    EXPECT_EQ(e.State, StateAwaitFrom);
}

TEST_F(TurnDriver, EventsOfAComputersTurnInOrder)
{
    StartCustom({"1....",
                 ".....",
                 ".....",
                 ".....",
                 "....2"},
                "c1,h");
    const int legal = 8; // three clones and five jumps from the corner
    std::vector<std::string> expected{"Break", "Clear", "FieldInit", "Score", "Turn", "Status"};
    // The eight moves give nine Progress events, one more than ProgressTotal.
    expected.insert(expected.end(), legal + 1, "Progress");
    expected.insert(expected.end(), {"Move(computer)", "Status", "BoardChanged", "Score", "Turn"});
    EXPECT_EQ(log.events, expected);
    EXPECT_THAT(log.statuses, ElementsAre("STARTING", "I'm thinking", "My turn is :"));
    EXPECT_EQ(e.ProgressTotal, legal);
    EXPECT_EQ(e.Current, 2);
}

TEST_F(TurnDriver, ComputersPlayAWholeGameInOneChain)
{
    // A fixed series: a game drawn from the clock may also end by a position come round the third time.
    const SeededGames seeded(1);
    StartDefault(5, 5, "c2,c1,n,c1");
    EXPECT_EQ(e.State, StateIdle);
    EXPECT_EQ(log.Count("Winner(0)") + log.Count("Winner(1)") + log.Count("Winner(2)") + log.Count("Winner(4)"), 1);
    EXPECT_GT(log.Count("Move(computer)"), 3);
    EXPECT_TRUE(e.TotalChips(e.Counts) == e.CellCount || e.LastSurvivor() != 0);
    EXPECT_EQ(e.TraceDepth, 0);
    EXPECT_EQ(e.Counts[3], 0);
}

// Nothing nests any more: a stop that comes during a search comes from a handler the search raises
// (here its progress), or from another thread (turn_steps_test.cpp).
TEST_F(TurnDriver, StoppingDuringADeepSearchMakesNoMove)
{
    // The old handler is kept and called first, so that the count below already includes the event
    // being handled.
    const TEngineEvent logged = e.OnProgress;
    e.OnProgress = [&](TGkuvek* sender) {
        logged(sender);
        if (log.Count("Progress") == 3 && !e.Stopped) {
            e.Stop();
            Raise(e.OnClear, &e);
        }
    };
    StartDefault(11, 9, "c5,c5,c5,c5");
    EXPECT_EQ(log.Count("Move(computer)"), 0);
    // The count stays at 3 because the search gives up after the stop without reporting again, and
    // the unfinished search yields no move.
    EXPECT_EQ(log.Count("Progress"), 3);
    EXPECT_EQ(e.State, StateIdle);
    EXPECT_EQ(e.TraceDepth, 0);
    EXPECT_FALSE(e.StepPending());
}

TEST_F(TurnDriver, ClickWhileBusyIsRefused)
{
    // A click from inside an engine operation (here a handler of the search's progress).
    bool clicked = false;
    const TEngineEvent logged = e.OnProgress;
    e.OnProgress = [&](TGkuvek* sender) {
        logged(sender);
        if (!clicked && log.Count("Progress") == 2) {
            clicked = true;
            const std::uint8_t stateBefore = e.State;
            e.Click(1, 1);
            // The refusal shows only in the status. The state is untouched and the search carries
            // on to its one move.
            EXPECT_EQ(e.Status, "UDODISH CALL TO MAIN");
            EXPECT_EQ(e.State, stateBefore);
        }
    };
    StartDefault(5, 5, "c2,h");
    EXPECT_TRUE(clicked);
    EXPECT_EQ(log.Count("Move(computer)"), 1);
    EXPECT_EQ(e.State, StateAwaitFrom);
}

TEST_F(TurnDriver, AStopFromAHandlerEndsTheGamesSteps)
{
    // This replaces the log's own handler, so it has to record the move itself. The record belongs
    // to the handler and dies with it, which is why a copy is stored.
    e.OnMove = [&](std::unique_ptr<TMoveRecord> move) {
        log.events.push_back("Move(computer)");
        log.moves.push_back(*move);
        if (log.Count("Move(computer)") == 2)
            e.Stop();
    };
    StartDefault(7, 7, "c1,c1");
    EXPECT_EQ(log.Count("Move(computer)"), 2);
    EXPECT_EQ(log.Count("Winner(1)") + log.Count("Winner(2)") + log.Count("Winner(0)"), 0);
    // Stopping must also drop the step that would have started the next turn, or the game would go
    // on by itself.
    EXPECT_FALSE(e.StepPending());
    EXPECT_EQ(e.State, StateIdle);
}

TEST_F(TurnDriver, EnteringBeyondTheDepthLimitRequestsAnAbort)
{
    // The first entry reaches TraceLimit exactly and is still allowed; the second goes one beyond
    // and asks for the abort. Both count towards the depth, so each needs its own LeaveTrace.
    e.TraceDepth = TraceLimit - 1;
    e.EnterTrace("X");
    EXPECT_FALSE(e.AbortRequested);
    e.EnterTrace("Y");
    EXPECT_TRUE(e.AbortRequested);
    e.LeaveTrace();
    e.LeaveTrace();
    EXPECT_EQ(e.TraceDepth, TraceLimit - 1);
    e.TraceDepth = 0;
}

TEST_F(TurnDriver, ATurnGoesNoDeeperThanItsStep)
{
    // Every turn of a computers' game starts at the same depth: the steps follow one another in a
    // loop instead of calling one another.
    std::vector<int> depths;
    const TEngineEvent logged = e.OnTurn;
    e.OnTurn = [&](TGkuvek* sender) {
        logged(sender);
        depths.push_back(e.TraceDepth);
    };
    // Holes keep the chips apart: they jump about until the stall rule ends the game.
    const SeededGames seeded(1);
    StartCustom(JumpOnlyField(), "c1,c1");
    ASSERT_GT(depths.size(), 1000u);
    EXPECT_EQ(*std::max_element(depths.begin(), depths.end()), 1);
    EXPECT_EQ(e.State, StateIdle);
}

TEST_F(TurnDriver, ChipsThatOnlyJumpEndTheGameAfterTheStallLimit)
{
    // Holes keep the chips apart: no clone and no capture is ever possible, only jumps, and no position comes
    // round the third time before the stall rule ends the game.
    const SeededGames seeded(1);
    StartCustom(JumpOnlyField(), "c1,c1");
    EXPECT_EQ(e.TraceDepth, 0);
    EXPECT_EQ(e.State, StateIdle);
    EXPECT_EQ(e.QuietTurns, StallTurns);
    const auto passes = std::count(log.statuses.begin(), log.statuses.end(), "NO MOVES");
    EXPECT_GT(log.Count("Move(computer)"), 1000);
    // A pass that ends the game shows no "NO MOVES", so the last turn may be missing from the count.
    EXPECT_GE(log.Count("Move(computer)") + passes, StallTurns - 1);
    EXPECT_LE(log.Count("Move(computer)") + passes, StallTurns);
    EXPECT_EQ(log.Count("Winner(0)"), 1);
    EXPECT_EQ(e.Status, "No winner.");
    EXPECT_EQ(e.EndedBy, TGameEnd::Stall);
}

TEST_F(TurnDriver, UnbalancedLeaveRaisesDepthIsNeg)
{
    // The depth is 0 at this point, so a leave without an enter would make it negative.
    try {
        e.LeaveTrace();
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "DEPTH IS NEG");
    }
}

TEST_F(TurnDriver, UnboundEventsDoNothing)
{
    // A fixed series: a game drawn from the clock may also end by a position come round the third time.
    const SeededGames seeded(1);
    TGkuvek bare;
    bare.SetHost(&host);
    bare.DefaultField = true;
    bare.FieldWidth = 5;
    bare.FieldHeight = 5;
    SetPlayers(bare, "c2,c2");
    bare.StartGame();
    EXPECT_EQ(bare.State, StateIdle);
    EXPECT_TRUE(bare.Stopped);
    EXPECT_TRUE(bare.TotalChips(bare.Counts) == bare.CellCount || bare.LastSurvivor() != 0);
}

TEST_F(TurnDriver, HandEditedSizesAndLevelsAreClamped)
{
    StartDefault(14, 0, "c9,h");
    // Width 14 comes down to MaxColumns, height 0 goes up to 2 and level 9 comes down to 5.
    // CurLevel still holds the computer's level although the human is now to move.
    EXPECT_EQ(e.FieldWidth, MaxColumns);
    EXPECT_EQ(e.FieldHeight, 2);
    EXPECT_EQ(e.CurLevel, 5);
    EXPECT_EQ(e.State, StateAwaitFrom);
}

} // namespace

namespace {

TEST_F(TurnDriver, AHandlerMayRebindTheEventsWhileItRuns)
{
    // A tab change inside a handler's message processing rebinds every event; the running handler's
    // state (here, the captured text) must live until it returns.
    std::string seen;
    // The text is captured by value and is too long for the usual small-string buffer, so it lives
    // on the heap and goes when the handler object is destroyed.
    e.OnTurn = [&, text = std::string(64, 'x')](TGkuvek*) {
        e.OnTurn = nullptr;
        e.OnMove = nullptr;
        // Read after OnTurn was cleared: this works only if the engine keeps the running handler
        // alive by itself until the call is over.
        seen = text;
    };
    StartDefault(5, 5, "h,h");
    EXPECT_EQ(seen, std::string(64, 'x'));
    EXPECT_FALSE(e.OnTurn);
    Move(1, 1, 2, 2); // unbound events do nothing
    EXPECT_EQ(e.Counts[1], 3);
}

} // namespace
