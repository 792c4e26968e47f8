#include "search_suite.h"

#include <expert_search.h>
#include <move_hint.h>

#include <benchmark/benchmark.h>

#include <chrono>

// The hint of the two board tabs on the 11 x 9 positions of the suite, with the time it is given in the game.
static void HintOnSuite(benchmark::State& state, const SuitePosition& position)
{
    TGkuvek e;
    LoadSuitePosition(e, position, ExpertLevel);
    for (auto _ : state) {
        const TMoveHint hint = FindMoveHint(e, HintBudget);
        benchmark::DoNotOptimize(hint.Move);
    }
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
