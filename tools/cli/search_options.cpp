/*
 * Defines the search command's options and the checks that need more than one of them. The table's
 * handlers parse one value each, in whatever order the options come; CheckSearchOptions then runs
 * once after all of them, since the player to move can only be judged against the field.
 */
#include "cli_options.h"

#include <expert_search.h>
#include <number_option.h>

#include <algorithm>

const std::string_view SearchUsage =
    "usage: kuvek-cli search --position TEXT --to-move P [--level L] [--lightened] [--seed S] [--threads N]\n"
    "                        [--move-time MS]\n"
    "Searches one position as the computer of level L would at its turn and prints the candidates, the move\n"
    "it draws among them, and on its last line \"searched: value V, moves N, MS ms\" (N: the candidates).\n"
    "TEXT is the field's rows from the top, separated by /, one character a cell from the left: 1-4 a chip,\n"
    ". an empty cell, # a hole; the players in the game are those with chips. Example: 1..2/..../2..1\n";

// Each handler captures o by reference, so the table must not outlive it.
std::vector<CommandOption> SearchOptionTable(SearchOptions& o)
{
    return {
        {"position", "TEXT", "the field, rows from the top separated by / (1-4 chip, . empty, # hole)",
         [&o](std::string_view v) { o.Position = ParseFieldText("--position", v); }},
        {"to-move", "P", "the player to move, 1 to 4: one with chips and a move",
         [&o](std::string_view v) { o.ToMove = ParseNumber("--to-move", v, 1, MaxPlayers); }},
        {"level", "L", "the computer's level, 1-5, 6 the expert (default 5)",
         [&o](std::string_view v) { o.Level = ParseNumber("--level", v, 1, 6); }},
        {"lightened", "", "a lightened computer", [&o](std::string_view) { o.Lightened = true; }},
        {"seed", "S", "the random series starts from S (0 to 2^64-1)", [&o](std::string_view v) { o.Seed = ParseSeed(v); }},
        {"threads", "N", "threads of the search, 1 to 64 (default: the machine's cores)",
         [&o](std::string_view v) { o.Threads = ParseNumber("--threads", v, 1, MaxThreadsOption); }},
        {"move-time", "MS", MoveTimeHelp, [&o](std::string_view v) { o.MoveTimeMs = ParseMoveTime(v); }},
    };
}

// Returns normally only if the player to move has a chip and somewhere to go. The order matters:
// the position must be known before it is dereferenced, and ToMove must not be 0 before it indexes
// Counts.
void CheckSearchOptions(const SearchOptions& o)
{
    if (!o.Position)
        throw OptionError("--position: give the field to search");
    // The option accepts 1 to MaxPlayers, so 0 stands for not given.
    if (o.ToMove == 0)
        throw OptionError("--to-move: give the player to move");
    const FieldText& field = *o.Position;
    if (field.Counts[o.ToMove] == 0)
        throw OptionError("--to-move: player " + std::to_string(o.ToMove) + " has no chips on the field");
    for (int c = 1; c <= field.Width; ++c)
        for (int r = 1; r <= field.Height; ++r) {
            if (field.Owner(c, r) != o.ToMove)
                continue;
            // A move reaches up to two cells in each direction, diagonals included, and the window
            // is clipped to the field: from column 1 of 4 it covers columns 1 to 3. The chip's own
            // cell lies in the window but has an owner, so it never counts. In 1..2/..../2..1
            // player 1 at 1,1 finds 1,2 empty, and the check ends there.
            for (int tc = std::max(1, c - 2); tc <= std::min(field.Width, c + 2); ++tc)
                for (int tr = std::max(1, r - 2); tr <= std::min(field.Height, r + 2); ++tr)
                    if (field.Exists(tc, tr) && field.Owner(tc, tr) == 0)
                        return;
        }
    // Reached only when no chip of the player found an empty cell.
    throw OptionError("--to-move: player " + std::to_string(o.ToMove) + " has no move on the field");
}

// Times from 1 ms up are accepted, but one below MinMoveTimeMs is raised to it rather than
// refused.
int ParseMoveTime(std::string_view text)
{
    return std::max(MinMoveTimeMs, ParseNumber("--move-time", text, 1, MaxMoveTimeMs));
}
