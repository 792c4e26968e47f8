#include "engine_fixture.h"
#include "expert_search.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>


namespace {

struct Expert : ::testing::Test {
    EngineGlobalsReset reset;
    RecordingHost host;
    TGkuvek e;
    EventLog log{e};
    Expert() { e.SetHost(&host); }

    // A position with Red to move for the expert, without starting a game.
    void Position(const std::vector<std::string>& rows, const std::string& players, int moveTimeMs, int threads)
    {
        SetCustomField(e, rows);
        SetPlayers(e, players);
        e.PlayerCount = MaxPlayers;
        e.InitField();
        e.Current = 1;
        e.CurLevel = ExpertLevel;
        e.CurLightened = false;
        e.Stopped = false;
        e.MoveTimeMs = moveTimeMs;
        e.SearchThreads = threads;
    }

    bool Legal(const TRootMove& m) const
    {
        return e.Owner(m.Col, m.Row) == e.Current && e.IsTarget(e.Owner, m.Col, m.Row, m.DX, m.DY);
    }
};

TEST_F(Expert, TakesTheMoveThatWipesTheOpponentOut)
{
    // Only a chip into (4,2) converts all three Blue chips; anything else lets Blue live on.
    for (const int threads : {1, 4}) {
        Position({"....2.", "..1.2.", "....2.", "......", "1....."}, "c6,c", 50, threads);
        const TRootChoice choice = e.ChooseMove(TGkuvek::SearchKind::Fast, false);
        ASSERT_EQ(choice.Count, 1) << threads;
        ASSERT_TRUE(Legal(choice.Moves[0]));
        TBoard board = e.Owner;
        TCounts counts = e.Counts;
        const TRootMove& m = choice.Moves[0];
        e.ApplyMove(m.Col, m.Row, m.DX, m.DY, board, counts);
        EXPECT_EQ(counts[2], 0) << threads << ": to " << m.Col + m.DX << "," << m.Row + m.DY;
    }
}

TEST_F(Expert, PlaysALegalMoveForEveryPlayerCount)
{
    std::mt19937 rng(6);
    for (int players = 2; players <= 4; ++players) {
        // The corners of a 7 x 7 field with a few random chips of every player between them.
        std::vector<std::string> rows(7, std::string(7, '.'));
        rows[0][0] = '1';
        rows[0][6] = '2';
        rows[6][6] = players >= 3 ? '3' : '1';
        rows[6][0] = players >= 4 ? '4' : '2';
        for (int k = 0; k < 12; ++k)
            rows[rng() % 7][rng() % 7] = static_cast<char>('1' + rng() % players);
        const std::string slots = players == 2 ? "c6,c" : players == 3 ? "c6,c,c" : "c6,c,c,c";
        Position(rows, slots, 30, 2);
        const TRootChoice choice = e.ChooseMove(TGkuvek::SearchKind::Fast, false);
        ASSERT_EQ(choice.Count, 1) << players;
        EXPECT_FALSE(choice.Aborted);
        EXPECT_TRUE(Legal(choice.Moves[0])) << players;
    }
}

TEST_F(Expert, WinsAGameAgainstLevelOneThroughTheTurnDriver)
{
    SetCustomField(e, {"1....", ".....", ".....", ".....", "....2"});
    SetPlayers(e, "c6,c1");
    e.MoveTimeMs = 10;
    e.SearchThreads = 2;
    e.StartGame();
    EXPECT_EQ(e.State, StateIdle);
    EXPECT_GT(e.Counts[1], e.Counts[2]);
    EXPECT_FALSE(log.moves.empty());
}

// The expert looks at the engine's stop on its own thread, and its helpers follow.
TEST_F(Expert, AStopEndsTheSearchWithoutAMove)
{
    for (const int threads : {1, 3}) {
        Position(BigSearchField(), "c6,c", 60000, threads);
        e.CancelSearch();
        const TRootChoice choice = e.ChooseMove(TGkuvek::SearchKind::Fast, false);
        EXPECT_TRUE(choice.Aborted) << threads;
        EXPECT_EQ(choice.Count, 0) << threads;
    }
}

// On one thread the budget is counted in nodes: the same position gives the same move every time. The
// clock's fuse only acts on a machine far slower than it is made for, which the sanitizer builds are.
TEST_F(Expert, OneThreadRepeatsItsMove)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the instrumented build is too slow for the node budget";
#else
    Position(BigSearchField(), "c6,c", 40, 1);
    const TRootChoice first = e.ChooseMove(TGkuvek::SearchKind::Fast, false);
    ASSERT_EQ(first.Count, 1);
    for (int run = 0; run < 3; ++run) {
        const TRootChoice again = e.ChooseMove(TGkuvek::SearchKind::Fast, false);
        ASSERT_EQ(again.Count, 1);
        EXPECT_EQ(again.Moves[0], first.Moves[0]) << run;
        EXPECT_EQ(again.Best, first.Best) << run;
    }
#endif
}

} // namespace
