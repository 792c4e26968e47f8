/*
 * Holds the bench command's usage text and the table that turns its options into BenchOptions.
 * Each entry carries its help beside a setter, which parses the value, with bounds for the
 * numbers, and stores it.
 */
#include "cli_options.h"

#include <number_option.h>

// The extern declaration in cli_options.h gives this constant external linkage; without that
// include a const would stay private to this source and other users would fail to link.
const std::string_view BenchUsage =
    "usage: kuvek-cli bench [--budget SECONDS] [--only TEXT] [--threads N] [--endings GAMES [--move-time MS]]\n"
    "Runs the plain and the fast search side by side on a fixed suite of positions, levels 1-5: nodes,\n"
    "milliseconds, the speed ratio, and whether value and candidate list agree (exit 1 if not, or if a fast\n"
    "search allocated on the heap). The fast search's time is the best of several runs, the plain search's a\n"
    "single run. Levels 4 and 5 also run on several threads: their time, the speed-up over one thread and\n"
    "whether the result is the same. Then lightened levels 4 and 5 on the positions where they were slowest,\n"
    "from a fixed seed: their time, plain level 5's beside it, and whether drawing each number through Random\n"
    "chooses alike. With --endings, seeded games of levels 1-6 on every field size from 5x5 to 11x9: the share\n"
    "ended by repetition and by the 1,500-turn rule.\n";

// The setters keep a reference to `o`, so the options must outlive the table. An option that is
// not given leaves its field at the default from BenchOptions, which is how Threads and
// EndingGames keep their special 0.
std::vector<CommandOption> BenchOptionTable(BenchOptions& o)
{
    return {
        {"budget", "SECONDS", "skip the plain search at a level where it would take longer (0 to 86400, default 20)",
         [&o](std::string_view v) { o.BudgetSeconds = ParseNumber("--budget", v, 0.0, MaxBudgetSeconds); }},
        {"threads", "N", "threads of the parallel search, 1 to 64 (default: the machine's cores)",
         [&o](std::string_view v) { o.Threads = ParseNumber("--threads", v, 1, MaxThreadsOption); }},
        {"only", "TEXT", "keep the positions whose name contains TEXT (e.g. \"7x7 2p middle\")",
         [&o](std::string_view v) { o.Only = std::string(v); }},
        {"endings", "GAMES", "then play GAMES seeded games a match for the share of endings (1 to 10000; default none)",
         [&o](std::string_view v) { o.EndingGames = ParseNumber("--endings", v, 1, MaxEndingGames); }},
        {"move-time", "MS", "the expert's time for a move in the endings' games, 10 to 3600000 (default 20)",
         [&o](std::string_view v) { o.EndingMoveTimeMs = ParseNumber("--move-time", v, 10, MaxMoveTimeMs); }},
    };
}
