#include "parallel_search.h"

#include "fast_search.h"
#include "search_pool.h"
#include "search_stats.h"

#include <algorithm>
#include <atomic>
#include <optional>

namespace {

struct LevelJob {
    const TBoard* board;
    const TCounts* counts;
    std::uint8_t next;
    RootEntry* entries;
    const int* order;
    int count;
    std::optional<FastSearch> searches[SearchPool::MaxThreads];
    std::atomic<int> taken{0};
    std::atomic<std::int32_t> best{NothingEvaluated};
    std::atomic<bool> stop{false};
};

// Searches entry k on thread `index`; false once the level is stopped. Thread 0 is the caller's: its search
// lets the window in and sees AbortRequested, and passes an abort on to the others.
bool SearchEntry(LevelJob& job, int k, int index)
{
    RootEntry& entry = job.entries[job.order[k]];
    const std::int32_t floor = job.best.load(std::memory_order_relaxed) - 1;
    const std::int32_t value = job.searches[index]->RootMoveValue(*job.board, *job.counts, entry.move, job.next, floor);
    if (index == 0 && AbortRequested)
        job.stop.store(true, std::memory_order_relaxed);
    if (job.stop.load(std::memory_order_relaxed))
        return false;
    entry.value = value;
    // The search's floor rose with the best value of the others, never above what the best is now.
    entry.exact = value > std::max(floor, job.best.load(std::memory_order_relaxed) - 1);
    std::int32_t seen = job.best.load(std::memory_order_relaxed);
    while (value > seen && !job.best.compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
    }
    return true;
}

// Takes the next entry until none is left.
void SearchEntries(void* context, int index)
{
    LevelJob& job = *static_cast<LevelJob*>(context);
    for (int k; !job.stop.load(std::memory_order_relaxed) &&
                (k = job.taken.fetch_add(1, std::memory_order_relaxed)) < job.count;)
        if (!SearchEntry(job, k, index))
            return;
}

} // namespace

bool SearchRootLevelInParallel(TGkuvek& engine, std::uint8_t me, int level, RootEntry* entries, const int* order,
                               int count, int threads, std::int32_t& best)
{
    LevelJob job;
    job.board = &engine.Owner;
    job.counts = &engine.Counts;
    job.next = engine.FollowingPlayer(me);
    job.entries = entries;
    job.order = order;
    job.count = count;
    threads = std::max(1, std::min({threads, count, SearchPool::MaxThreads}));
    // The workers read nothing of the engine: their searches are set up here, on the calling thread.
    job.searches[0].emplace(engine, me, level, nullptr, &job.best);
    for (int i = 1; i < threads; ++i)
        job.searches[i].emplace(engine, me, level, &job.stop, &job.best);
    // The first entry, the most promising, alone: its value is the floor the others start from.
    if (count > 0 && SearchEntry(job, 0, 0)) {
        job.taken = 1;
        SearchPool::Shared().Run(threads, SearchEntries, &job);
    }
    for (int i = 1; i < threads; ++i)
        FastSearchNodes += job.searches[i]->Nodes();
    best = job.best.load();
    return !job.stop.load() && !AbortRequested;
}
