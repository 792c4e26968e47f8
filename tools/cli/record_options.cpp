/*
 * Supplies the usage texts and the option table for the record commands. The file name is not in
 * the table, because the commands take it off before the options are read.
 */
#include "record_options.h"

#include "cli_options.h"

#include <number_option.h>

const std::string_view ReplayUsage =
    "usage: kuvek-cli replay FILE\n"
    "Reads a game record, replays its moves by the rules and prints the final position and the result.\n"
    "A record that is refused is named with its line and the reason (exit status 1).\n";

const std::string_view AnalyseUsage =
    "usage: kuvek-cli analyse FILE [--move-time MS]\n"
    "Reads a game record and lets the expert search every position of it: prints per move the expert's\n"
    "value for the player who moved, the expert's best move, and one question mark or two for a move that lost much.\n";

// The handler keeps a reference to o, so o must outlive the returned table.
std::vector<CommandOption> AnalyseOptionTable(AnalyseOptions& o)
{
    return {
        {"move-time", "MS", "the expert's time for each position in milliseconds, 1 to 3600000 (default 1000)",
         [&o](std::string_view v) { o.MoveTimeMs = ParseNumber("--move-time", v, 1, MaxMoveTimeMs); }},
    };
}
