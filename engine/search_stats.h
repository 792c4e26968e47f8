#pragma once
#include <cstdint>

// Node counters for benchmarks and tests. Plain globals: only the calling thread adds to them, after its
// worker threads are done.
extern std::uint64_t ReferenceSearchNodes;
extern std::uint64_t FastSearchNodes;
extern std::uint64_t ExpertSearchNodes;
// Expert moves searched and the sum of the depths they completed.
extern std::uint64_t ExpertSearchMoves;
extern std::uint64_t ExpertSearchDepths;
