#include "search_suite.h"

#include <move_hint.h>

#include <benchmark/benchmark.h>

#include <chrono>

// The hint of the two board tabs on the 11 x 9 positions of the suite, with the second it is given in the game:
// its time and the level it reached.
static void HintOnSuite(benchmark::State& state, const SuitePosition& position)
{
    TGkuvek e;
    LoadSuitePosition(e, position, StrongestLevel);
    int level = 0;
    for (auto _ : state) {
        const TMoveHint hint = FindMoveHint(e, std::chrono::seconds(1));
        level = hint.Level;
        benchmark::DoNotOptimize(hint.Move);
    }
    state.counters["level"] = level;
}

int main(int argc, char** argv)
{
    for (const SuitePosition& position : SearchSuite())
        if (position.width == MaxColumns && position.height == MaxRows)
            benchmark::RegisterBenchmark(("hint " + position.name).c_str(), HintOnSuite, position)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
