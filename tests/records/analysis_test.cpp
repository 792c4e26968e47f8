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
    for (std::size_t k = 0; k < limit && !replay.Over();) {
        if (!replay.Passes().empty()) {
            EXPECT_EQ(replay.Play(TNotatedMove{true}), "");
            continue;
        }
        const TGkuvek& rules = replay.Rules();
        const std::uint8_t me = replay.ToMove();
        TRootMove pick;
        int pickChips = -1;
        rules.ForEachMove(rules.Owner, me, [&](int c, int r, int dx, int dy) {
            TBoard board = rules.Owner;
            TCounts counts = rules.Counts;
            rules.ApplyMove(c, r, dx, dy, board, counts);
            const int chips = me == careless ? 100 - counts[me] : counts[me];
            if (chips > pickChips) {
                pickChips = chips;
                pick = {c, r, dx, dy};
            }
            return true;
        });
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

TEST(Analysis, MarksTheCarelessMovesAndNamesABetterOne)
{
    const TGameRecord game = CarelessGame(2);
    ASSERT_GE(game.History.Entries().size(), 6u);
    const TGameAnalysis a = AnalyseGame(game, 10);
    ASSERT_TRUE(a.Complete);
    ASSERT_EQ(a.Moves.size(), game.History.Entries().size());
    int carelessMarked = 0, carelessMoves = 0, carefulBlunders = 0;
    for (const TMoveAnalysis& m : a.Moves) {
        const THistoryEntry& e = game.History.Entries()[m.Move];
        EXPECT_EQ(m.Player, e.Player);
        EXPECT_TRUE(m.Searched);
        EXPECT_TRUE(m.HasPlayedValue);
        double share = 0;
        for (int p = 1; p <= MaxPlayers; ++p)
            share += m.Share[p];
        EXPECT_NEAR(share, 1.0, 1e-9);
        if (m.Player == 2) {
            ++carelessMoves;
            carelessMarked += m.Mark != TMoveMark::None;
            if (m.Mark != TMoveMark::None) {
                EXPECT_GE(m.BestMoveValue - m.PlayedValue, DubiousLoss);
            }
        } else {
            carefulBlunders += m.Mark == TMoveMark::Blunder;
        }
    }
    // Throwing chips away is seen nearly every time; grabbing the most chips is seldom a blunder.
    EXPECT_GE(carelessMarked * 2, carelessMoves);
    EXPECT_LT(carefulBlunders * 3, carelessMarked);
    // The first careless move: Blue's best is a clone, never the jump that leaves a hole.
    EXPECT_TRUE(IsClone(a.Moves[1].Best.DX, a.Moves[1].Best.DY));
}

TEST(Analysis, AnUnfinishedGameSearchesItsLastPositionToo)
{
    const TGameRecord game = CarelessGame(1, 4);
    ASSERT_EQ(game.Result, -1);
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
    std::atomic<bool> complete{true};
    std::atomic<int> done{0};
    runner.Start(game, 3'600'000, {{}, [&](bool c) {
                                       complete = c;
                                       ++done;
                                   }});
    EXPECT_TRUE(runner.Running());
    runner.Cancel();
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
