#pragma once
#include "board.h"

#include <array>
#include <cstdint>

// One bit per cell, bit (c - 1) * 9 + (r - 1): the same order as TBoard, so ascending bits walk
// the sources column by column and a source's targets in offset order.
using Bits = unsigned __int128;

constexpr Bits Bit(int index) { return Bits{1} << index; }

constexpr int PopCount(Bits b)
{
    return __builtin_popcountll(static_cast<std::uint64_t>(b)) +
           __builtin_popcountll(static_cast<std::uint64_t>(b >> 64));
}

constexpr int LowestBit(Bits b)
{
    const auto low = static_cast<std::uint64_t>(b);
    return low ? __builtin_ctzll(low) : 64 + __builtin_ctzll(static_cast<std::uint64_t>(b >> 64));
}

constexpr int HighestBit(Bits b)
{
    const auto high = static_cast<std::uint64_t>(b >> 64);
    return high ? 127 - __builtin_clzll(high) : 63 - __builtin_clzll(static_cast<std::uint64_t>(b));
}

// Removes and returns the lowest set bit of a non-empty set.
inline int PopLowest(Bits& b)
{
    const int index = LowestBit(b);
    b &= b - 1;
    return index;
}

namespace bitboard_detail {

// Cells within Chebyshev distance `reach` of a cell, the cell itself excluded.
constexpr std::array<Bits, BoardBytes> RingTable(int reach)
{
    std::array<Bits, BoardBytes> table{};
    for (int c = 1; c <= MaxColumns; ++c)
        for (int r = 1; r <= MaxRows; ++r) {
            Bits ring = 0;
            for (int dx = -reach; dx <= reach; ++dx)
                for (int dy = -reach; dy <= reach; ++dy) {
                    const int tc = c + dx, tr = r + dy;
                    if ((dx || dy) && tc >= 1 && tc <= MaxColumns && tr >= 1 && tr <= MaxRows)
                        ring |= Bit(CellIndex(tc, tr));
                }
            table[CellIndex(c, r)] = ring;
        }
    return table;
}

constexpr Bits RowMask(bool (*keep)(int row))
{
    Bits mask = 0;
    for (int c = 1; c <= MaxColumns; ++c)
        for (int r = 1; r <= MaxRows; ++r)
            if (keep(r))
                mask |= Bit(CellIndex(c, r));
    return mask;
}

} // namespace bitboard_detail

// The 8 neighbours of a cell, and the 24 cells within two steps.
inline constexpr std::array<Bits, BoardBytes> Neighbours = bitboard_detail::RingTable(1);
inline constexpr std::array<Bits, BoardBytes> WithinTwo = bitboard_detail::RingTable(2);

inline constexpr Bits AllCells = bitboard_detail::RowMask([](int) { return true; });
inline constexpr Bits NotRow1 = bitboard_detail::RowMask([](int r) { return r > 1; });
inline constexpr Bits NotRow12 = bitboard_detail::RowMask([](int r) { return r > 2; });
inline constexpr Bits NotRow9 = bitboard_detail::RowMask([](int r) { return r < MaxRows; });
inline constexpr Bits NotRow89 = bitboard_detail::RowMask([](int r) { return r < MaxRows - 1; });

// Every cell within one (two) steps of some cell of b, b included; callers mask the result.
constexpr Bits SpreadOne(Bits b)
{
    const Bits column = b | ((b & NotRow1) >> 1) | ((b & NotRow9) << 1);
    return (column | (column >> MaxRows) | (column << MaxRows)) & AllCells;
}

constexpr Bits SpreadTwo(Bits b)
{
    const Bits column = b | ((b & NotRow1) >> 1) | ((b & NotRow12) >> 2) | ((b & NotRow9) << 1) | ((b & NotRow89) << 2);
    return (column | (column >> MaxRows) | (column >> 2 * MaxRows) | (column << MaxRows) | (column << 2 * MaxRows)) &
           AllCells;
}

// For every cell, how many of its 8 neighbours lie in a set: four bit planes of a 0..8 count,
// added up for all cells at once.
struct NeighbourCounts {
    Bits plane[4];

    explicit constexpr NeighbourCounts(Bits set)
    {
        // The set moved one step in each of the 8 directions; the masks keep rows from wrapping.
        const Bits up = set & NotRow1, down = set & NotRow9;
        const Bits a = up >> 1, b = down << 1, c = set >> MaxRows, d = set << MaxRows;
        const Bits e = up >> (MaxRows + 1), f = down >> (MaxRows - 1), g = up << (MaxRows - 1), h = down << (MaxRows + 1);
        auto fullAdd = [](Bits x, Bits y, Bits z, Bits& carry) {
            const Bits partial = x ^ y;
            carry = (x & y) | (z & partial);
            return partial ^ z;
        };
        Bits c1, c2, c3, c4, c5, c6;
        const Bits s1 = fullAdd(a, b, c, c1);
        const Bits s2 = fullAdd(d, e, f, c2);
        const Bits s3 = g ^ h;
        c3 = g & h;
        plane[0] = fullAdd(s1, s2, s3, c4) & AllCells;
        const Bits twos = fullAdd(c1, c2, c3, c5);
        plane[1] = (twos ^ c4) & AllCells;
        c6 = twos & c4;
        plane[2] = (c5 ^ c6) & AllCells;
        plane[3] = (c5 & c6) & AllCells;
    }

    // The largest count among the cells of a non-empty set; `where` receives the cells that have it.
    constexpr int MaxOver(Bits cells, Bits* where = nullptr) const
    {
        int count = 0;
        for (int bit = 3; bit >= 0; --bit)
            if (const Bits high = cells & plane[bit]) {
                cells = high;
                count |= 1 << bit;
            }
        if (where)
            *where = cells;
        return count;
    }

    constexpr int At(int index) const
    {
        return int(plane[0] >> index & 1) | int(plane[1] >> index & 1) << 1 | int(plane[2] >> index & 1) << 2 |
               int(plane[3] >> index & 1) << 3;
    }
};

// The move of `side` into cell `to`: the other players' chips around it become side's. onTaken(q, taken)
// sees each player's lost chips before they change hands. Returns how many chips changed hands.
template <typename OnTaken>
int TakeAround(Bits (&chips)[MaxPlayers + 1], TCounts& counts, int side, int to, OnTaken&& onTaken)
{
    const Bits around = Neighbours[to];
    int converted = 0;
    for (int q = 1; q <= MaxPlayers; ++q) {
        if (q == side)
            continue;
        const Bits taken = chips[q] & around;
        if (!taken)
            continue;
        onTaken(q, taken);
        const int n = PopCount(taken);
        chips[q] &= ~taken;
        chips[side] |= taken;
        counts[q] -= n;
        converted += n;
    }
    return converted;
}
