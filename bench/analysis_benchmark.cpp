// The expert's analysis of a whole game at the default time a position: a 60-move game on 7x7 and a 120-move game
// on 11x9, each the first moves of a seeded game between computers of levels 3 and 2.
#include <game_analysis.h>
#include <game_record.h>
#include <random.h>
#include <tgkuvek.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Tries the seeds 1, 2, 3 and so on until a game has at least the wanted number of moves, and
// returns its first moves as a record. It does not return while every game is shorter.
TGameRecord SeededGame(int width, int height, std::size_t moves)
{
    for (std::uint64_t seed = 1;; ++seed) {
        auto e = std::make_unique<TGkuvek>();
        e->FieldWidth = width;
        e->FieldHeight = height;
        e->DefaultField = true;
        e->SearchThreads = 1;
        e->Players[1] = {KindComputer, false, 3};
        e->Players[2] = {KindComputer, false, 2};
        e->Players[3] = e->Players[4] = {KindNone, false, 1};
        SeriesRandomSource series(seed);
        SetRandomSource(&series);
        e->StartGame();
        // The series lives only for this pass of the loop, so the built-in generator must be back
        // before it goes.
        SetRandomSource(nullptr);
        const auto& entries = e->History.Entries();
        if (entries.size() < moves)
            continue;
        TGameRecord game;
        game.Field = {width, height, e->CellExists};
        std::copy(std::begin(e->Players), std::end(e->Players), game.Players.begin());
        game.History.Load(e->History.StartPosition(), {entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(moves)},
                          moves, game.Field);
        // The result holds only for a game that ended exactly at the cut: one of 75 moves cut to
        // 60 gets -1.
        game.Result = moves == entries.size() ? e->EndedWith : -1;
        return game;
    }
}

void AnalyseSeededGame(benchmark::State& state, int width, int height, std::size_t moves)
{
    // Playing the game stays outside the timed loop, so only the analysis is measured.
    const TGameRecord game = SeededGame(width, height, moves);
    int marked = 0;
    for (auto _ : state) {
        const TGameAnalysis analysis = AnalyseGame(game, AnalysisMoveTimeMs);
        // Starts again in each iteration, so the counter tells the marks of one analysis, not a
        // sum.
        marked = 0;
        for (const TMoveAnalysis& m : analysis.Moves)
            marked += m.Mark != TMoveMark::None;
        benchmark::DoNotOptimize(analysis.Moves.data());
    }
    state.counters["positions"] = static_cast<double>(AnalysisPositions(game));
    state.counters["marked"] = marked;
}

} // namespace

int main(int argc, char** argv)
{
    // One iteration is fixed here, so the library does not repeat the whole analysis to settle its
    // timing.
    benchmark::RegisterBenchmark("analysis 7x7 60 moves", AnalyseSeededGame, 7, 7, std::size_t{60})
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("analysis 11x9 120 moves", AnalyseSeededGame, 11, 9, std::size_t{120})
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
