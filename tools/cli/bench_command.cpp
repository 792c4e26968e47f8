#include "commands.h"

#include <cstdio>

int RunBenchCommand(int, char**)
{
    std::printf("bench: not built yet\n");
    return 2;
}
