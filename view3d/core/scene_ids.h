#pragma once
#include <cstdint>

// The ids of the scene objects that more than one part of the 3D view (or its tests) looks up.
inline constexpr std::int16_t SelectionId = 10; // the lift of the selected chip
inline constexpr std::int16_t HoverBlinkerId = 11;
inline constexpr std::int16_t PointerBlinkerId = 12;
inline constexpr std::int16_t ArrowId = 115; // the pointer over the board
inline constexpr std::int16_t LogoId = 116;
inline constexpr std::int16_t BoardId = 366; // the board's material
inline constexpr std::int16_t BoardWatcherId = 367;
inline constexpr std::int16_t BobberId = 500; // carries the pointer
// Cube 1000 + cell under the board, chip or ball 2000 + cell under the scene root.
inline constexpr std::int16_t CubeBase = 1000;
inline constexpr std::int16_t ChipBase = 2000;
