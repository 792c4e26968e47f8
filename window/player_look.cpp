/*
 * Converts and scales packed colours and fills the default player look. The functions keep no
 * state, and the byte order changes just in the platform pair.
 */
#include "player_look.h"

#include <cmath>

QColor RgbColor(std::uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb & 0xFFFFFF)); }

std::uint32_t ScaleColor(std::uint32_t colour, double divisor)
{
    std::uint32_t result = colour & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double part = static_cast<double>((colour >> shift) & 0xFF) / divisor;
        // nearbyint rounds halves to even in the default rounding mode.
        const auto scaled = static_cast<std::uint32_t>(std::nearbyint(part)) & 0xFF;
        result |= scaled << shift;
    }
    return result;
}

std::uint32_t RgbToPlatform(std::uint32_t rgb)
{
    // Swaps the outer bytes and drops a fourth: 0x112233 becomes 0x332211.
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

// The swap is its own inverse for 24-bit colours.
std::uint32_t PlatformToRgb(std::uint32_t platform) { return RgbToPlatform(platform); }

TPlayerLook TPlayerLook::Defaults()
{
    TPlayerLook look;
    // Slot 0 keeps its empty name and zero colour, as players count from 1.
    for (int p = 1; p <= MaxPlayers; ++p) {
        look.Names[p] = QString::fromUtf8(DefaultPlayerNames[p]);
        look.Colors[p] = DefaultPlayerColors[p];
    }
    return look;
}
