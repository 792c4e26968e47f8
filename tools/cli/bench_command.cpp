/*
 * Sets the fast search beside the plain reference search on the suite's positions. Measure takes
 * one timed run with its nodes and heap allocations, BestOfFast repeats the fast one, and
 * SameChoice decides whether two runs agree. RunBenchCommand climbs from level 1 to 5 on a
 * position, drops the plain search where it would outrun the budget, and repeats the deeper levels
 * on several threads. BenchLightened and BenchEndings follow. Differences and allocations are
 * added up along the way and decide the exit code; times do not.
 */
#include "bench_endings.h"
#include "cli_options.h"
#include "commands.h"
#include "heap_counter.h"
#include "search_stats.h"
#include "parallel_search.h"
#include "random.h"
#include "search_pool.h"
#include "search_tables.h"
#include "search_suite.h"
#include "tgkuvek.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

// From BestOfFast, ms is the least of several runs and allocations their sum, while choice and
// nodes are those of the first run.
struct Run {
    TRootChoice choice;
    std::uint64_t nodes = 0;
    double ms = 0;
    long allocations = 0;
};

// The node and allocation counters are running totals, so a run's share is the difference between
// the readings around it. Other work that searched or allocated in the process meanwhile would be
// counted here too.
Run Measure(TGkuvek& e, TGkuvek::SearchKind kind)
{
    Run run;
    const auto counter = [kind] {
        return kind == TGkuvek::SearchKind::Fast ? FastSearchNodes.load() : ReferenceSearchNodes;
    };
    const std::uint64_t nodesBefore = counter();
    const long allocationsBefore = HeapAllocations();
    const auto start = std::chrono::steady_clock::now();
    run.choice = e.ChooseMove(kind, false);
    // The clock is read before the counters, so that reading them adds nothing to the time.
    run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.allocations = HeapAllocations() - allocationsBefore;
    run.nodes = counter() - nodesBefore;
    return run;
}

// The fast search is short enough to be disturbed by anything else on the machine: the best of a few runs.
Run BestOfFast(TGkuvek& e)
{
    Run best = Measure(e, TGkuvek::SearchKind::Fast);
    // Repeats until the runs add up to 100 ms or 20 have been made, the first included. A search
    // of 8 ms runs 13 times (104 ms), one of 1 ms 20 times, and one of 100 ms or more just once.
    for (double spent = best.ms, repeats = 1; spent < 100 && repeats < 20; ++repeats) {
        const Run again = Measure(e, TGkuvek::SearchKind::Fast);
        spent += again.ms;
        best.ms = std::min(best.ms, again.ms);
        // Summed, not reduced to the least as the time is: a run that allocates must show even
        // when the others do not.
        best.allocations += again.allocations;
    }
    return best;
}

bool SameChoice(const TRootChoice& a, const TRootChoice& b)
{
    // Equal counts are established first, so the comparison of moves stays within b's candidates.
    // Order matters: the same candidates listed in another order count as a difference.
    return a.Best == b.Best && a.Count == b.Count && std::equal(a.Moves, a.Moves + a.Count, b.Moves);
}

// Lightened levels 4 and 5 on the positions where they were slowest, from a fixed seed: the time of the search
// as it plays (its draws inline), the same level plain on the threads beside it, and whether drawing each number
// through Random chooses alike and leaves the generator alike. Returns the differences.
int BenchLightened(const std::string& only, int threads, long& searchAllocations)
{
    int mismatches = 0;
    // Indexed by level, so only entries 4 and 5 are used.
    double worst[6] = {}, worstPlain = 0;
    std::printf("\n%-24s %5s %12s %10s %12s %10s  %s\n", "lightened position", "level", "nodes", "ms", "through Random",
                "plain ms", "result");
    for (const SuitePosition& position : LightenedSuite()) {
        if (!only.empty() && position.name.find(only) == std::string::npos)
            continue;
        TGkuvek e;
        e.SearchTables().Reserve(threads);
        for (const int level : {4, 5}) {
            // The same level plain, on the threads, for the comparison.
            LoadSuitePosition(e, position, level);
            e.SearchThreads = threads;
            const Run plainLevel = BestOfFast(e);
            e.SearchThreads = 1;
            searchAllocations += plainLevel.allocations;
            if (level == 5)
                worstPlain = std::max(worstPlain, plainLevel.ms);
            e.CurLightened = true;
            // Both sources start from seed 1, and each search is measured once. BestOfFast would
            // repeat a varying number of times and leave the generators at different points even
            // where the searches agree.
            SeriesRandomSource inlined(1), plain(1);
            PlainDrawsOf throughNext(plain);
            SetRandomSource(&inlined);
            const Run fast = Measure(e, TGkuvek::SearchKind::Fast);
            SetRandomSource(&throughNext);
            const Run slow = Measure(e, TGkuvek::SearchKind::Fast);
            // The sources are locals of this pass, so the setting has to be cleared before they
            // go.
            SetRandomSource(nullptr);
            bool same = SameChoice(fast.choice, slow.choice);
            // Equal choices could still hide a draw too many or too few, so the next four numbers
            // of both generators must match as well.
            for (int i = 0; i < 4; ++i)
                same = same && inlined.Next(1u << 30) == plain.Next(1u << 30);
            mismatches += !same;
            // Only the inlined run is added; the allocations of the run through Random do not
            // reach the exit code.
            searchAllocations += fast.allocations;
            worst[level] = std::max(worst[level], fast.ms);
            std::printf("%-24s %5d %12llu %10.1f %12.1f %10.1f  %s (value %d, %d candidates)\n", position.name.c_str(),
                        level, (unsigned long long)fast.nodes, fast.ms, slow.ms, plainLevel.ms,
                        same ? "same" : "DIFFERENT", fast.choice.Best, fast.choice.Count);
        }
    }
    std::printf("lightened on the slow positions: worst %.1f ms at level 4, %.1f ms at level 5 (goal under 1000 ms); "
                "plain level 5 worst %.1f ms on %d threads\n",
                worst[4], worst[5], worstPlain, threads);
    return mismatches;
}

} // namespace

int RunBenchCommand(int argc, char** argv)
{
    BenchOptions options;
    if (const std::optional<int> exit = ReadCommandLine("kuvek-cli bench", BenchUsage, Words(argc, argv), BenchOptionTable(options)))
        return *exit;
    const double budgetMs = 1000 * options.BudgetSeconds;
    const std::string& only = options.Only;

    const int threads = SearchThreadCount(options.Threads);

    int mismatches = 0;
    long searchAllocations = 0;
    // The least ratio starts above any real one, so that the first comparison replaces it;
    // middleRatioSeen keeps the 1e300 from being printed when there was none.
    double worstLargeLevel5 = 0, worstMiddleRatio = 1e300, bestMiddleRatio = 0, worstParallelLevel5 = 0;
    double singleTotalMs = 0, parallelTotalMs = 0;
    bool middleRatioSeen = false;
    std::printf("%-20s %5s %12s %10s %14s %10s %10s  %s\n", "position", "level", "fast nodes", "fast ms",
                "plain nodes", "plain ms", "ratio", "result");
    std::printf("%-20s %5s %12s %10s %14s %10s %10s  %s\n", "", "", "", "", "parallel nodes", "parallel ms",
                "speed-up", "result against one thread");
    for (const SuitePosition& position : SearchSuite()) {
        if (!only.empty() && position.name.find(only) == std::string::npos)
            continue;
        TGkuvek e;
        // The engine's pool threads and tables are made before anything is measured, so that no search counts
        // their allocation.
        e.SearchTables().Reserve(threads);
        double previousMs = 0, previousRatio = 0;
        bool plainSkipped = false;
        for (int level = 1; level <= 5; ++level) {
            LoadSuitePosition(e, position, level);
            const Run fast = BestOfFast(e);
            searchAllocations += fast.allocations;
            if (position.width == 11 && level == 5)
                worstLargeLevel5 = std::max(worstLargeLevel5, fast.ms);
            // The same search shared out over the threads, printed below the line of one thread.
            auto reportShared = [&] {
                // Called whether or not the plain search ran, since the threads are compared with
                // the fast run on one thread and need no plain result.
                if (level < ParallelFromLevel || threads == 1)
                    return;
                e.SearchThreads = threads;
                const Run shared = BestOfFast(e);
                e.SearchThreads = 1;
                searchAllocations += shared.allocations;
                const bool sameShared = SameChoice(shared.choice, fast.choice);
                mismatches += !sameShared;
                if (level == 5) {
                    worstParallelLevel5 = std::max(worstParallelLevel5, shared.ms);
                    // Both totals grow together, so the speed-up over the suite covers the same
                    // positions on either side: 300 ms against 100 ms prints as 3.00.
                    singleTotalMs += fast.ms;
                    parallelTotalMs += shared.ms;
                }
                std::printf("%-20s %5s %12s %10s %14llu %10.2f %10.2f  %s on %d threads\n", "", "", "", "",
                            (unsigned long long)shared.nodes, shared.ms, fast.ms / std::max(shared.ms, 1e-3),
                            sameShared ? "same" : "DIFFERENT", threads);
            };
            // The plain tree grows by about the same factor each level.
            const double predictedMs = level <= 2 ? previousMs * 100 : previousMs * std::max(previousRatio, 2.0);
            // Level 1 runs plain whatever the budget and gives the first time to predict from. 30
            // ms there predicts 3000 ms for level 2; if that takes 1200 ms, the factor is 40 and
            // level 3 is put at 48000 ms, over the default budget of 20000. Once skipped, the
            // plain search stays skipped for the position's higher levels.
            if (!plainSkipped && level > 1 && predictedMs > budgetMs)
                plainSkipped = true;
            if (plainSkipped) {
                std::printf("%-20s %5d %12llu %10.2f %14s %10s %10s  plain search skipped (about %.0f s)\n",
                            position.name.c_str(), level, (unsigned long long)fast.nodes, fast.ms, "-", "-", "-",
                            predictedMs / 1000);
                reportShared();
                continue;
            }
            const Run plain = Measure(e, TGkuvek::SearchKind::Reference);
            const bool same = SameChoice(plain.choice, fast.choice);
            mismatches += !same;
            // The floor of a microsecond keeps the division defined when the clock shows no time
            // at all.
            const double ratio = plain.ms / std::max(fast.ms, 1e-3);
            if (position.width == 7 && position.name.find("middle") != std::string::npos && level == 5) {
                middleRatioSeen = true;
                worstMiddleRatio = std::min(worstMiddleRatio, ratio);
                bestMiddleRatio = std::max(bestMiddleRatio, ratio);
            }
            std::printf("%-20s %5d %12llu %10.2f %14llu %10.2f %10.1f  %s (value %d, %d candidates)\n",
                        position.name.c_str(), level, (unsigned long long)fast.nodes, fast.ms,
                        (unsigned long long)plain.nodes, plain.ms, ratio, same ? "same" : "DIFFERENT",
                        fast.choice.Best, fast.choice.Count);
            reportShared();
            // Taken before previousMs is overwritten, as it needs the time of the level below.
            // After level 1 it is 0, which level 2 does not use.
            previousRatio = previousMs > 0 ? plain.ms / previousMs : 0;
            previousMs = plain.ms;
        }
    }
    std::printf("\nlevel 5 on 11x9: worst %.1f ms (goal under 500 ms)\n", worstLargeLevel5);
    if (threads > 1)
        std::printf("level 5 on %d threads: worst %.1f ms, %.2f times as fast as one thread over the suite\n", threads,
                    worstParallelLevel5, singleTotalMs / std::max(parallelTotalMs, 1e-3));
    if (middleRatioSeen)
        std::printf("level 5 on 7x7 middle game: fast search %.0f to %.0f times faster (goal at least 1000)\n",
                    worstMiddleRatio, bestMiddleRatio);
    else
        std::printf("level 5 on 7x7 middle game: plain search not run within the budget\n");
    mismatches += BenchLightened(only, threads, searchAllocations);
    std::printf("heap allocations inside the fast searches: %ld\n", searchAllocations);
    std::printf("%s\n", mismatches ? "MISMATCH between the searches" : "all compared results agree");
    // The returned counts are not used: endings are printed but leave the exit code alone.
    BenchEndings(options.EndingGames, options.EndingMoveTimeMs);
    // The conditional binds last, so either a difference or an allocation gives 1.
    return mismatches || searchAllocations ? 1 : 0;
}
