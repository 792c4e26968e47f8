#pragma once
#include "fast_search.h"
#include "parallel_search.h"
#include "search_snapshot.h"

#include <algorithm>

// One level of the fast root loop on one thread, `side` moving on `board`, the entries taken in `order`: each
// move searched against the floor of the best value before it, so its value is exact when above that floor.
// `before(entry)` is asked before each move and `halted()` after it; false when either ends the loop (the
// values then mean nothing). `best` receives the best value.
template <class Before, class Halted>
bool SearchRootLevelAlone(const TSearchSnapshot& rules, FastSearch& fast, const TBoard& board, const TCounts& counts,
                          std::uint8_t side, RootEntry* entries, const int* order, int count, std::int32_t& best,
                          Before before, Halted halted)
{
    const std::uint8_t next = rules.FollowingPlayer(side);
    best = NothingEvaluated;
    for (int k = 0; k < count; ++k) {
        RootEntry& entry = entries[order[k]];
        if (!before(entry))
            return false;
        TBoard child = board;
        TCounts childCounts = counts;
        rules.ApplyMove(entry.move.Col, entry.move.Row, entry.move.DX, entry.move.DY, child, childCounts);
        entry.value = fast.RootMoveValue(child, childCounts, next, best - 1);
        if (halted())
            return false;
        entry.exact = entry.value > best - 1;
        best = std::max(best, entry.value);
    }
    return true;
}
