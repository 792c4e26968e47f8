#include "engine_fixture.h"
#include "search_stats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using ::testing::Contains;
using ::testing::ElementsAreArray;

namespace {

struct ComputerPlayer : ::testing::Test {
    EngineGlobalsReset reset;
    RecordingHost host;
    TGkuvek e;
    EventLog log{e};
    ComputerPlayer() { e.SetHost(&host); }

    // A position with Red to move at the given level, without starting a game.
    void Position(const std::vector<std::string>& rows, const std::string& players, int level)
    {
        SetCustomField(e, rows);
        SetPlayers(e, players);
        e.PlayerCount = MaxPlayers;
        e.InitField();
        e.Current = 1;
        e.CurLevel = level;
        e.CurLightened = false;
        e.Stopped = false;
    }
};

TEST_F(ComputerPlayer, LevelOneAlwaysTakesTheCloneThatConvertsThree)
{
    // (3,2) touches all three Blue chips; every other move touches at most two.
    const std::vector<std::string> field{"...2.",
                                         ".1.2.",
                                         "...2.",
                                         ".....",
                                         "....."};
    std::set<std::pair<int, int>> targets;
    for (int game = 0; game < 8; ++game) {
        log.moves.clear();
        SetCustomField(e, field);
        SetPlayers(e, "c1,h");
        e.StartGame();
        ASSERT_EQ(log.moves.size(), 1u);
        targets.insert({log.moves[0].ToCol, log.moves[0].ToRow});
    }
    EXPECT_EQ(targets, (std::set<std::pair<int, int>>{{3, 2}}));
    EXPECT_EQ(e.Counts[1], 5);
}

TEST_F(ComputerPlayer, CandidatesAreTheBestMovesFromTheFirstBestOn)
{
    // Level 2 on an opening has many ties; the list must hold exactly the moves of the best value,
    // in generation order, and none that was only best before a better one turned up.
    for (const int level : {1, 2}) {
        Position({"1....", ".....", ".....", ".....", "....2"}, "c,h", level);
        const TRootChoice choice = e.ChooseMove(TGkuvek::SearchKind::Fast, false);
        std::vector<TRootMove> best;
        std::int32_t bestValue = NothingEvaluated;
        TBoard marks = e.CellExists;
        for (int c = 1; c <= e.FieldWidth; ++c)
            for (int r = 1; r <= e.FieldHeight; ++r)
                for (int dx = -2; dx <= 2; ++dx)
                    for (int dy = -2; dy <= 2; ++dy) {
                        if (e.Owner(c, r) != 1 || !e.IsTarget(e.Owner, c, r, dx, dy))
                            continue;
                        if (IsClone(dx, dy) && !std::exchange(marks(c + dx, r + dy), 0))
                            continue;
                        TBoard child = e.Owner;
                        TCounts counts = e.Counts;
                        e.ApplyMove(c, r, dx, dy, child, counts);
                        const std::int32_t v = e.Search(child, 1, 2, 1, counts);
                        if (v > bestValue) {
                            bestValue = v;
                            best.clear();
                        }
                        if (v == bestValue && best.size() < MaxExtraCandidates + 1)
                            best.push_back(TRootMove{c, r, dx, dy});
                    }
        EXPECT_EQ(choice.Best, bestValue) << "level " << level;
        EXPECT_THAT(std::vector<TRootMove>(choice.Moves, choice.Moves + choice.Count), ElementsAreArray(best))
            << "level " << level;
        EXPECT_GT(choice.Count, 1) << "the position should have ties at level " << level;
    }
}

TEST_F(ComputerPlayer, TheDrawPicksAmongTheCandidates)
{
    // Red's three clones from the corner are worth the same; the draw below 3 picks one of them.
    const TRootMove expected[] = {{1, 1, 0, 1}, {1, 1, 1, 0}, {1, 1, 1, 1}};
    for (int pick = 0; pick < 3; ++pick) {
        const ScriptedRandom draws(ScriptedRandom::Mode::Script, {static_cast<std::uint32_t>(pick)});
        log.moves.clear();
        SetCustomField(e, {"1....", ".....", ".....", ".....", "....2"});
        SetPlayers(e, "c1,h");
        e.StartGame();
        ASSERT_EQ(log.moves.size(), 1u);
        // The shared scripted source writes the game start's reseed down too.
        EXPECT_THAT(draws.ranges, ElementsAreArray({ScriptedRandom::Reseeded, 3u}));
        const TMoveRecord& m = log.moves[0];
        EXPECT_EQ((TRootMove{m.FromCol, m.FromRow, m.ToCol - m.FromCol, m.ToRow - m.FromRow}), expected[pick]);
    }
}

TEST_F(ComputerPlayer, ProgressCountsEveryLegalMoveWithDuplicateClones)
{
    // Two chips side by side reach the cells between them by clones from both.
    SetCustomField(e, {"11...", ".....", "....2"});
    SetPlayers(e, "c2,h");
    int legal = 0;
    e.Owner = e.StartOwners;
    for (int c = 1; c <= 5; ++c)
        for (int r = 1; r <= 3; ++r)
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy)
                    legal += e.Owner(c, r) == 1 && e.IsTarget(e.Owner, c, r, dx, dy);
    std::vector<int> positions;
    e.OnProgress = [&](TGkuvek* engine) {
        if (positions.empty() || engine->Current == 1)
            positions.push_back(engine->ProgressPos);
    };
    e.StartGame();
    EXPECT_EQ(legal, 7 + 10); // two of them clone into cells that both chips reach
    ASSERT_EQ(static_cast<int>(positions.size()), legal + 1);
    for (int i = 0; i <= legal; ++i)
        EXPECT_EQ(positions[i], i);
    EXPECT_EQ(e.ProgressTotal, legal);
}

TEST_F(ComputerPlayer, ThinningDrawsBeforeTheCloneRuleAndGrowsWithEverySearchedMove)
{
    // Red's 14 moves from (1,1) and (1,2) include two clones into targets already reached by a clone.
    Position({"1...", "1...", "...2"}, "c,h", 2);
    struct Case {
        bool lightened;
        std::vector<std::uint32_t> ranges;
    };
    const Case cases[] = {
        {true, {10000, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9, 10, 11, 12}},
        {false, {10000, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        const ScriptedRandom draws(ScriptedRandom::Mode::Lowest);
        e.CurLightened = c.lightened;
        e.Search(e.Owner, 1, 1, 1, e.Counts);
        EXPECT_THAT(draws.ranges, ElementsAreArray(c.ranges)) << (c.lightened ? "lightened" : "plain");
    }
}

TEST_F(ComputerPlayer, LightenedSkipsMovesOnceTheRangePassesFifteen)
{
    // With the highest draws, a lightened node searches its first 16 - depth moves and no more.
    Position({".......",
              ".1.....",
              "....1..",
              "......2"},
             "c,h", 2);
    e.CurLightened = true;
    int searched = 0;
    const ScriptedRandom draws(ScriptedRandom::Mode::Highest);
    e.Search(e.Owner, 1, 1, 1, e.Counts);
    for (std::size_t i = 1; i < draws.ranges.size(); ++i)
        searched += draws.ranges[i] - 1 < 15;
    EXPECT_EQ(searched, 15);
    EXPECT_EQ(draws.ranges.size(), 1u + 15u + 18u);
}

// The searches no longer let the window in; they look at the stop instead: the plain one where the
// rules let the window in, at random, the fast one at every node.
TEST_F(ComputerPlayer, AStopEndsThePlainSearchAtItsRandomLook)
{
    Position({"1....", ".....", "....2"}, "c,h", 3);
    e.CancelSearch();
    const ScriptedRandom draws(ScriptedRandom::Mode::Script, {5359});
    EXPECT_EQ(e.Search(e.Owner, 1, 1, 1, e.Counts), 0);
    EXPECT_TRUE(e.AbortRequested);
    EXPECT_THAT(log.statuses, Contains("TSTC MODIFIED TFLAG TO TRUE"));
    EXPECT_EQ(log.Count("Break"), 1);
}

TEST_F(ComputerPlayer, AStopEndsTheFastSearchAtItsFirstNode)
{
    Position(BigSearchField(), "c,c", 5);
    e.CancelSearch();
    const std::uint64_t before = FastSearchNodes;
    const TRootChoice choice = e.ChooseMove(TGkuvek::SearchKind::Fast, false);
    EXPECT_TRUE(choice.Aborted);
    EXPECT_EQ(choice.Count, 0);
    // The first root move's first node of each ordering level, nothing below it.
    EXPECT_LE(FastSearchNodes - before, 3u);
    EXPECT_FALSE(e.AbortRequested);
}

TEST_F(ComputerPlayer, AComputerOnSeparateRegionsFinishesTheGame)
{
    SetCustomField(e, {"1.###..###2", "###########"});
    SetPlayers(e, "c3,c3");
    e.StartGame();
    EXPECT_EQ(e.Status, "Red has won !!!");
    EXPECT_EQ(e.State, StateIdle);
}

} // namespace
