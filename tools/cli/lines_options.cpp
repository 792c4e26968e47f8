/*
 * Holds the help text of the lines command and the table whose callbacks store each option in a
 * LinesOptions.
 */
#include "cli_options.h"

#include <number_option.h>

const std::string_view LinesUsage =
    "usage: kuvek-cli lines [--games N] [--blocks] [--seed S]\n"
    "Plays whole Lines games (or Blocks) through ClickCell only and checks the model after every click:\n"
    "the ball count against the board, every reach map against a shortest-path search and every path\n"
    "against the trace order, the cells each check removes and its points against its own search for lines\n"
    "(groups), which new ball is checked, the new balls and the preview; now and then it makes a click the\n"
    "model must ignore and checks that nothing changes. A broken rule is printed and the command exits with 1.\n"
    "Move chooser: greedy, one move deep. A move is worth what the moved ball gains at its destination less\n"
    "what it leaves at its source. Lines: a finished line beats everything, else the most balls of its colour\n"
    "in five open cells in a row; Blocks: the size of its group. Best worth wins, then the larger gain,\n"
    "remaining ties at random.\n";

// The callbacks keep a reference to o, so it must outlive the returned table. The option for
// Blocks has no value name and its callback ignores the text it is passed. The seed stays empty
// unless given; RunLinesCommand then installs no random source of its own and seeds the player
// from std::random_device. A number of games below 1 is out of range.
std::vector<CommandOption> LinesOptionTable(LinesOptions& o)
{
    return {
        {"games", "N", "games to play, 1 to 1000000 (default 1)",
         [&o](std::string_view v) { o.Games = ParseNumber("--games", v, 1, MaxGames); }},
        {"blocks", "", "play Blocks: groups of seven or more vanish instead of lines of five",
         [&o](std::string_view) { o.Blocks = true; }},
        {"seed", "S", "repeatable run: each new game is seeded with the next of S, S+1, ... instead of the clock",
         [&o](std::string_view v) { o.Seed = ParseSeed(v); }},
    };
}
