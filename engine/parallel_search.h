#pragma once
#include "tgkuvek.h"

// One root move per resulting position, in generation order, with the legal moves it stands for
// (clones from several sources into one target give one position).
struct RootEntry {
    TRootMove move;
    int legalMoves = 1;
    int orderValue = 0; // rank in the previous level's order
    std::int32_t value = 0;
    bool exact = false;
};

// Below this level a root loop is too short to share out.
inline constexpr int ParallelFromLevel = 4;

// One level of the fast root loop for `me` on the engine's board, the entries taken in `order`, shared
// out over `threads` threads of the search pool. As in the loop on one thread, a value is exact when it
// is above the floor it was searched with, the floor never passes the best value, and so every entry of
// the best value comes out exact whatever the threads' timing: the candidates are the same.
// `best` receives the best value. Returns false when the search was aborted; the values then mean nothing.
bool SearchRootLevelInParallel(TGkuvek& engine, std::uint8_t me, int level, RootEntry* entries, const int* order,
                               int count, int threads, std::int32_t& best);
