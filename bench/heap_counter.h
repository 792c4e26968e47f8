#pragma once

// Every heap allocation through operator new in a program linking this library is counted, so
// that a benchmark can show that a path allocates nothing.
long HeapAllocations();
