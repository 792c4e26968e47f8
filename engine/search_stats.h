#pragma once
#include <cstdint>

// Node counters for benchmarks and tests; plain globals, the search runs on one thread.
extern std::uint64_t ReferenceSearchNodes;
extern std::uint64_t FastSearchNodes;
