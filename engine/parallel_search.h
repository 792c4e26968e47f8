#pragma once
#include "search_snapshot.h"

#include <cstdint>
#include <stop_token>

class TSearchTables;

// One root move per resulting position, in generation order, with the legal moves it stands for
// (clones from several sources into one target give one position).
struct RootEntry {
    TRootMove move;
    int legalMoves = 1;
    int orderValue = 0; // rank in the previous level's order
    std::int32_t value = 0;
    bool exact = false;
};

// The root moves of `me` on `board`, one entry per resulting position in generation order; `legalMoves`
// receives how many legal moves they stand for. Returns the entry count.
int CollectRootEntries(const TSearchSnapshot& rules, const TBoard& board, std::uint8_t me, RootEntry* entries, int& legalMoves);
// Sorts `order` (indices into entries) by the entries' values, best first; equal values keep their order.
void OrderRootEntries(RootEntry* entries, int* order, int count);
// From this level the root loop searches its moves in the order of the same loop one and two levels shallower;
// below it in generation order: ordering them costs more than it saves.
inline constexpr int OrderRootFromLevel = 3;

// Below this level a root loop is too short to share out.
inline constexpr int ParallelFromLevel = 4;

// Told on the calling thread of a search how many more of its steps are done.
class ProgressSink {
public:
    virtual void Steps(int steps) = 0;

protected:
    ~ProgressSink() = default;
};

// One level of the fast root loop for `me` on the snapshot's board, the entries taken in `order`, on `threads`
// threads of the tables' pool. The first root move is searched with the opponent's replies below it shared
// out, the others one a thread, in passes against floors that fall from above the first move's value, never
// below the best value found less one. An exact value is one above the floor it was searched with, so the
// best value and the candidates (every move of that value) are those of the loop on one thread, whatever
// the threads' timing; the bounds of the other moves may differ.
// `best` receives the best value. Returns false when `stop` ended it; the values then mean nothing.
// `progress` (when given) is told on the calling thread of the legal moves of the root entries done since
// it was last told, as they get done, and once more at the end: all of them in all.
bool SearchRootLevelInParallel(const TSearchSnapshot& snapshot, TSearchTables& tables, std::stop_token stop,
                               std::uint8_t me, int level, RootEntry* entries, const int* order, int count,
                               int threads, std::int32_t& best, ProgressSink* progress = nullptr);
