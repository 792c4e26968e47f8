#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

class tglobj;

inline constexpr std::int16_t LogoId = 116;
// The word "KUVEK", letter by letter; the last is the first again, so the loop shows no jump.
inline constexpr std::array<const char*, 5> LogoLetterFiles{"k.sfc", "u.sfc", "v.sfc", "e.sfc", "k.sfc"};
inline constexpr int LetterRows = 10;
inline constexpr int LetterPointsPerRow = 3;

// The path of a data file with this fixed name; empty when there is none.
using DataFileFinder = std::function<std::string(const std::string& name)>;

// The morphing letters on the board material: a colour cycler, the morph and a wanderer, all with id 116.
// All or nothing: when a letter cannot be read, the three go again, the board is marked Dying so that it
// leaves the scene at the next frame, and the result is false. Nothing is reported.
bool BuildLogo(tglobj& board, const DataFileFinder& find);
