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

// On one thread the budget is counted in nodes: the same position gives the same move (and pie) every time. The
// clock's fuse only acts on a machine far slower than it is made for, which the sanitizer builds are.
TEST_F(Expert, OneThreadRepeatsItsMove)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the instrumented build is too slow for the node budget";
#else
    Position(BigSearchField(), "c6,c", 40, 1);
    // The pie moves with the nodes too, so it steps alike.
    std::vector<int> progress;
    e.OnProgress = [&](TGkuvek* engine) { progress.push_back(engine->ProgressPos); };
    const TRootChoice first = e.ChooseMove(TGkuvek::SearchKind::Fast, true);
    ASSERT_EQ(first.Count, 1);
    const std::vector<int> firstProgress = progress;
    ASSERT_GT(firstProgress.size(), 2u);
    for (int run = 0; run < 3; ++run) {
        progress.clear();
        const TRootChoice again = e.ChooseMove(TGkuvek::SearchKind::Fast, true);
        ASSERT_EQ(again.Count, 1);
        EXPECT_EQ(again.Moves[0], first.Moves[0]) << run;
        EXPECT_EQ(again.Best, first.Best) << run;
        EXPECT_EQ(progress, firstProgress) << run;
    }
#endif
}

// The pie follows the budget spent: it starts empty, never goes back, and is full only with the move.
TEST_F(Expert, ProgressRisesWithTheBudgetAndIsFullOnlyWithTheMove)
{
    for (const int threads : {1, 3}) {
        Position(BigSearchField(), "c6,c", 300, threads);
        int total = 0;
        e.ForEachMove(e.Owner, 1, [&](int, int, int, int) { return ++total > 0; });
        ASSERT_GT(total, 2);
        std::vector<int> positions;
        e.OnProgress = [&](TGkuvek* engine) {
            EXPECT_EQ(engine->ProgressTotal, total);
            positions.push_back(engine->ProgressPos);
        };
        const TRootChoice choice = e.ChooseMove(TGkuvek::SearchKind::Fast, true);
        ASSERT_EQ(choice.Count, 1) << threads;
        ASSERT_GE(positions.size(), 3u) << threads << ": the pie only jumped";
        EXPECT_EQ(positions.front(), 0) << threads;
        EXPECT_EQ(positions.back(), total) << threads;
        for (std::size_t i = 1; i < positions.size(); ++i) {
            EXPECT_GT(positions[i], positions[i - 1]) << threads << " at " << i;
            if (i + 1 < positions.size()) {
                EXPECT_LT(positions[i], total) << threads << " at " << i;
            }
        }
    }
}

// A stopped search leaves the pie short of full.
TEST_F(Expert, AStoppedSearchNeverFillsThePie)
{
    Position(BigSearchField(), "c6,c", 60000, 2);
    int reports = 0;
    e.OnProgress = [&](TGkuvek* engine) {
        EXPECT_LT(engine->ProgressPos, engine->ProgressTotal);
        // Stopped once the pie has moved on from empty.
        if (engine->ProgressPos > 0 && ++reports == 1)
            engine->CancelSearch();
    };
    e.MoveTimeMs = 2000;
    const TRootChoice choice = e.ChooseMove(TGkuvek::SearchKind::Fast, true);
    EXPECT_TRUE(choice.Aborted);
    EXPECT_EQ(reports, 1);
}

} // namespace
