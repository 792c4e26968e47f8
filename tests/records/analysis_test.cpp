/*
 * Checks the analysis of recorded games, first through direct calls of AnalyseGame and then
 * through TAnalysisRunner, which reports by callbacks while the test goes on. Its games come from
 * two helpers: one plays a whole game by a greedy rule without any randomness, the other parses a
 * five-column position with a single move. Times are given in milliseconds per position, and an
 * unfinished game has one position more than it has moves. With the runner, results and counters
 * are read after Wait or Cancel has returned.
 */
#include "analysis_runner.h"
#include "game_analysis.h"
#include "game_record.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

// A 7x7 game of two humans in which `careless` plays the move that leaves him the fewest chips and the other the
// one that leaves him the most, until the end or `limit` moves.
TGameRecord CarelessGame(std::uint8_t careless, std::size_t limit = 200)
{
    TRecordSetup s;
    s.Width = s.Height = 7;
    s.CellExists.Fill(1);
    s.Players = {TPlayerRec{}, {KindHuman, false, 1}, {KindHuman, false, 1}, {KindNone, false, 1}, {KindNone, false, 1}};
    TRecordReplay replay;
    EXPECT_EQ(replay.Start(s), "");
    // Passes are played where the rules demand them but do not raise `k`, so `limit` counts real
    // moves alone.
    for (std::size_t k = 0; k < limit && !replay.Over();) {
        if (!replay.Passes().empty()) {
            EXPECT_EQ(replay.Play(TNotatedMove{true}), "");
            continue;
        }
        const TGkuvek& rules = replay.Rules();
        const std::uint8_t me = replay.ToMove();
        TRootMove pick;
        // Below every possible score, so the first legal move is taken whatever it is worth. Later
        // ones replace it only when strictly better, which makes ties go to the first move found
        // and keeps the game the same on each run.
        int pickChips = -1;
        rules.ForEachMove(rules.Owner, me, [&](int c, int r, int dx, int dy) {
            TBoard board = rules.Owner;
            TCounts counts = rules.Counts;
            rules.ApplyMove(c, r, dx, dy, board, counts);
            // Turns "fewest" into "most" for the careless side: with 49 cells the score stays at
            // 51 or more, and 3 chips (97) beat 10 chips (90).
            const int chips = me == careless ? 100 - counts[me] : counts[me];
            if (chips > pickChips) {
                pickChips = chips;
                pick = {c, r, dx, dy};
            }
            return true;
        });
        // A clone is noted by its target alone, so its source goes in as 0, 0; a jump needs both
        // cells.
        const bool clone = IsClone(pick.DX, pick.DY);
        EXPECT_EQ(replay.Play({false, clone, clone ? 0 : pick.Col, clone ? 0 : pick.Row, pick.Col + pick.DX,
                               pick.Row + pick.DY}),
                  "");
        ++k;
    }
    TGameRecord game;
    game.Field = {7, 7, s.CellExists};
    game.Players = s.Players;
    game.History = replay.History();
    game.Result = replay.Result();
    return game;
}

// Red's a2 can clone to b2 and take Blue's three chips of column c, or jump away and leave them to Blue.
TGameRecord OneMove(const char* move)
{
    const TRecordReading read = ParseGameRecord(std::string("kuvek game record 1\nsize: 5x5\nstart 1: a2\n"
                                                            "start 2: c1 c2 c3 e4 e5\nplayer 1: human\n"
                                                            "player 2: human\n\n") +
                                                move + "\n");
    // An EXPECT, since ASSERT cannot be used in a function that returns a value. A record that
    // fails to parse yields an empty game, and the size checks in the test then stop it.
    EXPECT_TRUE(read.Game) << read.Error.Reason;
    return read.Game.value_or(TGameRecord{});
}

TEST(Analysis, MarksAMoveThatThrowsChipsAwayAndNamesTheBetterOne)
{
    // The verdict has to hold for a very short search as well as for a longer one.
    for (const int ms : {1, 50}) {
        const TGameAnalysis away = AnalyseGame(OneMove("a2-a4"), ms);
        ASSERT_TRUE(away.Complete);
        ASSERT_EQ(away.Moves.size(), 1u);
        const TMoveAnalysis& m = away.Moves[0];
        EXPECT_TRUE(m.Searched && m.HasPlayedValue);
        EXPECT_EQ(m.Player, 1);
        EXPECT_EQ(m.Mark, TMoveMark::Blunder) << ms;
        EXPECT_GE(m.BestMoveValue - m.PlayedValue, BlunderLoss) << ms;
        EXPECT_EQ(std::pair(m.Best.Col + m.Best.DX, m.Best.Row + m.Best.DY), std::pair(2, 2)) << ms;
        EXPECT_TRUE(IsClone(m.Best.DX, m.Best.DY));
        // Shares are taken after the move: the jump to a4 touches no Blue chip, which leaves Red 1
        // of 6 and Blue 5 of 6.
        EXPECT_NEAR(m.Share[1], 1.0 / 6, 1e-9);
        EXPECT_NEAR(m.Share[2], 5.0 / 6, 1e-9);

        const TGameAnalysis taken = AnalyseGame(OneMove("b2"), ms);
        ASSERT_EQ(taken.Moves.size(), 1u);
        EXPECT_EQ(taken.Moves[0].Mark, TMoveMark::None) << ms;
        EXPECT_EQ(taken.Moves[0].BestMoveValue, taken.Moves[0].PlayedValue);
        // The clone makes two Red chips and turns c1, c2 and c3, so Red holds 5 and Blue keeps e4
        // and e5: 5 of 7.
        EXPECT_NEAR(taken.Moves[0].Share[1], 5.0 / 7, 1e-9);
    }
}

TEST(Analysis, AnUnfinishedGameSearchesItsLastPositionToo)
{
    const TGameRecord game = CarelessGame(1, 4);
    ASSERT_EQ(game.Result, -1);
    // Four moves give four positions to move from, and the one after the last move is the fifth.
    EXPECT_EQ(AnalysisPositions(game), 5u);
    std::vector<std::size_t> seen;
    const TGameAnalysis a = AnalyseGame(game, 5, {}, [&](std::size_t done, std::size_t total) {
        EXPECT_EQ(total, 5u);
        seen.push_back(done);
    });
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2, 3, 4, 5}));
    ASSERT_EQ(a.Moves.size(), 4u);
    EXPECT_TRUE(a.Moves[3].HasPlayedValue); // from the search of the position the moves end in
}

TEST(AnalysisRunner, RunsApartAndTellsItsEnd)
{
    const TGameRecord game = CarelessGame(1, 6);
    TAnalysisRunner runner;
    // Atomic because the callbacks may run on another thread. They hold these by reference, and
    // the counters are destroyed before the runner declared above them, so the run must have ended
    // before the test leaves its scope.
    std::atomic<int> progress{0}, done{0};
    std::atomic<bool> complete{false};
    runner.Start(game, 5, {[&](std::size_t, std::size_t) { ++progress; }, [&](bool c) {
                               complete = c;
                               ++done;
                           }});
    runner.Wait();
    EXPECT_FALSE(runner.Running());
    EXPECT_EQ(done.load(), 1);
    EXPECT_TRUE(complete.load());
    // One call for each position: six before the moves and the one they end in.
    EXPECT_EQ(progress.load(), 7);
    EXPECT_EQ(runner.Done(), runner.Total());
    const TGameAnalysis a = runner.Result();
    EXPECT_TRUE(a.Complete);
    EXPECT_EQ(a.Moves.size(), 6u);
}

TEST(AnalysisRunner, CancelEndsTheSearchThatRuns)
{
    // An hour a position: only the cancel can end it.
    const TGameRecord game = CarelessGame(1, 30);
    TAnalysisRunner runner;
    // Starts as true, so the false expected below can only come from the callback.
    std::atomic<bool> complete{true};
    std::atomic<int> done{0};
    runner.Start(game, 3'600'000, {{}, [&](bool c) {
                                       complete = c;
                                       ++done;
                                   }});
    EXPECT_TRUE(runner.Running());
    runner.Cancel();
    // No Wait comes in between: once Cancel returns, the run is over and its end callback has been
    // called, exactly once.
    EXPECT_FALSE(runner.Running());
    EXPECT_EQ(done.load(), 1);
    EXPECT_FALSE(complete.load());
    const TGameAnalysis a = runner.Result();
    EXPECT_FALSE(a.Complete);
    EXPECT_LT(runner.Done(), runner.Total());
    for (const TMoveAnalysis& m : a.Moves)
        EXPECT_FALSE(m.Searched);
    // The runner takes the next game at once.
    runner.Start(game, 1);
    runner.Wait();
    EXPECT_TRUE(runner.Result().Complete);
}

} // namespace
