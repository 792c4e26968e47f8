/*
 * Picks the kuvek-cli command named by the first argument and returns its result as the exit code.
 * The table serves both the lookup and the usage text, so a new command needs only its entry there
 * and its function.
 */
#include "commands.h"

#include <kuvek_version.h>

#include <cstdio>
#include <string_view>

namespace {

struct Command {
    std::string_view name;
    int (*run)(int, char**);
    const char* summary;
};

constexpr Command commands[] = {
    {"match", RunMatchCommand, "whole games between computer players through the turn driver"},
    {"bench", RunBenchCommand, "the reference and the fast search side by side on fixed positions"},
    {"search", RunSearchCommand, "one position searched as the computer of a level would at its turn"},
    {"lines", RunLinesCommand, "whole Lines or Blocks games played by a simple built-in player"},
    {"replay", RunReplayCommand, "checks a game record and prints its final position and result"},
    {"analyse", RunAnalyseCommand, "the expert's value, best move and mark for every move of a game record"},
    {"host", RunHostCommand, "hosts a network game on the board: joiners play its network seats"},
    {"join", RunJoinCommand, "takes a seat of a hosted network game and plays it with a computer"},
    {"games", RunGamesCommand, "lists the network games announced on the local network"},
};

// The names are string literals, so data() ends in a zero as %s needs. The column of 7 just fits
// "analyse"; a longer name would push its summary out of line.
void PrintUsage(std::FILE* to)
{
    std::fprintf(to, "usage: kuvek-cli COMMAND [options]   (kuvek-cli COMMAND --help for its options)\n"
                     "       kuvek-cli --help | --version\n"
                     "commands:\n");
    for (const Command& c : commands)
        std::fprintf(to, "  %-7s %s\n", c.name.data(), c.summary);
}

} // namespace

int main(int argc, char** argv)
{
    // Without an argument this is empty and matches no command, which leads to the usage on stderr
    // and exit code 2.
    const std::string_view first = argc >= 2 ? argv[1] : "";
    if (first == "--help" || first == "-h") {
        PrintUsage(stdout);
        return 0;
    }
    if (first == "--version") {
        std::printf("kuvek-cli %s\n", KuvekVersion.data());
        return 0;
    }
    // Shifted by one, so the command finds its own name in argv[0]: "kuvek-cli bench --only 7x7"
    // passes on 3 arguments starting with "bench".
    for (const Command& c : commands)
        if (first == c.name)
            return c.run(argc - 1, argv + 1);
    if (argc >= 2)
        std::fprintf(stderr, "kuvek-cli: unknown command '%s'\n", argv[1]);
    PrintUsage(stderr);
    return 2;
}
