#include "bound_table.h"
#include "expert_search.h"
#include "fast_search.h"
#include "root_level_alone.h"
#include "parallel_search.h"
#include "random.h"
#include "tgkuvek.h"

#include <algorithm>

int CollectRootEntries(const TGkuvek& engine, const TBoard& board, std::uint8_t me, RootEntry* entries, int& legalMoves)
{
    int entryCount = 0;
    legalMoves = 0;
    int cloneEntry[BoardBytes];
    std::fill(std::begin(cloneEntry), std::end(cloneEntry), -1);
    engine.ForEachMove(board, me, [&](int c, int r, int dx, int dy) {
        ++legalMoves;
        if (IsClone(dx, dy)) {
            int& first = cloneEntry[CellIndex(c + dx, r + dy)];
            if (first >= 0) {
                ++entries[first].legalMoves;
                return true;
            }
            first = entryCount;
        }
        entries[entryCount++].move = TRootMove{c, r, dx, dy};
        return true;
    });
    return entryCount;
}

void OrderRootEntries(RootEntry* entries, int* order, int count)
{
    // Ties keep the order they had, so the earlier levels still count.
    for (int k = 0; k < count; ++k)
        entries[order[k]].orderValue = k;
    std::sort(order, order + count, [&](int a, int b) {
        return entries[a].value != entries[b].value ? entries[a].value > entries[b].value
                                                    : entries[a].orderValue < entries[b].orderValue;
    });
}

TRootChoice TGkuvek::ChooseMove(SearchKind kind, bool reportProgress)
{
    TRootChoice choice;
    const std::uint8_t me = Current;
    const std::uint8_t next = FollowingPlayer(me);

    RootEntry entries[MaxLegalMoves];
    int legalMoves = 0;
    const int entryCount = CollectRootEntries(*this, Owner, me, entries, legalMoves);

    if (reportProgress)
        ReportProgress(0, legalMoves);
    // One progress step per legal move, each followed by the stop test; the clones into one target are one
    // position, so their steps come together when that position is searched.
    int progress = 0;
    auto stepProgress = [&](int steps) {
        for (int i = 0; i < steps && reportProgress; ++i) {
            ReportProgress(++progress, legalMoves);
            if (StopRequested())
                return false;
        }
        return true;
    };
    // Passed on from the calling thread, as the steps of the parallel loop below.
    const ProgressStep step = [](void* context, int steps) { (*static_cast<decltype(stepProgress)*>(context))(steps); };
    if (kind == SearchKind::Fast && CurLevel >= ExpertLevel) {
        choice = ChooseExpertMove(*this, reportProgress ? ExpertProgress{legalMoves, step, &stepProgress}
                                                        : ExpertProgress{});
        if (reportProgress && !choice.Aborted)
            ReportProgress(legalMoves, legalMoves);
        return choice;
    }
    auto childOf = [&](const TRootMove& m, TBoard& child, TCounts& childCounts) {
        child = Owner;
        childCounts = Counts;
        ApplyMove(m.Col, m.Row, m.DX, m.DY, child, childCounts);
    };

    if (kind == SearchKind::Reference) {
        // The rules' own loop: generation order, every candidate from the plain minimax.
        for (int i = 0; i < entryCount; ++i) {
            if (!stepProgress(entries[i].legalMoves)) {
                choice.Aborted = true;
                return choice;
            }
            TBoard child;
            TCounts childCounts;
            childOf(entries[i].move, child, childCounts);
            const std::int32_t v = Search(child, 1, next, me, childCounts);
            if (AbortRequested || StopRequested()) {
                choice.Aborted = true;
                return choice;
            }
            if (v == choice.Best && choice.Count < MaxExtraCandidates + 1)
                choice.Moves[choice.Count++] = entries[i].move;
            if (v > choice.Best) {
                choice.Best = v;
                choice.Moves[0] = entries[i].move;
                choice.Count = 1;
            }
        }
        return choice;
    }

    // The fast loop searches the promising root moves first, so that the best value is known early and the
    // other moves only need to be shown worse. A value is exact when it is above the floor it was searched
    // with; the floor never passes the best value, so every move of the best value is exact. The order
    // comes from the same loop one and two levels shallower (iterative deepening).
    int order[MaxLegalMoves];
    for (int i = 0; i < entryCount; ++i)
        order[i] = i;
    BoundTable::Shared().NextGeneration();
    std::int32_t best = NothingEvaluated;
    const int firstLevel = CurLevel >= OrderRootFromLevel ? CurLevel - 2 : CurLevel;
    for (int level = firstLevel; level <= CurLevel; ++level) {
        const bool final = level == CurLevel;
        best = NothingEvaluated;
        // Lightened players draw while they search, in an order only one thread keeps.
        const bool shared = SearchThreads > 1 && !CurLightened && level >= ParallelFromLevel;
        if (shared) {
            // The final level's progress as its root moves get done.
            if (!SearchRootLevelInParallel(*this, me, level, entries, order, entryCount, SearchThreads, best,
                                           final ? step : nullptr, &stepProgress) ||
                StopRequested()) {
                choice.Aborted = true;
                return choice;
            }
        }
        FastSearch fast(*this, me, level);
        // Values after a stop mean nothing; only a complete turn may choose.
        if (!shared && !SearchRootLevelAlone(
                           *this, fast, Owner, Counts, me, entries, order, entryCount, best,
                           [&](const RootEntry& entry) { return !final || stepProgress(entry.legalMoves); },
                           [&] { return StopRequested(); })) {
            choice.Aborted = true;
            return choice;
        }
        if (!final)
            OrderRootEntries(entries, order, entryCount);
    }
    for (int i = 0; i < entryCount && choice.Count < MaxExtraCandidates + 1; ++i)
        if (entries[i].exact && entries[i].value == best) {
            choice.Best = best;
            choice.Moves[choice.Count++] = entries[i].move;
        }
    return choice;
}

void TGkuvek::ReportProgress(std::int32_t pos, std::int32_t total)
{
    publishedTotal_.store(total, std::memory_order_relaxed);
    publishedPos_.store(pos, std::memory_order_relaxed);
    if (apart_)
        return;
    ProgressTotal = total;
    ProgressPos = pos;
    Raise(OnProgress, this);
}

void TGkuvek::PollProgress()
{
    if (!apart_)
        return;
    const std::int32_t total = publishedTotal_.load(std::memory_order_relaxed);
    const std::int32_t pos = publishedPos_.load(std::memory_order_relaxed);
    if (pos == ProgressPos && total == ProgressTotal)
        return;
    ProgressTotal = total;
    ProgressPos = pos;
    Raise(OnProgress, this);
}

void TGkuvek::ComputerMove()
{
    const TraceScope trace(*this, "CMOV");
    if (Stopped)
        return;
    ShowStatus("I'm thinking");
    search_ = std::stop_source();
    searchToken_ = search_.get_token();
    if (RunsSteps()) {
        StartThinking();
        return;
    }
    PlayChoice(ChooseMove(SearchKind::Fast, true));
}

void TGkuvek::StartThinking()
{
    // The empty pie at once, as a search on this thread shows it; the search then publishes the rest.
    int legalMoves = 0;
    ForEachMove(Owner, Current, [&](int, int, int, int) { return ++legalMoves > 0; });
    publishedPos_.store(0, std::memory_order_relaxed);
    publishedTotal_.store(legalMoves, std::memory_order_relaxed);
    ProgressPos = 0;
    ProgressTotal = legalMoves;
    Raise(OnProgress, this);
    if (Stopped || State != StateThinking)
        return;
    apart_ = true;
    const std::uint64_t serial = ++searchSerial_;
    // The draws of the search come from the game's generator as if it ran here; the window's own
    // draws meanwhile come from elsewhere.
    LendRandom();
    thinker_ = std::jthread([this, serial, alive = std::weak_ptr<int>(alive_)] {
        const RandomBorrower borrowed;
        const TRootChoice choice = ChooseMove(SearchKind::Fast, true);
        Host->Post([this, serial, alive, choice] {
            if (alive.lock())
                ThinkingDone(serial, choice);
        });
    });
}

void TGkuvek::CancelSearch()
{
    search_.request_stop();
    if (!thinker_.joinable())
        return;
    thinker_.join();
    ++searchSerial_;
    apart_ = false;
    ReturnRandom();
}

void TGkuvek::ThinkingDone(std::uint64_t serial, const TRootChoice& choice)
{
    // A stopped or replaced search has been waited for, and its result goes nowhere.
    if (serial != searchSerial_ || !thinker_.joinable())
        return;
    thinker_.join();
    PollProgress();
    apart_ = false;
    ReturnRandom();
    if (Stopped || State != StateThinking)
        return;
    const TraceScope trace(*this, "CMOVEND");
    PlayChoice(choice);
}

void TGkuvek::PlayChoice(const TRootChoice& choice)
{
    if (choice.Aborted || choice.Best == NothingEvaluated)
        return;
    TRootMove move = choice.Moves[0];
    if (const int extras = choice.Count - 1; extras > 0)
        move = choice.Moves[Random(extras + 1)];
    if (AbortRequested || Stopped || State == StateIdle)
        return;
    AnnounceMove(move.Col, move.Row, move.Col + move.DX, move.Row + move.DY, 0);
    if (AbortRequested)
        return;
    State = StateShowingMove;
    SelCol = move.Col;
    SelRow = move.Row;
    MoveDX = move.DX;
    MoveDY = move.DY;
    ShowStatus("My turn is :");
    if (!Delay)
        Schedule(TStep::CompleteMove);
}
