#include "search_suite.h"

#include <benchmark/benchmark.h>

// The fast search on the suite's positions at levels 3 to 5; `kuvek-cli bench` adds the plain search beside it.
static void FastSearchOnSuite(benchmark::State& state, const SuitePosition& position, int level)
{
    TGkuvek e;
    LoadSuitePosition(e, position, level);
    for (auto _ : state) {
        const TRootChoice choice = e.ChooseMove(TGkuvek::SearchKind::Fast, false);
        benchmark::DoNotOptimize(choice.Best);
    }
}

int main(int argc, char** argv)
{
    for (const SuitePosition& position : SearchSuite())
        for (int level = 3; level <= 5; ++level)
            benchmark::RegisterBenchmark((position.name + " level " + std::to_string(level)).c_str(),
                                         FastSearchOnSuite, position, level)
                ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
