#include "bound_table.h"
#include "computer_search.h"
#include "expert_search.h"
#include "fast_search.h"
#include "root_level_alone.h"
#include "parallel_search.h"
#include "random.h"
#include "search_pool.h"
#include "search_stats.h"
#include "search_tables.h"
#include "zobrist.h"
#include "tgkuvek.h"

#include <algorithm>

int CollectRootEntries(const TSearchSnapshot& rules, const TBoard& board, std::uint8_t me, RootEntry* entries,
                       int& legalMoves)
{
    int entryCount = 0;
    legalMoves = 0;
    int cloneEntry[BoardBytes];
    std::fill(std::begin(cloneEntry), std::end(cloneEntry), -1);
    rules.ForEachMove(board, me, [&](int c, int r, int dx, int dy) {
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

namespace {

// One progress step per legal move of the root, each followed by the stop test; the clones into one target are
// one position, so their steps come together when that position is searched. Without a publisher it only counts.
class RootProgress final : public ProgressSink {
public:
    RootProgress(TProgressPublisher* publisher, std::stop_token stop, int legalMoves)
        : publisher_(publisher), stop_(std::move(stop)), legalMoves_(legalMoves)
    {
        if (publisher_)
            publisher_->Publish(0, legalMoves_);
    }
    // False when the search is to end.
    bool Step(int steps)
    {
        for (int i = 0; i < steps && publisher_; ++i) {
            publisher_->Publish(++done_, legalMoves_);
            if (stop_.stop_requested())
                return false;
        }
        return true;
    }
    void Steps(int steps) override { Step(steps); }
    void Finish()
    {
        if (publisher_)
            publisher_->Publish(legalMoves_, legalMoves_);
    }
    bool Publishing() const { return publisher_ != nullptr; }

private:
    TProgressPublisher* publisher_;
    std::stop_token stop_;
    int legalMoves_;
    int done_ = 0;
};

TRootChoice ChooseExpertRootMove(const TSearchSnapshot& snapshot, TSearchTables& tables, std::stop_token stop,
                                 TProgressPublisher* publisher)
{
    RootEntry entries[MaxLegalMoves];
    int legalMoves = 0;
    CollectRootEntries(snapshot, snapshot.Owner, snapshot.ToMove, entries, legalMoves);
    RootProgress progress(publisher, stop, legalMoves);
    const TRootChoice choice = ChooseExpertMove(
        snapshot, tables, stop, progress.Publishing() ? ExpertProgress{legalMoves, &progress} : ExpertProgress{});
    if (!choice.Aborted)
        progress.Finish();
    return choice;
}

// The fast loop searches the promising root moves first, so that the best value is known early and the
// other moves only need to be shown worse. A value is exact when it is above the floor it was searched
// with; the floor never passes the best value, so every move of the best value is exact. The order
// comes from the same loop one and two levels shallower (iterative deepening).
TRootChoice ChooseFastRootMove(const TSearchSnapshot& snapshot, TSearchTables& tables, std::stop_token stop,
                               TProgressPublisher* publisher)
{
    TRootChoice choice;
    const std::uint8_t me = snapshot.ToMove;
    RootEntry entries[MaxLegalMoves];
    int legalMoves = 0;
    const int entryCount = CollectRootEntries(snapshot, snapshot.Owner, me, entries, legalMoves);
    RootProgress progress(publisher, stop, legalMoves);

    int order[MaxLegalMoves];
    for (int i = 0; i < entryCount; ++i)
        order[i] = i;
    BoundTable& table = tables.Bounds();
    table.NextGeneration();
    std::int32_t best = NothingEvaluated;
    const int firstLevel = snapshot.Level >= OrderRootFromLevel ? snapshot.Level - 2 : snapshot.Level;
    for (int level = firstLevel; level <= snapshot.Level; ++level) {
        const bool final = level == snapshot.Level;
        best = NothingEvaluated;
        // Lightened players draw while they search, in an order only one thread keeps.
        const bool shared = snapshot.Threads > 1 && !snapshot.Lightened && level >= ParallelFromLevel;
        if (shared) {
            // The final level's progress as its root moves get done.
            if (!SearchRootLevelInParallel(snapshot, tables, stop, me, level, entries, order, entryCount,
                                           snapshot.Threads, best, final ? &progress : nullptr) ||
                stop.stop_requested()) {
                choice.Aborted = true;
                return choice;
            }
        }
        FastSearch fast(snapshot, me, level, stop, table);
        // Values after a stop mean nothing; only a complete turn may choose.
        const bool complete =
            shared || SearchRootLevelAlone(
                          snapshot, fast, snapshot.Owner, snapshot.Counts, me, entries, order, entryCount, best,
                          [&](const RootEntry& entry) { return !final || progress.Step(entry.legalMoves); },
                          [&] { return stop.stop_requested(); });
        FastSearchNodes += fast.Nodes();
        if (!complete) {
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

} // namespace

TRootChoice ChooseComputerMove(const TSearchSnapshot& snapshot, TSearchTables& tables, std::stop_token stop,
                               TProgressPublisher* publisher)
{
    if (snapshot.Level >= ExpertLevel)
        return ChooseExpertRootMove(snapshot, tables, std::move(stop), publisher);
    return ChooseFastRootMove(snapshot, tables, std::move(stop), publisher);
}

void PrepareSearch(TGkuvek& engine)
{
    if (std::any_of(engine.Players + 1, engine.Players + MaxPlayers + 1,
                    [](const TPlayerRec& slot) { return slot.Kind == KindComputer; })) {
        TSearchTables& tables = engine.SearchTables();
        tables.Bounds();
        if (const int threads = SearchThreadCount(engine.SearchThreads); threads > 1) {
            tables.Parallel();
            tables.Pool().Reserve(threads);
        }
    }
    PrepareExpertSearch(engine);
}

// The engine's own progress: raised at once on its thread, published for PollProgress from a thread apart.
class TGkuvek::Publisher final : public TProgressPublisher {
public:
    explicit Publisher(TGkuvek& engine) : engine_(engine) {}
    void Publish(int pos, int total) override { engine_.ReportProgress(pos, total); }

private:
    TGkuvek& engine_;
};

TSearchSnapshot TGkuvek::Snapshot() const
{
    TSearchSnapshot s;
    s.Owner = Owner;
    s.Counts = Counts;
    s.ToMove = Current;
    s.FieldWidth = FieldWidth;
    s.FieldHeight = FieldHeight;
    s.CellExists = CellExists;
    s.CellCount = CellCount;
    s.PlayerCount = PlayerCount;
    for (int p = 0; p <= MaxPlayers; ++p)
        s.Players[p] = Players[p];
    s.Level = CurLevel;
    s.Lightened = CurLightened;
    s.Threads = SearchThreads;
    s.MoveTimeMs = MoveTimeMs;
    // The game's history, when it leads to the position searched (a hint's copy has none): the positions the
    // expert's search could repeat. The other levels do not look (the history is read from its start).
    static_assert(TSearchSnapshot::SeenCapacity > StallTurns + 1);
    if (CurLevel < ExpertLevel)
        return s;
    if (const TGamePosition at = History.Position(); at.Owner == Owner && at.Current == Current) {
        s.SeenTotal = TotalChips(Counts);
        History.ForEachSameChipsPosition([&](const TGamePosition& p) {
            std::uint64_t key = Zobrist.side[p.Current];
            for (int i = 0; i < BoardBytes; ++i)
                if (const int owner = p.Owner.bytes[static_cast<std::size_t>(i)]; owner >= 1 && owner <= MaxPlayers)
                    key ^= Zobrist.chip[owner][i];
            if (s.SeenCount < TSearchSnapshot::SeenCapacity)
                s.Seen[static_cast<std::size_t>(s.SeenCount++)] = key;
        });
    }
    return s;
}

TRootChoice TGkuvek::ChooseMove(SearchKind kind, bool reportProgress)
{
    Publisher publisher(*this);
    if (kind == SearchKind::Reference)
        return ChooseReferenceMove(reportProgress ? &publisher : nullptr);
    return ChooseComputerMove(Snapshot(), *tables_, searchToken_, reportProgress ? &publisher : nullptr);
}

// The rules' own loop on the engine: generation order, every candidate from the plain minimax.
TRootChoice TGkuvek::ChooseReferenceMove(TProgressPublisher* publisher)
{
    TRootChoice choice;
    const std::uint8_t me = Current;
    const std::uint8_t next = FollowingPlayer(me);
    const TSearchSnapshot rules = Snapshot();
    RootEntry entries[MaxLegalMoves];
    int legalMoves = 0;
    const int entryCount = CollectRootEntries(rules, Owner, me, entries, legalMoves);
    RootProgress progress(publisher, searchToken_, legalMoves);
    for (int i = 0; i < entryCount; ++i) {
        if (!progress.Step(entries[i].legalMoves)) {
            choice.Aborted = true;
            return choice;
        }
        const TRootMove& m = entries[i].move;
        TBoard child = Owner;
        TCounts childCounts = Counts;
        ApplyMove(m.Col, m.Row, m.DX, m.DY, child, childCounts);
        const std::int32_t v = Search(child, 1, next, me, childCounts);
        if (AbortRequested || StopRequested()) {
            choice.Aborted = true;
            return choice;
        }
        if (v == choice.Best && choice.Count < MaxExtraCandidates + 1)
            choice.Moves[choice.Count++] = m;
        if (v > choice.Best) {
            choice.Best = v;
            choice.Moves[0] = m;
            choice.Count = 1;
        }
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
    thinker_ = std::jthread([this, serial, alive = std::weak_ptr<int>(alive_), snapshot = Snapshot(),
                             stop = searchToken_] {
        const RandomBorrower borrowed;
        Publisher publisher(*this);
        const TRootChoice choice = ChooseComputerMove(snapshot, *tables_, stop, &publisher);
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
