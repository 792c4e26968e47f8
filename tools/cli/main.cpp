#include "commands.h"

#include <cstdio>
#include <cstring>

namespace {

struct Command {
    const char* name;
    int (*run)(int, char**);
    const char* summary;
};

constexpr Command commands[] = {
    {"match", RunMatchCommand, "whole games between computer players through the turn driver"},
    {"bench", RunBenchCommand, "the reference and the fast search side by side on fixed positions"},
    {"lines", RunLinesCommand, "whole Lines or Blocks games played by a simple built-in player"},
};

int Usage()
{
    std::printf("usage: kuvek-cli COMMAND [options]   (kuvek-cli COMMAND --help for its options)\n");
    for (const Command& c : commands)
        std::printf("  %-6s %s\n", c.name, c.summary);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    for (const Command& c : commands)
        if (std::strcmp(argv[1], c.name) == 0)
            return c.run(argc - 1, argv + 1);
    return Usage();
}
