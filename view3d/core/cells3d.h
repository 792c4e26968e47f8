#pragma once
#include "scene_ids.h"

#include <cstdint>

// How the 3D views number and place the cells of a board: cell = (row - 1) * 11 + column for both
// games, added to CubeBase or ChipBase.

constexpr std::int16_t CellNumber(int column, int row) { return static_cast<std::int16_t>((row - 1) * 11 + column); }
constexpr std::int16_t CubeId(int column, int row) { return static_cast<std::int16_t>(CubeBase + CellNumber(column, row)); }
constexpr std::int16_t ChipId(int column, int row) { return static_cast<std::int16_t>(ChipBase + CellNumber(column, row)); }

// The scene position of a cell on a board of width w and height h.
constexpr float CellX(int column, int w) { return static_cast<float>(column) - static_cast<float>(w) / 2 - 0.45f; }
constexpr float CellY(int row, int h) { return static_cast<float>(row) - static_cast<float>(h) / 2 - 0.45f; }

// The channels of a platform colour value 0x00BBGGRR, each in 0..1.
constexpr float RedOf(std::uint32_t c) { return static_cast<float>(c & 0xFF) / 255; }
constexpr float GreenOf(std::uint32_t c) { return static_cast<float>((c >> 8) & 0xFF) / 255; }
constexpr float BlueOf(std::uint32_t c) { return static_cast<float>((c >> 16) & 0xFF) / 255; }

// The engine keeps its colours as 0xRRGGBB; the 3D view takes the platform value.
constexpr std::uint32_t PlatformColour(std::uint32_t rgb)
{
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

// Durations given to scene objects are days.
constexpr double Seconds(double s) { return s / 86400.0; }
