/*
 * Plays out a plain minimax by recursion on copied boards, scored from the view of `me`. A call
 * first tries the ends (depth, abort, chips gone, full field), then walks the legal moves and
 * keeps the highest value when `me` moves and the lowest otherwise. Passing a turn recurses at the
 * same depth, so only moves use up levels.
 */
#include "random.h"
#include "search_stats.h"
#include "tgkuvek.h"

std::uint64_t ReferenceSearchNodes = 0;

namespace {
constexpr int MessageDrawRange = 10000;
constexpr int MessageDrawHit = 5359;
constexpr int ThinningLimit = 15;
} // namespace

std::int32_t TGkuvek::Search(TBoard board, std::uint8_t depth, std::uint8_t side, std::uint8_t me, TCounts counts)
{
    ++ReferenceSearchNodes;
    if (depth == CurLevel)
        return Evaluate(counts, me);
    if (AbortRequested)
        return 0;
    if (counts[side] == 0)
        return Search(board, depth, FollowingPlayer(side), me, counts);
    const int total = TotalChips(counts);
    if (counts[me] == 0)
        return -CellCount;
    if (total - counts[me] == 0)
        return CellCount;
    if (total == CellCount)
        return Evaluate(counts, me);
    // The rules look for a stop at random, about once in so many nodes.
    if (Random(MessageDrawRange) == MessageDrawHit && StopRequested()) {
        AbortRequested = true;
        Fault("TSTC MODIFIED TFLAG TO TRUE");
        return 0;
    }

    const bool maximising = side == me;
    std::int32_t best = maximising ? -CellCount : CellCount;
    int r = depth;
    bool moved = false;
    TBoard cloneMarks = CellExists;
    ForEachMove(board, side, [&](int c, int row, int dx, int dy) {
        // The draw lies in 0..r-1, so no move is dropped while r is 15 or less; at r = 20 the
        // draws 15..19 drop one move in four on average. It comes before the clone mark, so a
        // dropped clone leaves its target open to another source.
        if (Random(r) >= ThinningLimit)
            return true;
        if (IsClone(dx, dy)) {
            std::uint8_t& mark = cloneMarks(c + dx, row + dy);
            if (mark == 0)
                return true;
            mark = 0;
        }
        if (CurLightened)
            ++r;
        moved = true;
        TBoard child = board;
        TCounts childCounts = counts;
        ApplyMove(c, row, dx, dy, child, childCounts);
        const std::int32_t v = Search(child, static_cast<std::uint8_t>(depth + 1), FollowingPlayer(side), me, childCounts);
        if (maximising ? v > best : v < best)
            best = v;
        return true;
    });
    if (!moved) {
        // Nobody left who can move: the position is final, as if the field were full.
        if (!AnyoneCanMove(board, counts))
            return Evaluate(counts, me);
        best = Search(board, depth, FollowingPlayer(side), me, counts);
    }
    return best;
}
