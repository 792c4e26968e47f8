#include "expert_search.h"

#include "bitboard.h"
#include "fast_search.h"
#include "root_level_alone.h"
#include "search_pool.h"
#include "search_stats.h"
#include "search_tables.h"
#include "tgkuvek.h"
#include "zobrist.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

std::atomic<std::uint64_t> ExpertSearchNodes{0};
std::atomic<std::uint64_t> ExpertSearchMoves{0};
std::atomic<std::uint64_t> ExpertSearchDepths{0};

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Win = 20000;
constexpr int Infinity = 30000;
// Values this near a win are wins at a distance from the root; the table keeps them relative to the node.
constexpr int WinBand = Win - 1000;
constexpr int MaxPly = 96;
constexpr int MaxDepth = 64;
constexpr int TableBits = 20;
constexpr int MaxMoves = MaxLegalMoves;
// Nodes between looks at the clock and the stop flags.
constexpr std::uint64_t ClockInterval = 1024;
// One thread counts its time in nodes at this rate: well below what one core does on a crowded 11 x 9 field
// (4,500 a millisecond let the clock's fuse decide there, and under a loaded test run), so that a seeded game
// repeats.
constexpr std::uint64_t NodesPerMs = 2500;
// The one-thread budget in nodes is this machine's rate, measured once per field size on a crowded field of that
// size, times this share: the counted budget then takes about the time of the clock's, so that one thread and
// several compare at equal time, and the fuse still seldom decides. Never less than NodesPerMs: a rate measured
// on a machine busy at that moment (half the nodes under a load of twice the cores) would weaken every later move.
constexpr std::uint64_t CalibrationNodes = 60000;
constexpr double CalibratedShare = 0.7;
// Late-move reductions: from the fourth move on, three plies or more above the leaves, a move that gains
// little by the order's count (a clone that takes nothing, a jump that takes one chip or two but leaves a
// hole among its own, killers included) is first searched a ply shallower. With four players on 9x9 at
// 300 ms a move the expert won 40% (38% with another seed) against 15% without; at 1 s, a ply deeper, no
// more than chance shows (33% against 34% over two seeds); two players on 7x7 at 200 ms 95% against 90%.
constexpr int GainWeight = 4096; // order score per unit of capture gain, above killers and history
constexpr int ReduceFromMove = 3;
constexpr int ReduceFromDepth = 3;
constexpr int QuietBelow = 3 * GainWeight;
// A further iteration costs several times the last one: none is started past this share of the budget.
constexpr double SoftShare = 0.4;
// The hard stop. One thread stops within a few hundred nodes of it: at 1.3 times the budget (ExpertOverrun),
// late enough that its count of nodes decides wherever the machine is not very slow, so that a seeded game
// replays alike. More threads must each get a core to stop, and the move waits for the last: their fuse is far
// enough under the promise of 1.3 times and 5 ms for them to wind down (WindDownMs at least, on a loaded
// machine), but never before the budget.
constexpr double FuseShare = 1.2;
constexpr double WindDownMs = 10;
double FuseMs(double budgetMs, int threads)
{
    const double promise = ExpertOverrunTenths * budgetMs / 10;
    if (threads == 1)
        return promise;
    return std::max(budgetMs, std::min(FuseShare * budgetMs, promise + ExpertOverrunMs - WindDownMs));
}
// With three or four players an opponent that is a computer of levels 1 to 5 plays its own search's move, not
// the one worst for the expert. The paranoid deepening gets this share of the budget; the rest foresees those
// opponents' moves after the first root moves of its order, for one round of turns, and searches on from the
// expert's next turn as deep as the deepening went past that round. Four players on 9x9 against three level-5
// slots, one thread: 55.0% and 68.8% (seeds 1 and 2) at 300 ms a move against 16.2% and 21.2% without, and
// 78.8% and 62.5% at 1 s against 33.8% and 31.2%; three players at 300 ms 75.0% and 68.8% against 32.5% and
// 53.8%. Four candidates with 60% for the deepening did as well as eight with 40% (60.0%, 55.0% at 300 ms).
constexpr double ParanoidShare = 0.6;
constexpr int ForeseenCandidates = 4;
// An opponent with more equally good moves than this, among which its turn draws, is taken to play against
// the expert; with fewer, the worst of them for the expert counts.
constexpr int MaxForeseenTies = 4;

// A computer of levels 1 to 5 that draws only among its equally good moves: its search tells its move.
// Humans, experts and lightened computers (who draw as they search) are taken to play against the expert.
bool Foreseeable(const TPlayerRec& slot)
{
    return slot.Kind == KindComputer && !slot.Lightened && slot.Level != ExpertLevel;
}

struct XMove {
    std::uint8_t from = 0; // clones keep their first source in generation order
    std::uint8_t to = 0;
    bool clone = false;
};

constexpr std::uint16_t NoMove = 0;
constexpr std::uint16_t Pack(const XMove& m) { return static_cast<std::uint16_t>(1 + m.from + 128 * m.to + (m.clone ? 1 << 14 : 0)); }
constexpr XMove Unpack(std::uint16_t packed)
{
    const int v = packed - 1;
    return XMove{static_cast<std::uint8_t>(v & 127), static_cast<std::uint8_t>(v >> 7 & 127), (v >> 14 & 1) != 0};
}

enum Bound : std::uint8_t { BoundUpper = 1, BoundLower = 2, BoundExact = 3 };

// Shared by all threads without locks: an entry is two words, the first the key mixed with the
// second, so that a torn entry fails its check instead of lying.
class Table {
public:
    struct Hit {
        std::uint16_t move = NoMove;
        int value = 0;
        int depth = -1;
        Bound bound = BoundUpper;
    };

    void Allocate()
    {
        if (!slots_)
            slots_ = std::make_unique<Slot[]>(std::size_t{1} << TableBits);
    }
    // A new search; entries of earlier ones no longer count.
    void NextGeneration()
    {
        if (++generation_ == 0) {
            for (std::size_t i = 0; i < (std::size_t{1} << TableBits); ++i) {
                slots_[i].check.store(0, std::memory_order_relaxed);
                slots_[i].data.store(0, std::memory_order_relaxed);
            }
            generation_ = 1;
        }
    }

    bool Probe(std::uint64_t key, Hit& hit) const
    {
        const Slot& slot = slots_[key & Mask];
        const std::uint64_t data = slot.data.load(std::memory_order_relaxed);
        if ((slot.check.load(std::memory_order_relaxed) ^ data) != key || Generation(data) != generation_)
            return false;
        hit.move = static_cast<std::uint16_t>(data & 0xFFFF);
        hit.value = static_cast<std::int16_t>(data >> 16 & 0xFFFF);
        hit.depth = static_cast<int>(data >> 32 & 0xFF);
        hit.bound = static_cast<Bound>(data >> 40 & 3);
        return true;
    }

    void Store(std::uint64_t key, std::uint16_t move, int value, int depth, Bound bound)
    {
        Slot& slot = slots_[key & Mask];
        const std::uint64_t old = slot.data.load(std::memory_order_relaxed);
        const bool same = (slot.check.load(std::memory_order_relaxed) ^ old) == key;
        // A deeper result of this search is kept against a shallower one of another position.
        if (!same && Generation(old) == generation_ && static_cast<int>(old >> 32 & 0xFF) > depth + 2)
            return;
        if (same && move == NoMove)
            move = static_cast<std::uint16_t>(old & 0xFFFF);
        const std::uint64_t data = std::uint64_t{move} | std::uint64_t{static_cast<std::uint16_t>(value)} << 16 |
                                   std::uint64_t(depth & 0xFF) << 32 | std::uint64_t{bound} << 40 |
                                   std::uint64_t{generation_} << 42;
        slot.check.store(key ^ data, std::memory_order_relaxed);
        slot.data.store(data, std::memory_order_relaxed);
    }

private:
    static constexpr std::uint64_t Mask = (std::uint64_t{1} << TableBits) - 1;
    struct Slot {
        std::atomic<std::uint64_t> check{0}, data{0};
    };
    static std::uint16_t Generation(std::uint64_t data) { return static_cast<std::uint16_t>(data >> 42); }

    std::unique_ptr<Slot[]> slots_;
    std::uint16_t generation_ = 0;
};

// The game's positions that the search's could repeat (those since its last clone, the root's included), by key
// with the side to move, each with how often it came round: the rules end a game where one comes round the third
// time. Filled once a move; the search only reads it.
class GamePositions {
public:
    void Clear()
    {
        for (Slot& slot : slots_)
            slot = {};
    }
    void Add(std::uint64_t key)
    {
        for (std::size_t i = key & Mask;; i = (i + 1) & Mask)
            if (slots_[i].count == 0 || slots_[i].key == key) {
                slots_[i].key = key;
                ++slots_[i].count;
                return;
            }
    }
    int Count(std::uint64_t key) const
    {
        for (std::size_t i = key & Mask;; i = (i + 1) & Mask) {
            if (slots_[i].count == 0)
                return 0;
            if (slots_[i].key == key)
                return slots_[i].count;
        }
    }

private:
    // More slots than a game has turns before the stall rule, so that a probe always finds an empty one.
    static constexpr std::size_t Size = 4096;
    static_assert(Size > 2 * StallTurns);
    static constexpr std::size_t Mask = Size - 1;
    struct Slot {
        std::uint64_t key = 0;
        int count = 0;
    };
    Slot slots_[Size];
};

struct Position {
    Bits chips[MaxPlayers + 1]{}; // 1..4
    TCounts counts;
    std::uint64_t key = 0; // of the chips; the side to move is added per node
};

// What every thread reads: the rules' set-up, the clock and the stops. The caller's `abort` stops both phases; the
// fuse, the caller's thread once it has its move, and its budget stop the deepening, the fuse the foresight.
struct Setup {
    const TSearchSnapshot* snapshot = nullptr;
    BoundTable* bounds = nullptr; // the foreseen opponents' fast searches
    std::stop_token abort;
    std::stop_source deepening;
    std::stop_source foresight;
    std::uint8_t me = 0;
    int cellCount = 0;
    int playerCount = 0;
    Bits playable = 0;
    std::uint8_t next[MaxPlayers + 1]{};
    bool takesPart[MaxPlayers + 1]{};
    Clock::time_point start;
    Clock::time_point fuse;
    std::uint64_t nodeLimit = 0; // 0: the clock decides
    double budgetMs = 0;
    double fuseMs = 0;
    double phaseShare = 1; // of the budget that the running phase may spend
    std::atomic<bool> firstDone{false}; // the caller's thread has a move to play
    std::atomic<bool> fuseBlown{false}; // the watch stopped the search at the fuse
    Table* table = nullptr;
    const GamePositions* seen = nullptr;
    int seenTotal = -1; // the chips of those positions; a search position with more repeats none of them
    ExpertProgress progress;
};

// Stops a search at its fuse, whichever threads get a core meanwhile: the searchers look at the clock only
// every so many nodes, and on a loaded machine (or with more threads than cores) the one that decides may
// wait long for its turn. Never before the caller's thread has a move to play.
class FuseWatch {
public:
    FuseWatch() : thread_([this] { Watch(); }) {}
    ~FuseWatch()
    {
        {
            const std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    FuseWatch(const FuseWatch&) = delete;
    FuseWatch& operator=(const FuseWatch&) = delete;

    void Arm(Setup& setup)
    {
        {
            const std::lock_guard lock(mutex_);
            setup_ = &setup;
        }
        wake_.notify_one();
    }
    // After it the watch no longer touches the set-up.
    void Disarm()
    {
        {
            const std::lock_guard lock(mutex_);
            setup_ = nullptr;
        }
        wake_.notify_one();
    }

private:
    void Watch()
    {
        std::unique_lock lock(mutex_);
        while (!quit_) {
            Setup* const setup = setup_;
            const auto changed = [&] { return quit_ || setup_ != setup; };
            // A copy: the wait reads its time again after the set-up may be gone.
            const Clock::time_point fuse = setup ? setup->fuse : Clock::time_point{};
            if (!setup) {
                wake_.wait(lock, changed);
            } else if (Clock::now() < fuse) {
                wake_.wait_until(lock, fuse, changed);
            } else if (setup->firstDone.load(std::memory_order_relaxed)) {
                setup->fuseBlown.store(true, std::memory_order_relaxed);
                setup->deepening.request_stop();
                setup->foresight.request_stop();
                setup_ = nullptr;
            } else {
                wake_.wait_for(lock, std::chrono::milliseconds(1), changed);
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    Setup* setup_ = nullptr;
    bool quit_ = false;
    std::thread thread_; // last: it starts once the rest is made
};

class Searcher {
public:
    void Begin(Setup& setup, bool caller)
    {
        s_ = &setup;
        caller_ = caller;
        nodes_ = charged_ = 0;
        halted_ = false;
        rootCount_ = -1;
        stepsReported_ = 0;
        iterationMove_ = completedMove_ = NoMove;
        completedValue_ = completedDepth_ = 0;
        for (auto& k : killers_)
            k[0] = k[1] = NoMove;
        for (auto& row : history_)
            std::fill(std::begin(row), std::end(row), 0);
    }

    // Iterative deepening from the root; the thread of index 0 decides and stops the others.
    void Deepen(const Position& root, int offset)
    {
        root_ = root;
        for (int depth = 1 + offset; depth <= MaxDepth; ++depth) {
            const int value = Root(root, depth);
            if (halted_)
                break;
            if (!caller_)
                continue;
            completedValue_ = value;
            completedMove_ = iterationMove_;
            completedDepth_ = depth;
            s_->firstDone.store(true, std::memory_order_relaxed);
            if (std::abs(value) >= WinBand || rootCount_ <= 1 || !RoomForAnother())
                break;
        }
        if (caller_)
            s_->deepening.request_stop();
    }

    bool Found() const { return completedMove_ != NoMove; }
    XMove Best() const { return Unpack(completedMove_); }
    int Value() const { return completedValue_; }
    int Depth() const { return completedDepth_; }
    std::uint64_t Nodes() const { return nodes_; }

    // After the deepening, on the caller's thread: the value of the root move `index` of the last iteration
    // when the foreseeable opponents play what their own search plays (the worst for the expert where it
    // finds several equally good moves), searched `depth` plies on from the expert's next turn. Stopped()
    // tells when the budget ran out before it was known.
    int ForeseenValue(int index, int depth)
    {
        halted_ = false;
        Position child = root_;
        Apply(child, s_->me, rootMoves_[index]);
        return Foreseen(child, s_->next[s_->me], depth, 1);
    }
    int RootCount() const { return rootCount_; }
    XMove RootMove(int index) const { return rootMoves_[index]; }
    bool Stopped() const { return halted_; }

private:
    std::uint64_t Spent() const { return nodes_ + charged_; }

    // Past `share` of the phase's budget, or past the fuse.
    bool OverBudget(double share) const
    {
        const auto now = Clock::now();
        if (now >= s_->fuse)
            return true;
        share *= s_->phaseShare;
        if (s_->nodeLimit)
            return Spent() >= static_cast<std::uint64_t>(share * static_cast<double>(s_->nodeLimit));
        return now - s_->start >= std::chrono::duration<double, std::milli>(share * s_->budgetMs);
    }

    // What a prediction may spend, for it looks at no clock: the nodes of the time left before the fuse at the
    // rate counted on one thread, and on one thread no more than the budget's nodes left (fewer only on a machine
    // so slow that the fuse acts).
    std::uint64_t NodesLeft() const
    {
        const double left = std::chrono::duration<double, std::milli>(s_->fuse - Clock::now()).count();
        std::uint64_t nodes = left > 0 ? static_cast<std::uint64_t>(left * static_cast<double>(NodesPerMs)) + 1 : 1;
        if (s_->nodeLimit)
            nodes = std::min(nodes, s_->nodeLimit > Spent() ? s_->nodeLimit - Spent() : 1);
        return nodes;
    }

    // The plies from `side`'s turn to the expert's.
    int PliesToMe(const Position& p, std::uint8_t side) const
    {
        int plies = 0;
        for (; side != s_->me; side = s_->next[side])
            if (p.counts[side] > 0)
                ++plies;
        return plies;
    }

    // The moves of the best value of the fast root loop of `side` (its own level), in generation order, as
    // its turn draws among them: at most `capacity`, none when it has more; -1 when the engine stops it or
    // it would take more than `cap` nodes.
    int Foresee(const Position& p, std::uint8_t side, XMove* out, int capacity, std::uint64_t cap)
    {
        const TSearchSnapshot& rules = *s_->snapshot;
        const int level = std::clamp<int>(rules.Players[side].Level, 1, 5);
        TBoard board;
        for (int q = 1; q <= MaxPlayers; ++q)
            for (Bits chips = p.chips[q]; chips;)
                board.bytes[PopLowest(chips)] = static_cast<std::uint8_t>(q);
        RootEntry entries[MaxLegalMoves];
        int legalMoves = 0;
        const int entryCount = CollectRootEntries(rules, board, side, entries, legalMoves);
        int order[MaxLegalMoves];
        for (int i = 0; i < entryCount; ++i)
            order[i] = i;
        std::int32_t best = NothingEvaluated;
        for (int l = level >= OrderRootFromLevel ? level - 2 : level; l <= level; ++l) {
            s_->bounds->NextGeneration();
            // Its nodes are charged to the expert's budget, not counted as a computer's turn's.
            FastSearch fast(rules, side, l, s_->foresight.get_token(), *s_->bounds);
            fast.LimitNodes(cap);
            const bool complete = SearchRootLevelAlone(
                rules, fast, board, p.counts, side, entries, order, entryCount, best,
                [](const RootEntry&) { return true; },
                [&] {
                    return s_->abort.stop_requested() || fast.Nodes() >= cap || s_->foresight.stop_requested();
                });
            charged_ += fast.Nodes();
            if (!complete)
                return -1;
            cap -= fast.Nodes();
            if (l < level)
                OrderRootEntries(entries, order, entryCount);
        }
        int count = 0;
        for (int i = 0; i < entryCount; ++i)
            if (entries[i].exact && entries[i].value == best) {
                if (count == capacity)
                    return 0;
                const TRootMove& m = entries[i].move;
                out[count++] = XMove{static_cast<std::uint8_t>(CellIndex(m.Col, m.Row)),
                                     static_cast<std::uint8_t>(CellIndex(m.Col + m.DX, m.Row + m.DY)),
                                     IsClone(m.DX, m.DY)};
            }
        return count;
    }

    int Foreseen(const Position& p, std::uint8_t side, int depth, int ply)
    {
        while (p.counts[side] == 0)
            side = s_->next[side];
        if (int value; Ended(p, ply, value))
            return value;
        if (side == s_->me)
            return Node(p, side, depth, -Infinity, Infinity, ply);
        if (Repeats(p, p.key ^ Zobrist.side[side], ply))
            return Final(p, ply);
        const Bits empty = s_->playable & ~Occupied(p);
        if (!(SpreadTwo(p.chips[side]) & empty)) {
            if (!AnyoneCanMove(p))
                return Final(p, ply);
            return Foreseen(p, s_->next[side], depth, ply);
        }
        XMove replies[MaxForeseenTies];
        int count = 0;
        if (Foreseeable(s_->snapshot->Players[side])) {
            count = Foresee(p, side, replies, MaxForeseenTies, NodesLeft());
            if (count < 0 || OverBudget(1) || s_->abort.stop_requested()) {
                halted_ = true;
                return 0;
            }
        }
        if (count == 0)
            return Node(p, side, depth + PliesToMe(p, side), -Infinity, Infinity, ply);
        int worst = Infinity;
        for (int i = 0; i < count && !halted_; ++i) {
            Position child = p;
            Apply(child, side, replies[i]);
            worst = std::min(worst, Foreseen(child, s_->next[side], depth, ply + 1));
        }
        return halted_ ? 0 : worst;
    }

    bool RoomForAnother() const
    {
        const double share = SoftShare * s_->phaseShare;
        if (s_->nodeLimit)
            return Spent() < static_cast<std::uint64_t>(share * static_cast<double>(s_->nodeLimit));
        const double spent = std::chrono::duration<double, std::milli>(Clock::now() - s_->start).count();
        return spent < share * s_->budgetMs;
    }

    // Every so many nodes: the caller's thread looks at the clock and the engine's stop; the others only
    // look at the stop flag.
    void Look()
    {
        if (!caller_) {
            halted_ = s_->deepening.stop_requested();
            return;
        }
        // Only a completed iteration may play, so a first one is never cut short by the budget.
        const bool firstDone = completedMove_ != NoMove || iterationMove_ != NoMove;
        if (firstDone)
            s_->firstDone.store(true, std::memory_order_relaxed);
        // A stopped move ends at once, even before its first iteration is done.
        const bool aborted = s_->abort.stop_requested();
        if (!aborted)
            ReportProgress();
        if (aborted || (OverBudget(1) && firstDone)) {
            halted_ = true;
            s_->deepening.request_stop();
        }
    }

    // The share of the budget spent, in whole steps below the last. Counted in nodes it is the clock's share
    // of the fuse wherever that is ahead: on a machine too slow for the node budget the fuse ends the move.
    void ReportProgress()
    {
        const ExpertProgress& progress = s_->progress;
        if (!progress.sink || progress.steps < 2)
            return;
        double share = std::chrono::duration<double, std::milli>(Clock::now() - s_->start).count() / s_->budgetMs;
        if (s_->nodeLimit)
            share = std::max(static_cast<double>(Spent()) / static_cast<double>(s_->nodeLimit),
                             share * s_->budgetMs / s_->fuseMs);
        const int done = std::min(progress.steps - 1, static_cast<int>(share * progress.steps));
        if (done > stepsReported_) {
            progress.sink->Steps(done - stepsReported_);
            stepsReported_ = done;
        }
    }

    int Total(const TCounts& c) const
    {
        int total = 0;
        for (int p = 1; p <= s_->playerCount; ++p)
            total += c[p];
        return total;
    }

    Bits Occupied(const Position& p) const { return p.chips[1] | p.chips[2] | p.chips[3] | p.chips[4]; }

    int Evaluate(const Position& p) const { return 2 * p.counts[s_->me] - Total(p.counts); }

    // The game is over: won when the computer has the most chips.
    int Final(const Position& p, int ply) const
    {
        int others = 0;
        for (int q = 1; q <= MaxPlayers; ++q)
            if (q != s_->me)
                others = std::max<int>(others, p.counts[q]);
        const int mine = p.counts[s_->me];
        return mine > others ? Win - ply : mine < others ? -Win + ply : 0;
    }

    // The value of a position where the expert is out, alone, or the field is full.
    bool Ended(const Position& p, int ply, int& value) const
    {
        const int total = Total(p.counts);
        if (p.counts[s_->me] == 0)
            value = -Win + ply;
        else if (total == p.counts[s_->me])
            value = Win - ply;
        else if (total == s_->cellCount)
            value = Final(p, ply);
        else
            return false;
        return true;
    }

    // Notes the position at `ply` with `side` to move (key with the side) and tells whether it comes round the
    // third time there: the game in the game's history, the path from the root, and this one.
    bool Repeats(const Position& p, std::uint64_t key, int ply)
    {
        const int total = Total(p.counts);
        pathKeys_[ply] = key;
        pathTotals_[ply] = total;
        int seen = total == s_->seenTotal && s_->seen ? s_->seen->Count(key) : 0;
        // Only jumps keep the number of chips: the path is looked at back to its last clone.
        for (int i = ply - 1; i >= 1 && pathTotals_[i] == total; --i)
            seen += pathKeys_[i] == key;
        return seen + 1 >= TGameHistory::RepetitionEnd;
    }

    bool AnyoneCanMove(const Position& p) const
    {
        const Bits empty = s_->playable & ~Occupied(p);
        for (int q = 1; q <= MaxPlayers; ++q)
            if (s_->takesPart[q] && p.counts[q] > 0 && (SpreadTwo(p.chips[q]) & empty))
                return true;
        return false;
    }

    static void Apply(Position& p, std::uint8_t side, const XMove& m)
    {
        int converted = TakeAround(p.chips, p.counts, side, m.to, [&](int q, Bits taken) {
            while (taken) {
                const int cell = PopLowest(taken);
                p.key ^= Zobrist.chip[q][cell] ^ Zobrist.chip[side][cell];
            }
        });
        p.chips[side] |= Bit(m.to);
        p.key ^= Zobrist.chip[side][m.to];
        if (m.clone) {
            ++converted;
        } else {
            p.chips[side] &= ~Bit(m.from);
            p.key ^= Zobrist.chip[side][m.from];
        }
        p.counts[side] += converted;
    }

    // Every move of `side` once per resulting position, with an order score: the table's move, then the
    // chips a move takes (a clone adds one, a jump leaves a hole among its own), the killers, the history.
    int Generate(const Position& p, std::uint8_t side, std::uint16_t tableMove, int ply, XMove* out, int* scores) const
    {
        const Bits empty = s_->playable & ~Occupied(p);
        const Bits own = p.chips[side];
        const Bits others = Occupied(p) & ~own;
        int count = 0;
        auto add = [&](const XMove& m, int gain) {
            const std::uint16_t packed = Pack(m);
            int score = gain * GainWeight + history_[m.clone ? m.to : m.from][m.to];
            if (packed == tableMove)
                score = 1 << 30;
            else if (packed == killers_[ply][0])
                score += 2048;
            else if (packed == killers_[ply][1])
                score += 1024;
            out[count] = m;
            scores[count++] = score;
        };
        for (Bits clones = SpreadOne(own) & empty; clones;) {
            const int t = PopLowest(clones);
            const int from = LowestBit(Neighbours[t] & own);
            add(XMove{static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(t), true},
                2 * PopCount(Neighbours[t] & others) + 2);
        }
        for (Bits sources = own; sources;) {
            const int s = PopLowest(sources);
            const int exposed = PopCount(Neighbours[s] & own);
            for (Bits targets = WithinTwo[s] & ~Neighbours[s] & empty; targets;) {
                const int t = PopLowest(targets);
                add(XMove{static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(t), false},
                    2 * PopCount(Neighbours[t] & others) - std::min(exposed, 2));
            }
        }
        return count;
    }

    // Moves the best-scored remaining move to position i.
    static void PickNext(XMove* moves, int* scores, int i, int count)
    {
        int best = i;
        for (int j = i + 1; j < count; ++j)
            if (scores[j] > scores[best])
                best = j;
        std::swap(moves[i], moves[best]);
        std::swap(scores[i], scores[best]);
    }

    void Reward(std::uint8_t, const XMove& m, int depth, int ply)
    {
        const std::uint16_t packed = Pack(m);
        if (killers_[ply][0] != packed) {
            killers_[ply][1] = killers_[ply][0];
            killers_[ply][0] = packed;
        }
        int& h = history_[m.clone ? m.to : m.from][m.to];
        h = std::min(h + depth * depth, 1000);
    }

    static int ToTable(int v, int ply) { return v >= WinBand ? v + ply : v <= -WinBand ? v - ply : v; }
    static int FromTable(int v, int ply) { return v >= WinBand ? v - ply : v <= -WinBand ? v + ply : v; }

    int Node(const Position& p, std::uint8_t side, int depth, int alpha, int beta, int ply)
    {
        if (++nodes_ % ClockInterval == 0)
            Look();
        if (halted_)
            return 0;
        while (p.counts[side] == 0)
            side = s_->next[side];
        if (int value; Ended(p, ply, value))
            return value;
        const std::uint64_t key = p.key ^ Zobrist.side[side];
        // The third time round ends the game as if the field were full.
        if (Repeats(p, key, ply))
            return Final(p, ply);
        if (depth <= 0 || ply >= MaxPly - 1)
            return Evaluate(p);

        Table::Hit hit;
        std::uint16_t tableMove = NoMove;
        if (s_->table->Probe(key, hit)) {
            tableMove = hit.move;
            if (hit.depth >= depth) {
                const int v = FromTable(hit.value, ply);
                if (hit.bound == BoundExact || (hit.bound == BoundLower && v >= beta) ||
                    (hit.bound == BoundUpper && v <= alpha))
                    return v;
            }
        }

        XMove moves[MaxMoves];
        int scores[MaxMoves];
        const int count = Generate(p, side, tableMove, ply, moves, scores);
        if (count == 0) {
            if (!AnyoneCanMove(p))
                return Final(p, ply);
            return Node(p, s_->next[side], depth, alpha, beta, ply);
        }

        const bool maximising = side == s_->me;
        const int alphaIn = alpha, betaIn = beta;
        int best = maximising ? -Infinity : Infinity;
        XMove bestMove = moves[0];
        const std::uint8_t following = s_->next[side];
        for (int i = 0; i < count; ++i) {
            PickNext(moves, scores, i, count);
            Position child = p;
            Apply(child, side, moves[i]);
            int v;
            // A late move that takes little is first searched a ply shallower, and in full only if that
            // does not show it worse.
            const bool reduce = depth >= ReduceFromDepth && i >= ReduceFromMove && scores[i] < QuietBelow;
            // The first move with the full window, the others only shown worse, unless they are not.
            if (i == 0) {
                v = Node(child, following, depth - 1, alpha, beta, ply + 1);
            } else if (maximising) {
                v = alpha + 1;
                if (reduce)
                    v = Node(child, following, depth - 2, alpha, alpha + 1, ply + 1);
                if (v > alpha && !halted_)
                    v = Node(child, following, depth - 1, alpha, alpha + 1, ply + 1);
                if (v > alpha && v < beta && !halted_)
                    v = Node(child, following, depth - 1, alpha, beta, ply + 1);
            } else {
                v = beta - 1;
                if (reduce)
                    v = Node(child, following, depth - 2, beta - 1, beta, ply + 1);
                if (v < beta && !halted_)
                    v = Node(child, following, depth - 1, beta - 1, beta, ply + 1);
                if (v < beta && v > alpha && !halted_)
                    v = Node(child, following, depth - 1, alpha, beta, ply + 1);
            }
            if (halted_)
                return 0;
            if (maximising ? v > best : v < best) {
                best = v;
                bestMove = moves[i];
                if (maximising)
                    alpha = std::max(alpha, v);
                else
                    beta = std::min(beta, v);
                if (alpha >= beta) {
                    Reward(side, moves[i], depth, ply);
                    break;
                }
            }
        }
        const Bound bound = best <= alphaIn ? BoundUpper : best >= betaIn ? BoundLower : BoundExact;
        s_->table->Store(key, Pack(bestMove), ToTable(best, ply), depth, bound);
        return best;
    }

    int Root(const Position& p, int depth)
    {
        if (rootCount_ < 0) {
            Table::Hit hit;
            const std::uint16_t tableMove =
                s_->table->Probe(p.key ^ Zobrist.side[s_->me], hit) ? hit.move : NoMove;
            rootCount_ = Generate(p, s_->me, tableMove, 0, rootMoves_, rootScores_);
            for (int i = 0; i < rootCount_; ++i)
                PickNext(rootMoves_, rootScores_, i, rootCount_);
        }
        iterationMove_ = NoMove;
        int alpha = -Infinity;
        const int beta = Infinity;
        int best = -Infinity;
        int bestIndex = 0;
        const std::uint8_t following = s_->next[s_->me];
        for (int i = 0; i < rootCount_; ++i) {
            Position child = p;
            Apply(child, s_->me, rootMoves_[i]);
            int v;
            if (i == 0) {
                v = Node(child, following, depth - 1, alpha, beta, 1);
            } else {
                v = Node(child, following, depth - 1, alpha, alpha + 1, 1);
                if (v > alpha && !halted_)
                    v = Node(child, following, depth - 1, alpha, beta, 1);
            }
            if (halted_)
                break;
            if (v > best) {
                best = v;
                bestIndex = i;
                alpha = std::max(alpha, v);
                // A move proved best, even in an unfinished iteration, may be played.
                if (caller_)
                    iterationMove_ = Pack(rootMoves_[i]);
            }
        }
        // The best move leads the next iteration; the others keep their order.
        std::rotate(rootMoves_, rootMoves_ + bestIndex, rootMoves_ + bestIndex + 1);
        if (halted_ && caller_ && iterationMove_ != NoMove) {
            completedMove_ = iterationMove_;
            completedValue_ = best;
        }
        s_->table->Store(p.key ^ Zobrist.side[s_->me], Pack(rootMoves_[0]), best, depth, BoundExact);
        return best;
    }

    Setup* s_ = nullptr;
    bool caller_ = false; // the thread of index 0, which decides
    Position root_;
    std::uint64_t nodes_ = 0;
    std::uint64_t charged_ = 0; // the foreseen opponents' search nodes, counted in the expert's budget
    bool halted_ = false;
    std::uint16_t killers_[MaxPly][2]{};
    std::uint64_t pathKeys_[MaxPly]{};
    int pathTotals_[MaxPly]{};
    int history_[BoardBytes][BoardBytes]{};
    XMove rootMoves_[MaxMoves];
    int rootScores_[MaxMoves]{};
    int rootCount_ = 0;
    std::uint16_t iterationMove_ = NoMove;
    std::uint16_t completedMove_ = NoMove;
    int completedValue_ = 0;
    int completedDepth_ = 0;
    int stepsReported_ = 0;
};

} // namespace

// Kept by its owner's tables from move to move: the table and the searchers are too large for a stack and must not
// be allocated per move.
struct ExpertState {
    Table table;
    GamePositions seen;
    Searcher searchers[SearchPool::MaxThreads];
    FuseWatch fuseWatch;
};

ExpertState* NewExpertState() { return new ExpertState; }
void ExpertStateDelete::operator()(ExpertState* state) const { delete state; }
void AllocateExpertTable(ExpertState& state) { state.table.Allocate(); }

namespace {

struct DeepenJob final : SearchJob {
    ExpertState& state;
    const Position& root;
    DeepenJob(ExpertState& s, const Position& r) : state(s), root(r) {}
    void Run(int index) override { state.searchers[index].Deepen(root, index % 2); }
};

// One thread's nodes a millisecond on a two-player field of the given size, about half of it covered in a fixed
// pattern: a fixed number of nodes searched and timed.
double MeasureNodesPerMs(int width, int height, ExpertState& state)
{
    Setup setup;
    setup.me = 1;
    setup.cellCount = width * height;
    setup.playerCount = MaxPlayers;
    setup.table = &state.table;
    setup.next[1] = 2;
    setup.next[2] = 1;
    setup.next[3] = 1;
    setup.next[4] = 1;
    setup.takesPart[1] = setup.takesPart[2] = true;
    Position root;
    for (int c = 1; c <= width; ++c)
        for (int r = 1; r <= height; ++r) {
            const int i = CellIndex(c, r);
            setup.playable |= Bit(i);
            if ((c * 7 + r * 3) % 9 < 5) {
                const int owner = 1 + (c * 5 + r) % 2;
                root.chips[owner] |= Bit(i);
                root.key ^= Zobrist.chip[owner][i];
                ++root.counts[owner];
            }
        }
    setup.budgetMs = 1e9;
    setup.nodeLimit = CalibrationNodes;
    setup.start = Clock::now();
    setup.fuse = setup.start + std::chrono::milliseconds(500);
    state.table.NextGeneration();
    Searcher& searcher = state.searchers[0];
    searcher.Begin(setup, true);
    searcher.Deepen(root, 0);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - setup.start).count();
    return static_cast<double>(searcher.Nodes()) / std::max(ms, 0.01);
}

// More threads than cores only wait for one another to get a core, and the move for the last of them.
int ExpertThreads(int requested) { return std::min(SearchThreadCount(requested), SearchThreadCount(0)); }

// One thread counts its time in nodes at this machine's rate on the field's size, measured once per size in the
// process: the speed of the machine, the one thing the owners' searches have in common, so that the same position
// gets the same move (and the same hint) however many engines search.
double CalibratedRate(int width, int height, int threads, ExpertState& state)
{
    static std::mutex measuring;
    static double nodesPerMs[MaxColumns + 1][MaxRows + 1]{}; // 0 until measured
    const std::lock_guard lock(measuring);
    double& rate = nodesPerMs[std::clamp(width, 0, MaxColumns)][std::clamp(height, 0, MaxRows)];
    if (ExpertThreads(threads) == 1 && rate == 0)
        rate = MeasureNodesPerMs(width, height, state);
    return rate;
}

} // namespace

void PrepareExpertSearch(TGkuvek& engine)
{
    if (std::none_of(engine.Players + 1, engine.Players + MaxPlayers + 1,
                     [](const TPlayerRec& slot) { return slot.Kind == KindComputer && slot.Level == ExpertLevel; }))
        return;
    TSearchTables& tables = engine.SearchTables();
    ExpertState& state = tables.Expert();
    state.table.Allocate();
    CalibratedRate(engine.FieldWidth, engine.FieldHeight, engine.SearchThreads, state);
    tables.Bounds();
    tables.Pool().Reserve(SearchThreadCount(engine.SearchThreads));
}

TRootChoice ChooseExpertMove(TGkuvek& engine, const ExpertProgress& progress)
{
    return ChooseExpertMove(engine.Snapshot(), engine.SearchTables(), engine.SearchStop(), progress);
}

TRootChoice ChooseExpertMove(const TSearchSnapshot& snapshot, TSearchTables& tables, std::stop_token stop,
                             const ExpertProgress& progress)
{
    TRootChoice choice;
    ExpertState& state = tables.Expert();
    state.table.Allocate();
    const int threads = ExpertThreads(snapshot.Threads);
    const double nodesPerMs = CalibratedRate(snapshot.FieldWidth, snapshot.FieldHeight, snapshot.Threads, state);
    state.table.NextGeneration();

    Setup setup;
    setup.snapshot = &snapshot;
    setup.bounds = &tables.Bounds();
    setup.abort = stop;
    setup.me = snapshot.ToMove;
    setup.cellCount = snapshot.CellCount;
    setup.playerCount = snapshot.PlayerCount;
    setup.table = &state.table;
    setup.progress = progress;
    setup.budgetMs = std::max(MinMoveTimeMs, snapshot.MoveTimeMs);
    setup.fuseMs = FuseMs(setup.budgetMs, threads);
    setup.start = Clock::now();
    setup.fuse = setup.start + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double, std::milli>(setup.fuseMs));
    if (threads == 1)
        setup.nodeLimit = static_cast<std::uint64_t>(
            setup.budgetMs * std::max(static_cast<double>(NodesPerMs), nodesPerMs * CalibratedShare));
    // An abort ends both phases for every thread.
    const std::stop_callback abort(stop, [&setup] {
        setup.deepening.request_stop();
        setup.foresight.request_stop();
    });
    Position root;
    root.counts = snapshot.Counts;
    for (int c = 1; c <= snapshot.FieldWidth; ++c)
        for (int r = 1; r <= snapshot.FieldHeight; ++r) {
            const int i = CellIndex(c, r);
            if (snapshot.CellExists(c, r) != 0)
                setup.playable |= Bit(i);
            if (const int owner = snapshot.Owner(c, r); owner >= 1 && owner <= MaxPlayers) {
                root.chips[owner] |= Bit(i);
                root.key ^= Zobrist.chip[owner][i];
            }
        }
    // The game's positions the search's could repeat, when the snapshot has them.
    state.seen.Clear();
    if (snapshot.SeenTotal >= 0) {
        setup.seen = &state.seen;
        setup.seenTotal = snapshot.SeenTotal;
        for (int i = 0; i < snapshot.SeenCount; ++i)
            state.seen.Add(snapshot.Seen[static_cast<std::size_t>(i)]);
    }
    for (int p = 1; p <= MaxPlayers; ++p) {
        setup.next[p] = snapshot.FollowingPlayer(static_cast<std::uint8_t>(p));
        setup.takesPart[p] = snapshot.Players[p].Kind != KindNone;
    }

    // A round of turns: the expert and each opponent still in the game once. Two players keep the plain
    // search; so does a lightened expert, whose slot would lighten the opponents' searches too.
    int round = 0;
    bool foreseeable = false;
    for (int p = 1; p <= MaxPlayers; ++p)
        if (setup.takesPart[p] && root.counts[p] > 0) {
            ++round;
            foreseeable = foreseeable || (p != setup.me && Foreseeable(snapshot.Players[p]));
        }
    const bool foresee = round >= 3 && foreseeable && !snapshot.Lightened;
    if (foresee)
        setup.phaseShare = ParanoidShare;

    for (int i = 0; i < threads; ++i)
        state.searchers[i].Begin(setup, i == 0);
    DeepenJob job(state, root);
    state.fuseWatch.Arm(setup);
    tables.Pool().Run(threads, job);

    Searcher& main = state.searchers[0];
    XMove m = main.Best();
    int value = main.Value();
    // A win against every reply needs no foreseeing, nor does a single move.
    if (foresee && main.Found() && main.Value() < WinBand && main.RootCount() > 1 &&
        !stop.stop_requested() && !setup.fuseBlown.load(std::memory_order_relaxed)) {
        setup.phaseShare = 1;
        const int depth = std::max(1, main.Depth() - round);
        int best = -Infinity;
        for (int i = 0; i < std::min(ForeseenCandidates, main.RootCount()); ++i) {
            const int v = main.ForeseenValue(i, depth);
            if (main.Stopped())
                break;
            if (v > best) {
                best = v;
                m = main.RootMove(i);
                value = v;
            }
        }
    }
    state.fuseWatch.Disarm();
    for (int i = 0; i < threads; ++i)
        ExpertSearchNodes += state.searchers[i].Nodes();
    ++ExpertSearchMoves;
    ExpertSearchDepths += static_cast<std::uint64_t>(main.Depth());
    if (stop.stop_requested()) {
        choice.Aborted = true;
        return choice;
    }
    if (!main.Found())
        return choice;
    const int fromCol = m.from / MaxRows + 1, fromRow = m.from % MaxRows + 1;
    const int toCol = m.to / MaxRows + 1, toRow = m.to % MaxRows + 1;
    choice.Best = value;
    choice.Moves[0] = TRootMove{fromCol, fromRow, toCol - fromCol, toRow - fromRow};
    choice.Count = 1;
    return choice;
}
