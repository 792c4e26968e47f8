#include "engine_fixture.h"
#include "expert_search.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>


namespace {

// On one thread the budget is counted in nodes, so a move repeats; the clock's fuse only acts on a machine far
// slower than it is made for, which the instrumented builds are.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool NodeBudgetHolds = false;
#else
constexpr bool NodeBudgetHolds = true;
#endif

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

// With three and four players the opponents here are level-1 computers, whose moves the expert foresees.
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

// Four-player positions of real games on 7 x 7, Red to move, where level-2 opponents would not all turn on
// Red: each plays what its own search finds best.
const std::vector<std::vector<std::string>>& ForeseeableFields()
{
    static const std::vector<std::vector<std::string>> fields{
        {"1.....3", "2....33", ".......", ".44....", "144...3", "144...3", "1.2..33"},
        {"1......", "2......", ".2....3", "2.....3", "44.....", "44...3.", "44...33"},
        {".....22", "..1....", ".......", ".......", ".......", ".......", "44...33"},
        {"1.122..", "..444..", "...44..", ".......", ".......", "4....33", "44....3"},
    };
    return fields;
}

// With three or four players the expert plays against what computer opponents of levels 1 to 5 would do,
// which here is another move, and worth more to it, than the one against opponents all playing against it.
// Humans, experts and lightened computers (who draw as they search) are all taken to play against it.
TEST_F(Expert, ForeseesComputerOpponentsAndFearsTheOthers)
{
    if (!NodeBudgetHolds)
        GTEST_SKIP() << "the instrumented build is too slow for the node budget";
    for (std::size_t f = 0; f < ForeseeableFields().size(); ++f)
        for (const int ms : {60, 200}) {
            const auto& rows = ForeseeableFields()[f];
            Position(rows, "c6,h,h,h", ms, 1);
            const TRootChoice against = e.ChooseMove(TGkuvek::SearchKind::Fast, false);
            ASSERT_EQ(against.Count, 1) << f;
            for (const char* unforeseeable : {"c6,c6,c6,c6", "c6,c2l,c2l,c2l", "c6,h,c6,c2l"}) {
                Position(rows, unforeseeable, ms, 1);
                const TRootChoice same = e.ChooseMove(TGkuvek::SearchKind::Fast, false);
                ASSERT_EQ(same.Count, 1) << f << " " << unforeseeable;
                EXPECT_EQ(same.Moves[0], against.Moves[0]) << f << " " << unforeseeable << " at " << ms << " ms";
                EXPECT_EQ(same.Best, against.Best) << f << " " << unforeseeable << " at " << ms << " ms";
            }
            Position(rows, "c6,c2,c2,c2", ms, 1);
            const TRootChoice foreseen = e.ChooseMove(TGkuvek::SearchKind::Fast, false);
            ASSERT_EQ(foreseen.Count, 1) << f;
            EXPECT_TRUE(Legal(foreseen.Moves[0])) << f;
            EXPECT_NE(foreseen.Moves[0], against.Moves[0]) << f << " at " << ms << " ms";
            EXPECT_GT(foreseen.Best, against.Best) << f << " at " << ms << " ms";
        }
}

// With two players, or two left of four, the opponent's slot does not matter: the search is the plain one.
TEST_F(Expert, TwoPlayersLeftPlayAlikeWhoeverTheOpponentIs)
{
    if (!NodeBudgetHolds)
        GTEST_SKIP() << "the instrumented build is too slow for the node budget";
    const std::vector<std::vector<std::string>> fields{
        {"1.....2", ".......", "..12...", "...21..", ".......", ".......", "2.....1"},
        // Blue and Yellow are out of the game.
        {"1.....3", ".....33", ".......", "..1....", "1.....3", "......3", "1.....3"},
    };
    for (std::size_t f = 0; f < fields.size(); ++f) {
        Position(fields[f], f == 0 ? "c6,h" : "c6,h,h,h", 40, 1);
        const TRootChoice human = e.ChooseMove(TGkuvek::SearchKind::Fast, false);
        ASSERT_EQ(human.Count, 1) << f;
        Position(fields[f], f == 0 ? "c6,c5" : "c6,c2,c2,c2", 40, 1);
        const TRootChoice computer = e.ChooseMove(TGkuvek::SearchKind::Fast, false);
        ASSERT_EQ(computer.Count, 1) << f;
        EXPECT_EQ(computer.Moves[0], human.Moves[0]) << f;
        EXPECT_EQ(computer.Best, human.Best) << f;
    }
}

// On one thread the budget is counted in nodes: the same position gives the same move (and pie) every time.
TEST_F(Expert, OneThreadRepeatsItsMove)
{
    if (!NodeBudgetHolds)
        GTEST_SKIP() << "the instrumented build is too slow for the node budget";
    // Also with four players, where the level-5 opponents' searches count in the budget.
    for (const bool four : {false, true}) {
        if (four)
            Position(ForeseeableFields()[0], "c6,c5,c5,c5", 150, 1);
        else
            Position(BigSearchField(), "c6,c", 40, 1);
        // The pie moves with the nodes too, so it steps alike.
        std::vector<int> progress;
        e.OnProgress = [&](TGkuvek* engine) { progress.push_back(engine->ProgressPos); };
        const TRootChoice first = e.ChooseMove(TGkuvek::SearchKind::Fast, true);
        ASSERT_EQ(first.Count, 1) << four;
        const std::vector<int> firstProgress = progress;
        ASSERT_GT(firstProgress.size(), 2u) << four;
        for (int run = 0; run < 3; ++run) {
            progress.clear();
            const TRootChoice again = e.ChooseMove(TGkuvek::SearchKind::Fast, true);
            ASSERT_EQ(again.Count, 1) << four;
            EXPECT_EQ(again.Moves[0], first.Moves[0]) << four << " " << run;
            EXPECT_EQ(again.Best, first.Best) << four << " " << run;
            EXPECT_EQ(progress, firstProgress) << four << " " << run;
        }
    }
}

// The pie follows the budget spent: it starts empty, never goes back, and is full only with the move. With
// four players the foreseen opponents' searches count too.
TEST_F(Expert, ProgressRisesWithTheBudgetAndIsFullOnlyWithTheMove)
{
    struct Case {
        const std::vector<std::string>& field;
        const char* players;
        int threads;
    };
    for (const Case& c : {Case{BigSearchField(), "c6,c", 1}, Case{BigSearchField(), "c6,c", 3},
                          Case{ForeseeableFields()[1], "c6,c5,c5,c5", 1},
                          Case{ForeseeableFields()[1], "c6,c5,c5,c5", 3}}) {
        const int threads = c.threads;
        Position(c.field, c.players, 300, threads);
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

// The expert knows that a position coming round the third time ends the game as if the field were full: ahead it
// goes for that end, behind it keeps clear of it. Each player's chip can only jump within its own cells (Red 1, 3,
// 5 of the top row, Blue 8 and 10), the fourth row's chip cannot move; the humans' shuffle leaves Red to move
// where going back to (1, 1) lets Blue bring the start round the third time.
TEST_F(Expert, ScoresARepetitionAsTheEndItCauses)
{
    for (const char stuck : {'1', '2'}) {
        SetCustomField(e, {"1#.#.##2#.#", "###########", "###########", std::string("##########") + stuck});
        SetPlayers(e, "h,h");
        e.MoveTimeMs = 50;
        e.SearchThreads = 1;
        e.StartGame();
        ClickMove(e, 1, 1, 3, 1);
        ClickMove(e, 8, 1, 10, 1);
        ClickMove(e, 3, 1, 1, 1);
        ClickMove(e, 10, 1, 8, 1);
        ClickMove(e, 1, 1, 3, 1);
        // From Blue's next move on the expert plays Red, and Blue, a computer, has one move a turn.
        SetPlayers(e, "c6,c1");
        log.moves.clear();
        ClickMove(e, 8, 1, 10, 1);
        ASSERT_GE(log.moves.size(), 2u) << stuck;
        const TMoveRecord& first = log.moves[1];
        EXPECT_EQ(e.State, StateIdle) << stuck;
        if (stuck == '1') {
            EXPECT_EQ(first.ToCol, 1) << "ahead, the repetition wins";
            EXPECT_EQ(log.moves.size(), 3u) << "Blue's one move brings the start round the third time";
            EXPECT_EQ(e.EndedBy, TGameEnd::Repetition);
            EXPECT_EQ(e.EndedWith, 1);
        } else {
            EXPECT_EQ(first.ToCol, 5) << "behind, the repetition would lose";
            EXPECT_GT(log.moves.size(), 3u);
        }
    }
}

} // namespace
