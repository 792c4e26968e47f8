#include "heap_figure.h"

#include <malloc.h>

std::size_t HeapBytesAllocated()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
