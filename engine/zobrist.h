#pragma once
#include "board.h"

#include <cstdint>

// Keys for hashing positions: one per player and cell, one per player to move. Made at compile time
// from a fixed seed, so that every run hashes alike.
struct ZobristKeys {
    std::uint64_t chip[MaxPlayers + 1][BoardBytes]{};
    std::uint64_t side[MaxPlayers + 1]{};
};

namespace zobrist_detail {

constexpr std::uint64_t SplitMix(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr ZobristKeys MakeKeys()
{
    ZobristKeys keys;
    std::uint64_t state = 2009;
    for (int p = 1; p <= MaxPlayers; ++p) {
        for (int i = 0; i < BoardBytes; ++i)
            keys.chip[p][i] = SplitMix(state);
        keys.side[p] = SplitMix(state);
    }
    return keys;
}

} // namespace zobrist_detail

inline constexpr ZobristKeys Zobrist = zobrist_detail::MakeKeys();
