#pragma once
#include <tglines.h>

#include <cstdint>

// Balls of a colour that no neighbour, by side or corner, shares: no line and no group anywhere.
inline int PatternColor(int x, int y) { return (x + 3 * y) % 7 + 1; }

// A board of 76 balls at a score of 50 where the one-step move (9, 7) to (9, 8) brings the last three new
// balls: the game is over after it.
inline void LastMoveBoard(tgLines& g)
{
    g.Cells.Fill(0);
    g.BallCount = 0;
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y) {
            const bool hole = (x == 9 && y >= 8) || (y == 1 && x <= 3);
            if (!hole) {
                g.Cells(x, y) = static_cast<std::int8_t>(PatternColor(x, y));
                ++g.BallCount;
            }
        }
    g.NextBalls = {{{1, 1, 7}, {2, 1, 7}, {3, 1, 7}}};
    g.Score = 50;
    g.GameState = LinesNoSelection;
}
