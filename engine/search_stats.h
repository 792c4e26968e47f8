#pragma once
#include <atomic>
#include <cstdint>

// Node counters for benchmarks and tests. A search adds to them on its calling thread once its worker threads are
// done; searches of different engines (a hint beside a game) may add at once. The rules' minimax counts alone.
extern std::uint64_t ReferenceSearchNodes;
extern std::atomic<std::uint64_t> FastSearchNodes;
extern std::atomic<std::uint64_t> ExpertSearchNodes;
// Expert moves searched and the sum of the depths they completed.
extern std::atomic<std::uint64_t> ExpertSearchMoves;
extern std::atomic<std::uint64_t> ExpertSearchDepths;
