#pragma once
#include <cstddef>

// Bytes allocated on the heap as the C library reports them (small blocks and mapped ones).
std::size_t HeapBytesAllocated();
