#pragma once
#include <board.h>

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>

// Colours inside the window are 24-bit RGB like the engine's PlayerColors (red in the high byte).
QColor RgbColor(std::uint32_t rgb);

// Each of the three low bytes divided and rounded to the nearest integer, halves to even;
// a fourth byte passes unchanged.
std::uint32_t ScaleColor(std::uint32_t colour, double divisor);

// The store keeps colours the platform's way: blue * 65536 + green * 256 + red.
std::uint32_t RgbToPlatform(std::uint32_t rgb);
std::uint32_t PlatformToRgb(std::uint32_t platform);

// Names and colours of the four players as the window shows them, indexed 1..4.
// They start as the engine's tables; an edited store can change them.
struct TPlayerLook {
    std::array<QString, MaxPlayers + 1> Names;
    std::array<std::uint32_t, MaxPlayers + 1> Colors{};
    // "Symbols": each chip carries its player's number.
    bool Symbols = false;
    // "Coordinates": the flat and the 3D board carry the cell names along their edges.
    bool Coordinates = true;

    static TPlayerLook Defaults();
};
