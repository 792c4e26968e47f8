#pragma once
#include "tgkuvek.h"

#include <string>
#include <vector>

// The fixed positions both the search benchmark and `kuvek-cli bench` measure: every field size of
// the suite with two and four players, at the opening, in the middle game and crowded.
struct SuitePosition {
    std::string name; // e.g. "7x7 2p middle"
    int width = 0, height = 0, players = 0;
    TBoard owner;
    TCounts counts;
    std::uint8_t toMove = 0;
};

std::vector<SuitePosition> SearchSuite();
// Positions of real games where the lightened search of level 5 was slowest (`kuvek-cli match --slow` over
// many seeds): crowded, lopsided and walled 11x9 and 9x9 fields with 30 to 50 empty cells.
std::vector<SuitePosition> LightenedSuite();

// Puts a suite position on an engine, ready for ChooseMove at the given level.
void LoadSuitePosition(TGkuvek& engine, const SuitePosition& position, int level);
