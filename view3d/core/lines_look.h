#pragma once
#include "scene_globals.h"

#include <array>
#include <cstdint>

// The colours of the balls by their colour 0..7, as the platform's colour values 0x00BBGGRR.
inline constexpr std::array<std::uint32_t, 8> LinesColors{0x000000, 0x4444DD, 0xDE4141, 0x44DD22,
                                                          0x44CCCC, 0xBB8888, 0xAA33AA, 0x1155AA};

// The hover highlight by class 1..4: green where a click does something, yellow on another ball while one is
// selected, red where a click does nothing, blue once the game is over.
inline constexpr std::array<tglcolor, 5> HoverColors{{{0, 0, 0, 0},
                                                      {0.1f, 0.7f, 0.1f, 1.0f},
                                                      {0.5f, 0.5f, 0.1f, 1.0f},
                                                      {0.8f, 0.1f, 0.1f, 1.0f},
                                                      {0.1f, 0.1f, 0.8f, 1.0f}}};
