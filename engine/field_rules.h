#pragma once
#include "board.h"

#include <cstdint>

// The rules of moving on a field, on its parts: the engine's own rules and a search's snapshot both move by these.
namespace field_rules {

// The slot after `player` in the turn order that takes part.
inline std::uint8_t FollowingPlayer(const TPlayerRec (&players)[MaxPlayers + 1], std::uint8_t player)
{
    // Callers make sure some slot takes part; the bound only keeps a broken set-up from hanging.
    for (int step = 0; step < MaxPlayers; ++step) {
        player = static_cast<std::uint8_t>(player % MaxPlayers + 1);
        if (players[player].Kind != KindNone)
            return player;
    }
    return player;
}

// A chip at (col, row) may go to (col + dx, row + dy) on this board.
inline bool IsTarget(int width, int height, const TBoard& cellExists, const TBoard& board, std::int32_t col,
                     std::int32_t row, std::int32_t dx, std::int32_t dy)
{
    if (dx < -2 || dx > 2 || dy < -2 || dy > 2 || (dx == 0 && dy == 0))
        return false;
    const int tc = col + dx, tr = row + dy;
    if (tc < 1 || tc > width || tr < 1 || tr > height)
        return false;
    return board(tc, tr) == 0 && cellExists(tc, tr) != 0;
}

// Calls visit(col, row, dx, dy) for every legal move of the player in generation order: sources column by column,
// offsets dx -2..2 then dy -2..2. A visit that returns false ends the walk.
template <typename Visit>
void ForEachMove(int width, int height, const TBoard& cellExists, const TBoard& board, std::uint8_t player,
                 Visit&& visit)
{
    for (int c = 1; c <= width; ++c)
        for (int r = 1; r <= height; ++r) {
            if (board(c, r) != player)
                continue;
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy)
                    if (IsTarget(width, height, cellExists, board, c, r, dx, dy) && !visit(c, r, dx, dy))
                        return;
        }
}

// The move carried out: the chip lands (a clone keeps its source), and the others' chips around the target turn.
inline void ApplyMove(int width, int height, std::int32_t col, std::int32_t row, std::int32_t dx, std::int32_t dy,
                      TBoard& board, TCounts& counts)
{
    const std::uint8_t mover = board(col, row);
    const int tc = col + dx, tr = row + dy;
    board(tc, tr) = mover;
    if (IsClone(dx, dy))
        counts[mover] += 1;
    else
        board(col, row) = 0;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j) {
            if (i == 0 && j == 0)
                continue;
            const int c = tc + i, r = tr + j;
            if (c < 1 || c > width || r < 1 || r > height)
                continue;
            const std::uint8_t q = board(c, r);
            if (q >= 1 && q <= MaxPlayers && q != mover) {
                counts[q] -= 1;
                counts[mover] += 1;
                board(c, r) = mover;
            }
        }
}

} // namespace field_rules
