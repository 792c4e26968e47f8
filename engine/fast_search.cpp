#include "fast_search.h"

#include "random.h"
#include "search_stats.h"

#include <algorithm>
#include <bit>

std::atomic<std::uint64_t> FastSearchNodes{0};

namespace {
constexpr int ThinningLimit = 15;
// Nodes with fewer plies left are cheaper to search again than to look up.
constexpr int TablePlies = 3;

// One step of a 64-bit hash: the word folded in by a full multiply.
constexpr std::uint64_t Fold(std::uint64_t h, std::uint64_t word, std::uint64_t k)
{
    const unsigned __int128 m = static_cast<unsigned __int128>(h ^ word) * k;
    return static_cast<std::uint64_t>(m) ^ static_cast<std::uint64_t>(m >> 64);
}
constexpr std::uint64_t KeyA = 0x9E3779B97F4A7C15ull, KeyB = 0xD6E8FEB86659FD93ull;
} // namespace

FastSearch::FastSearch(const TSearchSnapshot& snapshot, std::uint8_t me, int level, std::stop_token stop,
                       BoundTable& table, const std::atomic<bool>* cancel, const std::atomic<std::int32_t>* sharedBest)
    : me_(me), level_(level > 0 ? level : snapshot.Level), lightened_(snapshot.Lightened),
      cellCount_(snapshot.CellCount), playerCount_(snapshot.PlayerCount), stop_(std::move(stop)), cancel_(cancel),
      sharedBest_(sharedBest)
{
    for (int c = 1; c <= snapshot.FieldWidth; ++c)
        for (int r = 1; r <= snapshot.FieldHeight; ++r) {
            field_ |= Bit(CellIndex(c, r));
            if (snapshot.CellExists(c, r) != 0)
                playable_ |= Bit(CellIndex(c, r));
        }
    std::uint64_t parts = 0;
    for (int p = 1; p <= MaxPlayers; ++p) {
        next_[p] = snapshot.FollowingPlayer(static_cast<std::uint8_t>(p));
        takesPart_[p] = snapshot.Players[p].Kind != KindNone;
        parts |= std::uint64_t{takesPart_[p]} << p;
    }
    if (!lightened_)
        table_ = &table;
    else
        draws_ = InlineRandom();
    // Everything a value depends on besides the position, the side to move and the plies left.
    const std::uint64_t setup[] = {static_cast<std::uint64_t>(playable_), static_cast<std::uint64_t>(playable_ >> 64),
                                   static_cast<std::uint64_t>(field_), static_cast<std::uint64_t>(field_ >> 64),
                                   parts | std::uint64_t{me_} << 8 | std::uint64_t(cellCount_) << 16 |
                                       std::uint64_t(playerCount_) << 32};
    setupKey_ = BoundKey{KeyA, KeyB};
    for (const std::uint64_t word : setup)
        setupKey_ = BoundKey{Fold(setupKey_.a, word, KeyB), Fold(setupKey_.b, word, KeyA)};
}

BoundKey FastSearch::KeyOf(const Position& p, std::uint8_t side, int plies) const
{
    const auto counts = std::bit_cast<std::uint32_t>(p.counts);
    BoundKey key{Fold(setupKey_.a, std::uint64_t{counts} << 16 | std::uint64_t{side} << 8 | std::uint64_t(plies), KeyA),
                 Fold(setupKey_.b, std::uint64_t{counts} << 16 | std::uint64_t{side} << 8 | std::uint64_t(plies), KeyB)};
    for (int q = 1; q <= MaxPlayers; ++q) {
        const auto low = static_cast<std::uint64_t>(p.chips[q]), high = static_cast<std::uint64_t>(p.chips[q] >> 64);
        key.a = Fold(Fold(key.a, low, KeyA), high, KeyA);
        key.b = Fold(Fold(key.b, low, KeyB), high, KeyB);
    }
    return key;
}

int FastSearch::Total(const TCounts& counts) const
{
    int total = 0;
    for (int p = 1; p <= playerCount_; ++p)
        total += counts[p];
    return total;
}

std::int32_t FastSearch::Score(const TCounts& counts) const { return 2 * counts[me_] - Total(counts); }

Bits FastSearch::Occupied(const Position& p) const
{
    return p.chips[1] | p.chips[2] | p.chips[3] | p.chips[4];
}

FastSearch::Position FastSearch::Load(const TBoard& board, const TCounts& counts) const
{
    Position p{};
    p.counts = counts;
    // Chips outside the field rectangle never take part in a move.
    for (int i = 0; i < BoardBytes; ++i)
        if (const int owner = board.bytes[i]; owner >= 1 && owner <= MaxPlayers && (field_ & Bit(i)))
            p.chips[owner] |= Bit(i);
    return p;
}

std::int32_t FastSearch::RootMoveValue(const TBoard& board, const TCounts& counts, std::uint8_t side,
                                       std::int32_t floor)
{
    return Node(Load(board, counts), 1, side, floor, cellCount_ + 1);
}

FastSearch::Position FastSearch::AfterRootMove(const TBoard& board, const TCounts& counts, const TRootMove& move) const
{
    Position p = Load(board, counts);
    Apply(p, me_,
          Move{static_cast<std::uint8_t>(CellIndex(move.Col, move.Row)),
               static_cast<std::uint8_t>(CellIndex(move.Col + move.DX, move.Row + move.DY)), IsClone(move.DX, move.DY)});
    return p;
}

std::int32_t FastSearch::RootMoveValue(const TBoard& board, const TCounts& counts, const TRootMove& move,
                                       std::uint8_t side, std::int32_t floor)
{
    return Node(AfterRootMove(board, counts, move), 1, side, floor, cellCount_ + 1);
}

// The start of Node, up to its move loop: where Node would end early or prune by bounds of its own, the node
// is not shared out.
int FastSearch::Children(const Position& p, std::uint8_t side, int depth, Child* out, int capacity,
                         bool& maximising) const
{
    // Two levels above the limit the opponent's replies are bounded by the computer's best answer
    // (ReplyBound), one level above they are only counted (Frontier).
    if (lightened_ || depth + 3 > level_)
        return 0;
    while (p.counts[side] == 0)
        side = next_[side];
    const int total = Total(p.counts);
    if (p.counts[me_] == 0 || total == p.counts[me_] || total == cellCount_)
        return 0;
    if (!(SpreadTwo(p.chips[side]) & playable_ & ~Occupied(p)))
        return 0;
    Move moves[MaxMoves];
    const int count = OrderedMoves(p, side, moves);
    if (count > capacity)
        return 0;
    maximising = side == me_;
    for (int i = 0; i < count; ++i) {
        out[i] = Child{p, next_[side]};
        Apply(out[i].position, side, moves[i]);
    }
    return count;
}

std::int32_t FastSearch::NodeValue(const Position& p, std::uint8_t side, int depth, std::int32_t alpha,
                                   std::int32_t beta)
{
    return Node(p, depth, side, alpha, beta);
}

std::int32_t FastSearch::ChildValue(const Child& child, int depth, std::int32_t alpha, std::int32_t beta)
{
    return Node(child.position, depth + 1, child.side, alpha, beta);
}

// The node's floor raised to one below the shared best, but kept below beta: in an empty window a value would
// not tell whether it is an upper or a lower bound, and the table must hold only true ones. Fail-soft values stay
// true bounds against the floor as read when the node is done, which is never lower than the floors its children
// read.
std::int32_t FastSearch::Floor(std::int32_t alpha, std::int32_t beta) const
{
    if (!sharedBest_)
        return alpha;
    return std::min(std::max(alpha, sharedBest_->load(std::memory_order_relaxed) - 1), beta - 1);
}

bool FastSearch::Halted() const
{
    return (cancel_ && cancel_->load(std::memory_order_relaxed)) || (nodeLimit_ && nodes_ >= nodeLimit_) ||
           stop_.stop_requested();
}

bool FastSearch::AnyoneCanMove(const Position& p) const
{
    const Bits empty = playable_ & ~Occupied(p);
    for (int q = 1; q <= MaxPlayers; ++q)
        if (takesPart_[q] && p.counts[q] > 0 && (SpreadTwo(p.chips[q]) & empty))
            return true;
    return false;
}

// The ceiling for the computer to move with two or three plies left and the others walled in: no empty cell
// within two steps of their chips, and none of a slot that takes no part. Then a move into an empty cell converts
// nothing, and a clone gains one. Two plies: if the computer's first move empties a cell that touches their
// chips, someone who touches it can move and the last ply is theirs, which never raises the score; otherwise
// neither move converts: at most +2. Three plies: a first move that frees nobody leaves them walled in with two
// plies (at most 1 + 2). One that frees them is a jump out of a cell x within two steps of them, into a cell that
// touches none of theirs; only x is within their reach, so the first of them in turn order who reaches it moves
// into it. After its clone into x (costing 1 + 2c for the c chips it converts) the last move
// can take only x and those c: at most -1 - 2c + 1 + 2(1 + c) = +2. After its jump from z into x (costing 2c):
// into an old empty cell at most +3 the same way, into z the k_z chips of theirs around z and the c_z of those c
// that touch z: +1 + 2 (k_z + c_z - c) (ThreePlyGain). Taking all their chips wins only above the last ply, and
// neither of the first two plies can.
// Two plies before the limit, with the computer to move: if another player can still move after any move of
// the computer, the last ply is that player's and never raises the score, so the computer's best immediate gain
// bounds the node. Two chips of the others five or more steps apart, each with an empty cell within its reach,
// see to that: one move fills one cell and converts chips next to it, so it touches at most one of the two, and
// one of them is never taken, which also rules out a win.
bool FastSearch::OthersKeepAMove(const Position& p) const
{
    const Bits empty = playable_ & ~Occupied(p);
    Bits mobile = 0;
    for (int q = 1; q <= MaxPlayers; ++q)
        if (q != me_ && takesPart_[q])
            mobile |= p.chips[q];
    mobile &= SpreadTwo(empty);
    if (!mobile)
        return false;
    // Looking from both ends of the set finds two far-apart chips wherever there are any to find, nearly always.
    for (const int end : {LowestBit(mobile), HighestBit(mobile)})
        if (mobile & ~SpreadTwo(SpreadTwo(Bit(end))))
            return true;
    return false;
}

bool FastSearch::OthersWalledIn(const Position& p) const
{
    const Bits empty = playable_ & ~Occupied(p);
    for (int q = 1; q <= MaxPlayers; ++q)
        if (q != me_ && p.chips[q] && (!takesPart_[q] || (SpreadTwo(p.chips[q]) & empty)))
            return false;
    return true;
}

// What the computer can gain at most in three plies with the others walled in: 3, or more where one of its jumps
// frees them and the first of them in turn order who reaches the freed cell x can only jump into it; the score
// after that reply is at most the smallest over the cells z it can jump from. For `descendants`, the positions
// the computer's moves that free nobody lead to: those moves change no cell within two steps of the others'
// chips, so counting every chip of the computer there as able to jump, and only its chips there around x,
// gives a gain no smaller than in any of them.
int FastSearch::ThreePlyGain(const Position& p, bool descendants) const
{
    const Bits others = Occupied(p) & ~p.chips[me_];
    const Bits empty = playable_ & ~Occupied(p);
    const Bits wall = SpreadTwo(others);
    int gain = 3;
    for (Bits sources = p.chips[me_] & wall; sources;) {
        const int x = PopLowest(sources);
        if (!descendants && !(WithinTwo[x] & ~Neighbours[x] & empty))
            continue;
        int q = next_[me_];
        while (q != me_ && !(p.chips[q] & WithinTwo[x]))
            q = next_[q];
        if (q == me_ || (p.chips[q] & Neighbours[x]))
            continue;
        // A jump from z into x converts the c chips of the computer around x; a move into z then takes z's
        // neighbours of theirs and those of the c that touch z: +1 + 2 (k_z + c_z - c).
        const Bits mineAroundX = Neighbours[x] & p.chips[me_] & (descendants ? wall : AllCells);
        int reply = MaxScore;
        for (Bits from = p.chips[q] & WithinTwo[x]; from;) {
            const int z = PopLowest(from);
            reply = std::min(reply, 1 + 2 * (PopCount(Neighbours[z] & others) - PopCount(mineAroundX & ~Neighbours[z])));
        }
        gain = std::max(gain, reply);
    }
    return gain;
}

void FastSearch::Apply(Position& p, std::uint8_t side, const Move& m) const
{
    int converted = TakeAround(p.chips, p.counts, side, m.to, [](int, Bits) {});
    p.chips[side] |= Bit(m.to);
    if (m.clone)
        ++converted;
    else
        p.chips[side] &= ~Bit(m.from);
    p.counts[side] += converted;
}

// Every legal move of `side` once per resulting position, best-looking first: one clone per target
// (all clones into a target give the same position) and every jump. The moves are made as they are asked for,
// a class of equal keys at a time (the clones, then the jumps, into the cells that convert k valued chips, k
// falling): most nodes are cut off after their first few moves and never make the rest.
FastSearch::MovePicker::MovePicker(const FastSearch& search, const Position& p, std::uint8_t side)
    // What a move into a cell is worth to the side: the computer gains every chip it converts,
    // an opponent hurts the computer only by converting the computer's chips.
    : valued_(side == search.me_ ? search.Occupied(p) & ~p.chips[side] : p.chips[search.me_]), own_(p.chips[side])
{
    const Bits empty = search.playable_ & ~search.Occupied(p);
    cloneTargets_ = SpreadOne(own_) & empty;
    left_ = SpreadTwo(own_) & empty;
    jumpTargets_ = left_;
}

// The cells whose count of valued neighbours is k.
Bits FastSearch::MovePicker::CountIs(int k) const
{
    Bits cells = AllCells;
    for (int bit = 0; bit < 4; ++bit)
        cells &= (k >> bit & 1) ? valued_.plane[bit] : ~valued_.plane[bit];
    return cells;
}

bool FastSearch::MovePicker::Next(Move& m)
{
    for (;;) {
        if (clones_) {
            m = Move{0, static_cast<std::uint8_t>(PopLowest(clones_)), true};
            return true;
        }
        if (targets_) {
            m = Move{static_cast<std::uint8_t>(source_), static_cast<std::uint8_t>(PopLowest(targets_)), false};
            return true;
        }
        if (sources_) {
            source_ = PopLowest(sources_);
            targets_ = WithinTwo[source_] & ~Neighbours[source_] & levelJumps_;
            continue;
        }
        // The next class of keys that holds a move: its clones now, its jumps (sources in order) after them.
        if (!left_)
            return false;
        const Bits level = CountIs(valued_.MaxOver(left_));
        left_ &= ~level;
        clones_ = cloneTargets_ & level;
        levelJumps_ = jumpTargets_ & level;
        sources_ = own_ & SpreadTwo(levelJumps_);
    }
}

int FastSearch::OrderedMoves(const Position& p, std::uint8_t side, Move* out) const
{
    MovePicker picker(*this, p, side);
    int count = 0;
    while (picker.Next(out[count]))
        ++count;
    return count;
}

// A source's targets lie within two columns of it, 20 cells either way: in a 64-bit window from WindowBase.
namespace {
constexpr int WindowReach = 2 * MaxRows + 2;
constexpr int WindowBase(int s) { return s < WindowReach ? 0 : s - WindowReach; }
struct SourceWindow {
    std::uint64_t withinTwo, neighbours;
};
constexpr std::array<SourceWindow, BoardBytes> SourceWindows = [] {
    std::array<SourceWindow, BoardBytes> table{};
    for (int s = 0; s < BoardBytes; ++s)
        table[s] = {static_cast<std::uint64_t>(WithinTwo[s] >> WindowBase(s)),
                    static_cast<std::uint64_t>(Neighbours[s] >> WindowBase(s))};
    return table;
}();
static_assert(2 * WindowReach < 64);
} // namespace

// The moves a lightened node searches, drawn in the order of the rules: every legal
// move draws below r before the clone rule, and r grows with every move kept when lightened.
// Whether a draw keeps its move is a coin toss to the processor: the loop decides without branching on it,
// in 64-bit words around each source.
template <class Draw>
int FastSearch::ThinnedMovesDrawn(const Position& p, std::uint8_t side, int depth, Move* out, Draw draw) const
{
    const Bits empty = playable_ & ~Occupied(p);
    Bits cloneMarks = playable_;
    // Each draw is below r + step: step, one when the draw before kept its move, is known last.
    std::uint32_t r = static_cast<std::uint32_t>(depth), step = 0;
    const std::uint32_t grow = lightened_ ? 1 : 0;
    int count = 0;
    // Only the chips with a move: in a crowded field most have none.
    Bits sources = p.chips[side] & SpreadTwo(empty);
    while (sources) {
        const int s = PopLowest(sources);
        const int base = WindowBase(s);
        const std::uint64_t clones = SourceWindows[s].neighbours;
        std::uint64_t targets = static_cast<std::uint64_t>(empty >> base) & SourceWindows[s].withinTwo;
        const std::uint64_t marksBefore = static_cast<std::uint64_t>(cloneMarks >> base);
        std::uint64_t marks = marksBefore;
        while (targets) {
            const int t = std::countr_zero(targets);
            targets &= targets - 1;
            const std::uint64_t cell = std::uint64_t{1} << t;
            const std::uint32_t drawn = draw(r, step);
            r += step;
            const std::uint32_t clone = (clones & cell) != 0;
            const std::uint32_t marked = (marks & cell) != 0;
            const std::uint32_t keep = drawn & (marked | (clone ^ 1));
            marks &= ~(cell & (0 - std::uint64_t{keep & clone}));
            out[count] = Move{static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(base + t), clone != 0};
            count += static_cast<int>(keep);
            step = grow & keep;
        }
        cloneMarks &= ~(Bits{marksBefore ^ marks} << base);
    }
    return count;
}

int FastSearch::ThinnedMoves(const Position& p, std::uint8_t side, int depth, Move* out) const
{
    // Whether the draw below r + step keeps its move.
    if (draws_) {
        MersenneDraws::Run run(*draws_);
        // The number times r is made before step is known; step adds the number once more.
        return ThinnedMovesDrawn(p, side, depth, out, [&run](std::uint32_t r, std::uint32_t step) {
            const std::uint64_t x = run.Next64();
            const unsigned __int128 product =
                static_cast<unsigned __int128>(x) * r + (x & (0 - static_cast<std::uint64_t>(step)));
            return static_cast<std::uint32_t>(run.Below(r + step, product) < ThinningLimit);
        });
    }
    return ThinnedMovesDrawn(p, side, depth, out, [](std::uint32_t r, std::uint32_t step) {
        return static_cast<std::uint32_t>(Random(static_cast<int>(r + step)) < ThinningLimit);
    });
}

// Best leaf value of a node one ply above the depth limit: every child is scored as it stands,
// so the chip balance after each move follows from the chips it converts.
std::int32_t FastSearch::Frontier(const Position& p, std::uint8_t side, std::int32_t alpha, std::int32_t beta) const
{
    const Bits empty = playable_ & ~Occupied(p);
    const Bits own = p.chips[side];
    const Bits nearOne = SpreadOne(own) & empty;
    const bool maximising = side == me_;
    const std::int32_t base = Score(p.counts);
    const Bits valuedChips = maximising ? Occupied(p) & ~own : p.chips[me_];
    // A clone is worth one, three if it converts a valued chip: often that alone decides the node
    // against the window, before any counting.
    if (nearOne) {
        const int sureGain = (SpreadOne(valuedChips) & nearOne) ? 3 : 1;
        if (maximising ? base + sureGain >= beta : base - sureGain <= alpha)
            return maximising ? base + sureGain : base - sureGain;
    }
    const Bits nearTwo = SpreadTwo(own) & empty & ~nearOne;
    const NeighbourCounts valued(valuedChips);
    // gain: twice the valued chips converted, plus one for a clone; the computer adds it, others subtract it.
    int bestGain = nearOne ? 2 * valued.MaxOver(nearOne) + 1 : 0;
    if (nearTwo)
        bestGain = std::max(bestGain, 2 * valued.MaxOver(nearTwo));
    return maximising ? base + bestGain : base - bestGain;
}

std::int32_t FastSearch::FrontierOf(const Position& p, std::uint8_t side, const Move* moves, int count,
                                    std::int32_t alpha, std::int32_t beta) const
{
    const Bits own = p.chips[side];
    const std::int32_t base = Score(p.counts);
    const bool maximising = side == me_;
    const Bits valued = maximising ? Occupied(p) & ~own : p.chips[me_];
    const int enough = maximising ? beta - base : base - alpha;
    int bestGain = -1;
    for (int i = 0; i < count; ++i) {
        const int gain = 2 * PopCount(Neighbours[moves[i].to] & valued) + (moves[i].clone ? 1 : 0);
        if (gain > bestGain && (bestGain = gain) >= enough)
            break;
    }
    return maximising ? base + bestGain : base - bestGain;
}

// The computer's best reply one ply above the depth limit, before an opponent's move.
FastSearch::ReplyBound FastSearch::BestReply(const Position& p) const
{
    const Bits empty = playable_ & ~Occupied(p);
    const Bits mine = p.chips[me_];
    const Bits nearOne = SpreadOne(mine) & empty;
    const Bits nearTwo = SpreadTwo(mine) & empty & ~nearOne;
    const NeighbourCounts valued(Occupied(p) & ~mine);
    ReplyBound bound;
    Bits where = 0;
    if (nearOne) {
        bound.gain = 2 * valued.MaxOver(nearOne, &where) + 1;
        bound.target = LowestBit(where);
    }
    if (nearTwo) {
        if (const int gain = 2 * valued.MaxOver(nearTwo, &where); gain > bound.gain) {
            bound.gain = gain;
            bound.target = LowestBit(where);
        }
    }
    return bound;
}

// An opponent's move that turns none of the computer's chips and leaves its best reply cell free keeps
// that reply: the reply converts at least as many chips as before, less the jump's emptied source.
std::int32_t FastSearch::ReplyBound::LowerBound(std::int32_t base, const Move& m, Bits mine) const
{
    if (m.to == target || (Neighbours[m.to] & mine))
        return -MaxScore;
    if (m.clone)
        return base - 1 + gain;
    return base + gain - ((Neighbours[target] & Bit(m.from)) ? 2 : 0);
}

std::int32_t FastSearch::Node(const Position& p, int depth, std::uint8_t side, std::int32_t alpha, std::int32_t beta)
{
    // The calling thread counts into the global as it goes; a worker's count is added when it is done.
    ++nodes_;
    if (depth == level_)
        return Score(p.counts);
    if (Halted())
        return 0;
    while (p.counts[side] == 0)
        side = next_[side];
    const int total = Total(p.counts);
    if (p.counts[me_] == 0)
        return -cellCount_;
    if (total == p.counts[me_])
        return cellCount_;
    if (total == cellCount_)
        return Score(p.counts);
    alpha = Floor(alpha, beta);
    const int plies = level_ - depth;
    if (!table_)
        return Expand(p, depth, side, alpha, beta, false);
    const bool walled = side == me_ && plies >= 2 && plies <= 4 && OthersWalledIn(p);
    // An upper bound of the node's value, from the rules alone: with the others walled in, the computer's own
    // plies follow one another and each gains at most the one chip of a clone (OthersWalledIn); two plies before
    // the limit with another player sure to move last, the computer's best immediate gain (OthersKeepAMove).
    std::int32_t ceiling = cellCount_;
    if (walled && plies <= 3) {
        ceiling = std::min(cellCount_, Score(p.counts) + (plies == 2 ? 2 : ThreePlyGain(p, false)));
    } else if (side == me_ && plies == 2) {
        if (const int gain = BestReply(p).gain; gain >= 0 && OthersKeepAMove(p))
            ceiling = Score(p.counts) + gain;
    }
    if (ceiling <= alpha)
        return ceiling;
    // A value that reaches the ceiling is exact.
    beta = std::min(beta, ceiling);
    if (plies < TablePlies)
        return Expand(p, depth, side, alpha, beta, walled);

    const BoundKey key = KeyOf(p, side, plies);
    if (Bounds known; table_->Probe(key, known)) {
        if (known.lower >= beta || known.lower == known.upper)
            return known.lower;
        if (known.upper <= alpha)
            return known.upper;
    }
    const std::int32_t v = Expand(p, depth, side, alpha, beta, walled);
    if (Halted())
        return 0;
    // The floor may have risen while the node was searched; a value at or below it is only an upper bound.
    alpha = Floor(alpha, beta);
    table_->Store(key,
                  v <= alpha  ? Bounds{-BoundTable::Unbounded, v}
                  : v >= beta ? Bounds{v, std::max(v, ceiling)}
                              : Bounds{v, v},
                  plies);
    return v;
}

// The node's moves, once the end of the game, the depth limit and the table have had their say.
std::int32_t FastSearch::Expand(const Position& p, int depth, std::uint8_t side, std::int32_t alpha, std::int32_t beta,
                               bool walled)
{
    // A lightened node draws its moves all at once; the others are made as they are asked for (count -1).
    Move moves[MaxMoves];
    int count = 0;
    if (lightened_) {
        count = ThinnedMoves(p, side, depth, moves);
    } else if (SpreadTwo(p.chips[side]) & playable_ & ~Occupied(p)) {
        if (depth + 1 == level_)
            return Frontier(p, side, alpha, beta);
        count = -1;
    }
    if (count == 0) {
        // Nobody left who can move: the position is final, as if the field were full.
        if (!AnyoneCanMove(p))
            return Score(p.counts);
        return Node(p, depth, next_[side], alpha, beta);
    }
    if (depth + 1 == level_)
        return FrontierOf(p, side, moves, count, alpha, beta);

    const bool maximising = side == me_;
    std::int32_t best = maximising ? -cellCount_ : cellCount_;
    const std::uint8_t following = next_[side];
    const ReplyBound reply = !lightened_ && !maximising && following == me_ && depth + 2 == level_
                                 ? BestReply(p)
                                 : ReplyBound{};
    // With the others walled in, a move of the computer that frees nobody (a clone, or a jump from more than two
    // steps away from their chips) leads to a walled-in node one ply shorter whose ceiling is known without
    // making it: what the move gains (1 for a clone) plus 2 with two plies left, ThreePlyGain with three.
    const int plies = level_ - depth;
    int walledGain = -1;
    Bits wall = 0;
    if (walled && (plies == 3 || plies == 4)) {
        wall = SpreadTwo(Occupied(p) & ~p.chips[me_]);
        walledGain = plies == 3 ? 2 : ThreePlyGain(p, true);
    }
    MovePicker picker;
    if (count < 0)
        picker = MovePicker(*this, p, side);
    int i = 0;
    auto nextMove = [&](Move& m) { return count < 0 ? picker.Next(m) : i < count && (m = moves[i++], true); };
    for (Move m; nextMove(m);) {
        if (walledGain >= 0 && (m.clone || !(wall & Bit(m.from)))) {
            const std::int32_t ceiling = std::min(cellCount_, Score(p.counts) + (m.clone ? 1 : 0) + walledGain);
            if (ceiling <= alpha) {
                best = std::max(best, ceiling);
                continue;
            }
        }
        if (reply.target >= 0) {
            const std::int32_t lower = reply.LowerBound(Score(p.counts), m, p.chips[me_]);
            if (lower >= beta) {
                best = std::min(best, lower);
                continue;
            }
        }
        Position child = p;
        Apply(child, side, m);
        const std::int32_t v = Node(child, depth + 1, following, alpha, beta);
        if (Halted())
            return 0;
        const bool cutoff = maximising ? v > best && (best = v) > alpha && (alpha = best) >= beta
                                       : v < best && (best = v) < beta && (beta = best) <= alpha;
        if (cutoff)
            break;
    }
    return best;
}
