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

struct TurnDriver : ::testing::Test {
    EngineGlobalsReset reset;
    RecordingHost host;
    TGkuvek e;
    EventLog log{e};
    TurnDriver() { e.SetHost(&host); }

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
    e.Click(5, 5); // another own chip
    EXPECT_EQ(e.State, StateAwaitTo);
    EXPECT_EQ(e.SelCol, 5);
    EXPECT_THAT(log.events, ElementsAre("Select(1,1)", "Deselect", "Select(1,1)", "Deselect", "Select(5,5)"));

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
    EXPECT_EQ(MatchesWon[1], 1);
    EXPECT_EQ(e.State, StateIdle);
    EXPECT_TRUE(e.Stopped);
}

TEST_F(TurnDriver, APlayerWithoutMovesPassesAndTheGameGoesOn)
{
    StartCustom({"2##...",
                 "###.1."},
                "h,h");
    log.Clear();
    Move(5, 2, 6, 2);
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
    const Case cases[] = {
        {{"1.###", "1###2", "###22"}, 1, 1, 2, 1, "No winner.", 0},           // full field, a tie
        {{"1.2", "111"}, 1, 1, 2, 1, "Red has won !!!", 1},                    // full field
        {{"12.", "...", "..."}, 1, 1, 1, 2, "Red killed everybody !", 1},     // wipe-out with cells left
        {{"1.###..###2", "###########"}, 1, 1, 2, 1, "Red has won !!!", 1},  // separate regions: nobody can move
    };
    for (const Case& c : cases) {
        std::uint16_t wins[MaxPlayers + 1];
        std::copy(std::begin(MatchesWon), std::end(MatchesWon), wins);
        if (c.winner)
            ++wins[c.winner];
        StartCustom(c.field, "h,h");
        log.Clear();
        Move(c.fromCol, c.fromRow, c.toCol, c.toRow);
        EXPECT_EQ(e.Status, c.status);
        EXPECT_EQ(log.Count("Winner(" + std::to_string(c.winner) + ")"), 1) << c.status;
        EXPECT_EQ(e.State, StateIdle);
        EXPECT_TRUE(e.Stopped);
        EXPECT_TRUE(std::equal(std::begin(wins), std::end(wins), std::begin(MatchesWon))) << c.status;
    }
}

TEST_F(TurnDriver, TheSmallestDefaultFieldIsADrawAtOnce)
{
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
    e.Delay = true;
    StartDefault(5, 5, "c1,h");
    ASSERT_EQ(log.moves.size(), 1u);
    EXPECT_EQ(log.moves[0].ByHuman, 0);
    EXPECT_EQ(e.State, StateShowingMove);
    EXPECT_EQ(e.Status, "My turn is :");
    EXPECT_EQ(e.Counts[1], 2); // announced, not carried out
    EXPECT_EQ(TraceDepth, 0);
    e.Click(3, 3);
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
    expected.insert(expected.end(), legal + 1, "Progress");
    expected.insert(expected.end(), {"Move(computer)", "Status", "BoardChanged", "Score", "Turn"});
    EXPECT_EQ(log.events, expected);
    EXPECT_THAT(log.statuses, ElementsAre("STARTING", "I'm thinking", "My turn is :"));
    EXPECT_EQ(e.ProgressTotal, legal);
    EXPECT_EQ(e.Current, 2);
}

TEST_F(TurnDriver, ComputersPlayAWholeGameInOneChain)
{
    StartDefault(5, 5, "c2,c1,n,c1");
    EXPECT_EQ(e.State, StateIdle);
    EXPECT_EQ(log.Count("Winner(0)") + log.Count("Winner(1)") + log.Count("Winner(2)") + log.Count("Winner(4)"), 1);
    EXPECT_GT(log.Count("Move(computer)"), 3);
    EXPECT_TRUE(e.TotalChips(e.Counts) == e.CellCount || e.LastSurvivor() != 0);
    EXPECT_EQ(TraceDepth, 0);
    EXPECT_EQ(e.Counts[3], 0);
}

TEST_F(TurnDriver, StoppingDuringADeepSearchMakesNoMove)
{
    // The host's stop, as "Stop game" does it, arrives while the computer reports its progress.
    host.onPump = [&] {
        if (log.Count("Progress") == 3 && !e.Stopped) {
            e.Stopped = true;
            e.State = StateIdle;
            AbortRequested = true;
            Raise(e.OnClear, &e);
        }
    };
    StartDefault(11, 9, "c5,c5,c5,c5");
    EXPECT_EQ(log.Count("Move(computer)"), 0);
    EXPECT_EQ(log.Count("Progress"), 3);
    EXPECT_EQ(e.State, StateIdle);
    EXPECT_EQ(TraceDepth, 0);
}

TEST_F(TurnDriver, AStopInsideTheSearchEndsItAtTheNextNode)
{
    // The stop arrives while the search itself lets the window in, between two root moves' progress steps.
    int progressAtLastPump = -1;
    std::uint64_t nodesAtStop = 0;
    host.onPump = [&] {
        const int progress = log.Count("Progress");
        if (progress >= 2 && progress == progressAtLastPump && !e.Stopped) {
            e.Stopped = true;
            e.State = StateIdle;
            AbortRequested = true;
            nodesAtStop = FastSearchNodes;
        }
        progressAtLastPump = progress;
    };
    StartCustom(BigSearchField(), "c5,c5");
    ASSERT_GT(nodesAtStop, 0u);
    EXPECT_LT(FastSearchNodes - nodesAtStop, 10u); // the nodes on the way back up, nothing more
    EXPECT_EQ(log.Count("Move(computer)"), 0);
    EXPECT_EQ(TraceDepth, 0);
}

TEST_F(TurnDriver, ClickWhileBusyIsRefused)
{
    bool clicked = false;
    host.onPump = [&] {
        if (!clicked && log.Count("Progress") == 2) {
            clicked = true;
            const std::uint8_t stateBefore = e.State;
            e.Click(1, 1);
            EXPECT_EQ(e.Status, "UDODISH CALL TO MAIN");
            EXPECT_EQ(e.State, stateBefore);
        }
    };
    StartDefault(5, 5, "c2,h");
    EXPECT_TRUE(clicked);
    EXPECT_EQ(log.Count("Move(computer)"), 1);
    EXPECT_EQ(e.State, StateAwaitFrom);
}

TEST_F(TurnDriver, TerminationEndsTheChain)
{
    host.onPump = [&] {
        if (log.Count("Move(computer)") == 2)
            host.terminated = true;
    };
    StartDefault(7, 7, "c1,c1");
    EXPECT_EQ(log.Count("Move(computer)"), 2);
    EXPECT_EQ(log.Count("Winner(1)") + log.Count("Winner(2)") + log.Count("Winner(0)"), 0);
}

TEST_F(TurnDriver, EnteringBeyondTheDepthLimitRequestsAnAbort)
{
    TraceDepth = TraceLimit - 1;
    e.EnterTrace("X");
    EXPECT_FALSE(AbortRequested);
    e.EnterTrace("Y");
    EXPECT_TRUE(AbortRequested);
    e.LeaveTrace();
    e.LeaveTrace();
    EXPECT_EQ(TraceDepth, TraceLimit - 1);
}

TEST_F(TurnDriver, AChainNearTheDepthLimitIsCutBeforeTheNextPlayerAndGoesOnFromAFreshChain)
{
    int deepest = 0;
    host.onPump = [&] { deepest = std::max(deepest, TraceDepth); };
    // As if a long chain of computer turns were already running.
    TraceDepth = TraceLimit - 10;
    StartDefault(7, 7, "c1,c1");
    EXPECT_TRUE(e.ChainCut);
    EXPECT_FALSE(AbortRequested);
    EXPECT_NE(e.State, StateIdle);
    EXPECT_FALSE(e.Stopped);
    EXPECT_EQ(TraceDepth, TraceLimit - 10);
    EXPECT_LE(deepest, TraceLimit);
    const int firstChain = log.Count("Move(computer)");
    EXPECT_GE(firstChain, 1);
    EXPECT_LE(firstChain, 4);
    EXPECT_EQ(log.Count("Winner(1)") + log.Count("Winner(2)") + log.Count("Winner(0)"), 0);

    // The host's next ticks: each fresh chain is cut again after a few turns, until the game ends.
    int chains = 1;
    while (e.ChainCut && chains < 1000) {
        TraceDepth = TraceLimit - 10;
        e.ContinueChain();
        ++chains;
        EXPECT_EQ(TraceDepth, TraceLimit - 10);
    }
    TraceDepth = 0;
    EXPECT_FALSE(e.ChainCut);
    EXPECT_GT(chains, 3);
    EXPECT_LE(deepest, TraceLimit);
    EXPECT_EQ(e.State, StateIdle);
    EXPECT_EQ(log.Count("Winner(1)") + log.Count("Winner(2)") + log.Count("Winner(0)"), 1);
    EXPECT_TRUE(e.TotalChips(e.Counts) == e.CellCount || e.LastSurvivor() != 0);
}

TEST_F(TurnDriver, ACutChainPlaysTheSameGameAsAnUncutOne)
{
    auto play = [&](int startDepth) {
        SeriesRandomSource series(42);
        SetRandomSource(&series);
        log.moves.clear();
        TraceDepth = startDepth;
        StartDefault(6, 5, "c2,c1l,c1");
        while (e.ChainCut) {
            TraceDepth = startDepth;
            e.ContinueChain();
        }
        TraceDepth = 0;
        SetRandomSource(nullptr);
        std::vector<std::array<int, 4>> moves;
        for (const TMoveRecord& m : log.moves)
            moves.push_back({m.FromCol, m.FromRow, m.ToCol, m.ToRow});
        return std::pair(moves, e.Status);
    };
    const auto whole = play(0);
    const auto cut = play(TraceLimit - 7);
    EXPECT_GT(whole.first.size(), 10u);
    EXPECT_EQ(cut, whole);
}

TEST_F(TurnDriver, AStopBeforeTheNextTickEndsACutChain)
{
    TraceDepth = TraceLimit - 10;
    StartDefault(7, 7, "c1,c1");
    TraceDepth = 0;
    ASSERT_TRUE(e.ChainCut);
    const int moves = log.Count("Move(computer)");
    // "Stop game" as the host does it.
    e.Stopped = true;
    e.State = StateIdle;
    AbortRequested = true;
    e.ContinueChain();
    EXPECT_FALSE(e.ChainCut);
    EXPECT_EQ(log.Count("Move(computer)"), moves);
    // A new game forgets a cut of the old one.
    TraceDepth = TraceLimit - 10;
    StartDefault(7, 7, "c1,c1");
    TraceDepth = 0;
    ASSERT_TRUE(e.ChainCut);
    StartDefault(2, 2, "c1,c1");
    EXPECT_FALSE(e.ChainCut);
}

TEST_F(TurnDriver, ClicksBeforeTheNextTickLeaveACutChainAsItWas)
{
    TraceDepth = TraceLimit - 10;
    StartDefault(7, 7, "c1,c1");
    TraceDepth = 0;
    ASSERT_TRUE(e.ChainCut);
    EXPECT_EQ(e.State, StateMoveDone);
    const TBoard owners = e.Owner;
    const TCounts counts = e.Counts;
    const int moves = log.Count("Move(computer)");
    // The last computer move was carried out already: no click may carry it out again.
    for (int c = 1; c <= 7; ++c)
        for (int r = 1; r <= 7; ++r)
            e.Click(c, r);
    EXPECT_EQ(e.Owner, owners);
    EXPECT_EQ(e.Counts, counts);
    EXPECT_EQ(log.Count("Move(computer)"), moves);
    EXPECT_TRUE(e.ChainCut);
    e.ContinueChain();
    EXPECT_GT(log.Count("Move(computer)"), moves);
}

TEST_F(TurnDriver, WithoutAHostACutChainGoesOnAtOnce)
{
    TGkuvek alone;
    EventLog aloneLog(alone);
    TraceDepth = TraceLimit - 10;
    alone.DefaultField = true;
    alone.FieldWidth = 6;
    alone.FieldHeight = 6;
    SetPlayers(alone, "c1,c1");
    alone.StartGame();
    EXPECT_EQ(TraceDepth, TraceLimit - 10);
    TraceDepth = 0;
    EXPECT_FALSE(alone.ChainCut);
    EXPECT_EQ(alone.State, StateIdle);
    EXPECT_EQ(aloneLog.Count("Winner(1)") + aloneLog.Count("Winner(2)") + aloneLog.Count("Winner(0)"), 1);
}

TEST_F(TurnDriver, ChipsThatOnlyJumpEndTheGameAfterTheStallLimit)
{
    // Holes keep the chips apart: no clone and no capture is ever possible, only jumps to and fro.
    StartCustom({"1#.#.#2",
                 "#######"},
                "c1,c1");
    int chains = 1;
    while (e.ChainCut && chains < 100) {
        e.ContinueChain();
        ++chains;
    }
    // Over a thousand turns pass the depth limit at least once on the way.
    EXPECT_GE(chains, 2);
    EXPECT_EQ(TraceDepth, 0);
    EXPECT_EQ(e.State, StateIdle);
    EXPECT_EQ(e.QuietTurns, StallTurns);
    const auto passes = std::count(log.statuses.begin(), log.statuses.end(), "NO MOVES");
    EXPECT_GT(log.Count("Move(computer)"), 1000);
    // A pass that ends the game shows no "NO MOVES", so the last turn may be missing from the count.
    EXPECT_GE(log.Count("Move(computer)") + passes, StallTurns - 1);
    EXPECT_LE(log.Count("Move(computer)") + passes, StallTurns);
    EXPECT_EQ(log.Count("Winner(0)"), 1);
    EXPECT_EQ(e.Status, "No winner.");
}

TEST_F(TurnDriver, UnbalancedLeaveRaisesDepthIsNeg)
{
    try {
        e.LeaveTrace();
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "DEPTH IS NEG");
    }
}

TEST_F(TurnDriver, UnboundEventsDoNothing)
{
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
    e.OnTurn = [&, text = std::string(64, 'x')](TGkuvek*) {
        e.OnTurn = nullptr;
        e.OnMove = nullptr;
        seen = text;
    };
    StartDefault(5, 5, "h,h");
    EXPECT_EQ(seen, std::string(64, 'x'));
    EXPECT_FALSE(e.OnTurn);
    Move(1, 1, 2, 2); // unbound events do nothing
    EXPECT_EQ(e.Counts[1], 3);
}

} // namespace
