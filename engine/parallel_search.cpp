#include "parallel_search.h"

#include "fast_search.h"
#include "search_pool.h"
#include "search_stats.h"
#include "search_tables.h"

#include <algorithm>
#include <atomic>
#include <optional>

namespace {

// Nodes this many plies below the root and less deep are shared out; below them one thread searches a
// whole subtree.
constexpr int MaxSplitDepth = 2;
// How far above the first root move's value the first pass over the others sets its floor.
constexpr std::int32_t FirstPassMargin = 2;

// A node whose moves are shared out over the threads: each child is searched with the node's window
// narrowed by the best value found so far, as the node would on one thread, and a value beyond the
// window ends the node for all of them (cancel).
struct Split {
    const FastSearch::Child* children = nullptr;
    int count = 0;
    int depth = 0;
    bool maximising = false;
    std::int32_t alpha = 0, beta = 0;
    std::atomic<int> taken{0};
    std::atomic<std::int32_t> best{0};
};

} // namespace

// The root loop shared out over the threads: large, so its owner's tables keep it from move to move.
struct ParallelState {
    std::stop_token stop; // the search's; every thread looks at it
    SearchPool* pool = nullptr;
    std::optional<FastSearch> searches[SearchPool::MaxThreads];
    int threads = 1;
    std::int32_t cellCount = 0;
    Split* split = nullptr;   // the node being shared out; one at a time
    std::atomic<bool> cancel; // the shared node is decided
    FastSearch::Child children[MaxSplitDepth + 1][MaxLegalMoves];
    // The root moves after the first, each on one thread, all with the floor of the pass or, when higher, that
    // of the best value so far. A move is settled once its value is exact or shown below the best.
    const TBoard* board = nullptr;
    const TCounts* counts = nullptr;
    std::uint8_t next = 0;
    RootEntry* entries = nullptr;
    const int* order = nullptr;
    int count = 0;
    std::atomic<int> taken{0};
    std::atomic<std::int32_t> best{NothingEvaluated};
    std::int32_t passFloor = 0;
    bool settled[MaxLegalMoves] = {};
    // Progress: the legal moves of the entries done, and what thread 0 has passed on of them.
    std::atomic<int> doneSteps{0};
    int reportedSteps = 0;
    ProgressSink* progress = nullptr;
    void ReportDone()
    {
        const int done = doneSteps.load(std::memory_order_relaxed);
        if (progress && done > reportedSteps)
            progress->Steps(done - reportedSteps);
        reportedSteps = std::max(reportedSteps, done);
    }
};

ParallelState* NewParallelState() { return new ParallelState; }
void ParallelStateDelete::operator()(ParallelState* state) const { delete state; }

namespace {

using SharedSearch = ParallelState;

// Every thread looks at the search's stop; a stop also cancels the shared node for the others.
void SearchChildren(SharedSearch& shared, int index)
{
    Split& split = *shared.split;
    for (int k; !shared.cancel.load(std::memory_order_relaxed) &&
                (k = split.taken.fetch_add(1, std::memory_order_relaxed)) < split.count;) {
        std::int32_t best = split.best.load(std::memory_order_relaxed);
        const std::int32_t alpha = split.maximising ? std::max(split.alpha, best) : split.alpha;
        const std::int32_t beta = split.maximising ? split.beta : std::min(split.beta, best);
        // Another thread has just decided the node (and is about to cancel it): nothing is left to search.
        if (alpha >= beta) {
            shared.cancel.store(true, std::memory_order_relaxed);
            return;
        }
        const std::int32_t value = shared.searches[index]->ChildValue(split.children[k], split.depth, alpha, beta);
        if (shared.stop.stop_requested())
            shared.cancel.store(true, std::memory_order_relaxed);
        if (shared.cancel.load(std::memory_order_relaxed))
            return;
        while ((split.maximising ? value > best : value < best) &&
               !split.best.compare_exchange_weak(best, value, std::memory_order_relaxed)) {
        }
        best = split.best.load(std::memory_order_relaxed);
        if (split.maximising ? best >= split.beta : best <= split.alpha)
            shared.cancel.store(true, std::memory_order_relaxed);
    }
}

// The value of a node as FastSearch gives it: its first child (the most promising) first, shared out in
// turn, then the others over all threads. On the calling thread; 0 when aborted.
std::int32_t SharedNodeValue(SharedSearch& shared, const FastSearch::Position& p, std::uint8_t side, int depth,
                             std::int32_t alpha, std::int32_t beta)
{
    FastSearch& caller = *shared.searches[0];
    FastSearch::Child* const children = shared.children[depth];
    bool maximising = false;
    const int count = depth <= MaxSplitDepth ? caller.Children(p, side, depth, children, MaxLegalMoves, maximising) : 0;
    if (count < 2)
        return caller.NodeValue(p, side, depth, alpha, beta);
    const std::int32_t first = SharedNodeValue(shared, children[0].position, children[0].side, depth + 1, alpha, beta);
    if (shared.stop.stop_requested())
        return 0;
    if (maximising ? first >= beta : first <= alpha)
        return first;
    Split split;
    split.children = children;
    split.count = count;
    split.depth = depth;
    split.maximising = maximising;
    split.alpha = alpha;
    split.beta = beta;
    split.taken = 1;
    // The node's own start value: the computer's worst or best possible outcome.
    split.best = maximising ? std::max(first, -shared.cellCount) : std::min(first, shared.cellCount);
    shared.split = &split;
    shared.cancel = false;
    struct : SearchJob {
        SharedSearch* shared;
        void Run(int index) override { SearchChildren(*shared, index); }
    } job;
    job.shared = &shared;
    shared.pool->Run(std::min(shared.threads, count - 1), job);
    shared.cancel = false;
    shared.split = nullptr;
    return split.best.load();
}

// A root move's value searched against `floor`: exact when above the floor as it has risen with the best value
// since. The move is settled when exact or shown below the best.
void Record(SharedSearch& shared, int k, std::int32_t floor, std::int32_t value)
{
    RootEntry& entry = shared.entries[shared.order[k]];
    entry.value = value;
    entry.exact = value > std::max(floor, shared.best.load(std::memory_order_relaxed) - 1);
    // Only an exact value raises the best: one no better than a floor above the best is only a bound.
    std::int32_t seen = shared.best.load(std::memory_order_relaxed);
    while (entry.exact && value > seen && !shared.best.compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
    }
    if (!entry.exact && value > shared.best.load(std::memory_order_relaxed) - 1)
        return;
    shared.settled[k] = true;
    shared.doneSteps.fetch_add(entry.legalMoves, std::memory_order_relaxed);
}

// Below the top score: a value searched in an empty window would be no bound at all.
std::int32_t PassFloor(const SharedSearch& shared)
{
    return std::min(std::max(shared.passFloor, shared.best.load(std::memory_order_relaxed) - 1), shared.cellCount);
}

void SearchRootMoves(SharedSearch& shared, int index)
{
    for (int k; !shared.stop.stop_requested() &&
                (k = shared.taken.fetch_add(1, std::memory_order_relaxed)) < shared.count;) {
        if (shared.settled[k])
            continue;
        const std::int32_t floor = PassFloor(shared);
        const std::int32_t value = shared.searches[index]->RootMoveValue(
            *shared.board, *shared.counts, shared.entries[shared.order[k]].move, shared.next, floor);
        if (shared.stop.stop_requested())
            return;
        Record(shared, k, floor, value);
        if (index == 0)
            shared.ReportDone();
    }
}

// A pass over the moves not yet settled: one a thread, or, where there are no more of them than two a thread,
// one after the other with the replies below each shared out. Those few are mostly moves as good as the best,
// each to be shown so in full: one a thread, a move that takes long (or a thread that gets no core) would keep
// the others waiting. False when aborted.
bool SearchPass(SharedSearch& shared)
{
    if (std::count(shared.settled, shared.settled + shared.count, false) > 2 * shared.threads) {
        shared.taken = 1;
        struct : SearchJob {
            SharedSearch* shared;
            void Run(int index) override { SearchRootMoves(*shared, index); }
        } job;
        job.shared = &shared;
        shared.pool->Run(shared.threads, job);
        return !shared.stop.stop_requested();
    }
    for (int k = 1; k < shared.count; ++k) {
        if (shared.settled[k])
            continue;
        const std::int32_t floor = PassFloor(shared);
        const FastSearch::Position p =
            shared.searches[0]->AfterRootMove(*shared.board, *shared.counts, shared.entries[shared.order[k]].move);
        const std::int32_t value = SharedNodeValue(shared, p, shared.next, 1, floor, shared.cellCount + 1);
        if (shared.stop.stop_requested())
            return false;
        Record(shared, k, floor, value);
        shared.ReportDone();
    }
    return true;
}

} // namespace

bool SearchRootLevelInParallel(const TSearchSnapshot& snapshot, TSearchTables& tables, std::stop_token stop,
                               std::uint8_t me, int level, RootEntry* entries, const int* order, int count,
                               int threads, std::int32_t& best, ProgressSink* progress)
{
    SharedSearch& shared = tables.Parallel();
    const std::uint8_t next = snapshot.FollowingPlayer(me);
    shared.stop = stop;
    shared.pool = &tables.Pool();
    shared.threads = std::clamp(threads, 1, SearchPool::MaxThreads);
    shared.cellCount = snapshot.CellCount;
    shared.cancel = false;
    shared.board = &snapshot.Owner;
    shared.counts = &snapshot.Counts;
    shared.next = next;
    shared.entries = entries;
    shared.order = order;
    shared.count = count;
    shared.best = NothingEvaluated;
    shared.doneSteps = 0;
    shared.reportedSteps = 0;
    shared.progress = progress;
    // The workers read the snapshot's board and counts (shared.board, shared.counts), which stay as they are until
    // the level is done, and nothing else of it.
    BoundTable& table = tables.Bounds();
    for (int i = 0; i < shared.threads; ++i)
        shared.searches[i].emplace(snapshot, me, level, stop, table, &shared.cancel, &shared.best);

    // The first root move, the most promising, before the others: its value is the floor they start from.
    // It takes longest (its value must be exact), so the nodes below it are shared out.
    bool complete = count > 0;
    if (complete) {
        RootEntry& entry = entries[order[0]];
        const FastSearch::Position p = shared.searches[0]->AfterRootMove(snapshot.Owner, snapshot.Counts, entry.move);
        entry.value = SharedNodeValue(shared, p, next, 1, NothingEvaluated - 1, snapshot.CellCount + 1);
        entry.exact = true;
        shared.best = entry.value;
        complete = !shared.stop.stop_requested();
        shared.doneSteps = entry.legalMoves;
        if (complete)
            shared.ReportDone();
    }
    // The other moves in passes, each with a floor above the first move's value at first, one lower each time
    // until every move is settled: a move shown no better than a floor costs one line of replies, one shown
    // better costs all of them, so the few best moves are best shown better only once, against a floor close
    // to their value. A floor at the best value less one settles every move.
    std::fill(shared.settled, shared.settled + count, false);
    shared.settled[0] = true;
    shared.passFloor = shared.best.load() + FirstPassMargin;
    while (complete && std::find(shared.settled, shared.settled + count, false) != shared.settled + count) {
        complete = SearchPass(shared);
        // A bound found before the best rose may now be below it; the next floor is the highest bound less one.
        std::int32_t highest = NothingEvaluated;
        const std::int32_t bestNow = shared.best.load();
        for (int k = 1; k < count; ++k) {
            if (shared.settled[k])
                continue;
            const RootEntry& entry = entries[order[k]];
            if (entry.value <= bestNow - 1) {
                shared.settled[k] = true;
                shared.doneSteps.fetch_add(entry.legalMoves, std::memory_order_relaxed);
            } else {
                highest = std::max(highest, entry.value);
            }
        }
        shared.passFloor = std::min(shared.passFloor - 1, highest - 1);
    }
    best = shared.best.load();
    if (complete)
        shared.ReportDone();
    for (int i = 0; i < shared.threads; ++i)
        FastSearchNodes += shared.searches[i]->Nodes();
    for (auto& search : shared.searches)
        search.reset();
    shared.stop = {};
    return complete;
}
