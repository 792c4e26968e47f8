#include "fast_search.h"

#include "random.h"
#include "search_stats.h"
#include "tgkuvek.h"

#include <algorithm>

std::uint64_t FastSearchNodes = 0;

namespace {
constexpr int ThinningLimit = 15;
// A move's order key: twice the chips it converts that matter, plus one for a clone.
constexpr int MaxOrderKey = 2 * 8 + 1;
} // namespace

FastSearch::FastSearch(TGkuvek& engine, std::uint8_t me, int level)
    : engine_(engine), me_(me), level_(level > 0 ? level : engine.CurLevel), lightened_(engine.CurLightened),
      cellCount_(engine.CellCount), playerCount_(engine.PlayerCount)
{
    for (int c = 1; c <= engine.FieldWidth; ++c)
        for (int r = 1; r <= engine.FieldHeight; ++r) {
            field_ |= Bit(CellIndex(c, r));
            if (engine.CellExists(c, r) != 0)
                playable_ |= Bit(CellIndex(c, r));
        }
    for (int p = 1; p <= MaxPlayers; ++p) {
        next_[p] = engine.FollowingPlayer(static_cast<std::uint8_t>(p));
        takesPart_[p] = engine.Players[p].Kind != KindNone;
    }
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

std::int32_t FastSearch::RootMoveValue(const TBoard& board, const TCounts& counts, std::uint8_t side,
                                       std::int32_t floor)
{
    Position p{};
    p.counts = counts;
    // Chips outside the field rectangle never take part in a move.
    for (int i = 0; i < BoardBytes; ++i)
        if (const int owner = board.bytes[i]; owner >= 1 && owner <= MaxPlayers && (field_ & Bit(i)))
            p.chips[owner] |= Bit(i);
    return Node(p, 1, side, floor, cellCount_ + 1);
}

bool FastSearch::AnyoneCanMove(const Position& p) const
{
    const Bits empty = playable_ & ~Occupied(p);
    for (int q = 1; q <= MaxPlayers; ++q)
        if (takesPart_[q] && p.counts[q] > 0 && (SpreadTwo(p.chips[q]) & empty))
            return true;
    return false;
}

void FastSearch::Apply(Position& p, std::uint8_t side, const Move& m) const
{
    const Bits around = Neighbours[m.to];
    int converted = 0;
    for (int q = 1; q <= MaxPlayers; ++q) {
        if (q == side)
            continue;
        const Bits taken = p.chips[q] & around;
        if (!taken)
            continue;
        const int n = PopCount(taken);
        p.chips[q] &= ~taken;
        p.chips[side] |= taken;
        p.counts[q] -= n;
        converted += n;
    }
    p.chips[side] |= Bit(m.to);
    if (m.clone)
        ++converted;
    else
        p.chips[side] &= ~Bit(m.from);
    p.counts[side] += converted;
}

// Every legal move of `side` once per resulting position, best-looking first: one clone per target
// (all clones into a target give the same position) and every jump.
int FastSearch::OrderedMoves(const Position& p, std::uint8_t side, Move* out) const
{
    const Bits empty = playable_ & ~Occupied(p);
    const Bits own = p.chips[side];
    // What a move into a cell is worth to the side: the computer gains every chip it converts,
    // an opponent hurts the computer only by converting the computer's chips.
    const NeighbourCounts valued(side == me_ ? Occupied(p) & ~own : p.chips[me_]);

    Move found[MaxMoves];
    std::uint8_t keys[MaxMoves];
    int count = 0;
    for (Bits clones = SpreadOne(own) & empty; clones;) {
        const int t = PopLowest(clones);
        keys[count] = static_cast<std::uint8_t>(2 * valued.At(t) + 1);
        found[count++] = Move{0, static_cast<std::uint8_t>(t), true};
    }
    for (Bits sources = own; sources;) {
        const int s = PopLowest(sources);
        for (Bits targets = WithinTwo[s] & ~Neighbours[s] & empty; targets;) {
            const int t = PopLowest(targets);
            keys[count] = static_cast<std::uint8_t>(2 * valued.At(t));
            found[count++] = Move{static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(t), false};
        }
    }
    // Counting sort, highest key first.
    int start[MaxOrderKey + 2] = {};
    for (int i = 0; i < count; ++i)
        ++start[MaxOrderKey - keys[i] + 1];
    for (int k = 1; k <= MaxOrderKey + 1; ++k)
        start[k] += start[k - 1];
    for (int i = 0; i < count; ++i)
        out[start[MaxOrderKey - keys[i]]++] = found[i];
    return count;
}

// The moves a lightened node searches, drawn in the order of the rules: every legal
// move draws below r before the clone rule, and r grows with every move kept when lightened.
int FastSearch::ThinnedMoves(const Position& p, std::uint8_t side, int depth, Move* out) const
{
    const Bits empty = playable_ & ~Occupied(p);
    Bits cloneMarks = playable_;
    int r = depth;
    int count = 0;
    Bits sources = p.chips[side];
    while (sources) {
        const int s = PopLowest(sources);
        Bits targets = WithinTwo[s] & empty;
        while (targets) {
            const int t = PopLowest(targets);
            if (Random(r) >= ThinningLimit)
                continue;
            const bool clone = (Neighbours[s] & Bit(t)) != 0;
            if (clone) {
                if (!(cloneMarks & Bit(t)))
                    continue;
                cloneMarks &= ~Bit(t);
            }
            if (lightened_)
                ++r;
            out[count++] = Move{static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(t), clone};
        }
    }
    return count;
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
    ++FastSearchNodes;
    if (depth == level_)
        return Score(p.counts);
    if (engine_.StopRequested())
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

    Move moves[MaxMoves];
    int count;
    if (lightened_) {
        count = ThinnedMoves(p, side, depth, moves);
    } else {
        const Bits empty = playable_ & ~Occupied(p);
        if (!(SpreadTwo(p.chips[side]) & empty))
            count = 0;
        else if (depth + 1 == level_)
            return Frontier(p, side, alpha, beta);
        else
            count = OrderedMoves(p, side, moves);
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
    for (int i = 0; i < count; ++i) {
        if (reply.target >= 0) {
            const std::int32_t lower = reply.LowerBound(Score(p.counts), moves[i], p.chips[me_]);
            if (lower >= beta) {
                best = std::min(best, lower);
                continue;
            }
        }
        Position child = p;
        Apply(child, side, moves[i]);
        const std::int32_t v = Node(child, depth + 1, following, alpha, beta);
        if (engine_.StopRequested())
            return 0;
        const bool cutoff = maximising ? v > best && (best = v) > alpha && (alpha = best) >= beta
                                       : v < best && (best = v) < beta && (beta = best) <= alpha;
        if (cutoff)
            break;
    }
    return best;
}
