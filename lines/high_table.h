#pragma once
#include <array>
#include <cstdint>
#include <string>

inline constexpr int HighScoreEntries = 15;
inline constexpr int HighNameLength = 40; // code points; a name longer than this is cut

// One game's high-score table, entries 1..15 in table order; the names in UTF-8. The one table type of
// the store, the 3D Lines presenter and their glue.
struct THighTable {
    std::array<std::string, HighScoreEntries + 1> Names;
    std::array<std::int32_t, HighScoreEntries + 1> Scores{};
};
