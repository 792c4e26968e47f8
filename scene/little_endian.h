#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

// The data files store singles as little-endian IEEE values, whatever the host.
inline float DecodeSingle(const unsigned char* bytes)
{
    std::uint32_t bits = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
                         std::uint32_t(bytes[3]) << 24;
    return std::bit_cast<float>(bits);
}

inline void EncodeSingle(float value, unsigned char* bytes)
{
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
}
