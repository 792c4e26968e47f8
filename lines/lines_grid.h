#pragma once
#include <array>
#include <cstdint>

// The 9 x 9 board of Lines and Blocks. Cells are 1-based (X, Y), X the column, Y the row from the bottom;
// every grid is stored X-major so that (X, Y) sits at (X - 1) * 9 + (Y - 1).
inline constexpr int LinesSide = 9;
inline constexpr int LinesCellCount = LinesSide * LinesSide;
inline constexpr int BallColorCount = 7;
inline constexpr int NewBallsPerTurn = 3;

constexpr bool OnLinesBoard(int x, int y) { return x >= 1 && x <= LinesSide && y >= 1 && y <= LinesSide; }
constexpr int LinesIndex(int x, int y) { return (x - 1) * LinesSide + (y - 1); }

template <typename T>
struct LinesGrid {
    std::array<T, LinesCellCount> values{};

    T& operator()(int x, int y) { return values[LinesIndex(x, y)]; }
    T operator()(int x, int y) const { return values[LinesIndex(x, y)]; }
    void Fill(T value) { values.fill(value); }
    bool operator==(const LinesGrid&) const = default;
};

struct tBallPlace {
    std::uint8_t X = 0;
    std::uint8_t Y = 0;
    std::uint8_t Color = 0; // 1..7
    bool operator==(const tBallPlace&) const = default;
};
static_assert(sizeof(tBallPlace) == 3);

struct Step {
    int dx;
    int dy;
};

using Neighbours = std::array<Step, 4>;

// The four orthogonal neighbours in the order the path is traced back from the destination.
inline constexpr Neighbours PathNeighbours{{{-1, 0}, {0, -1}, {0, 1}, {1, 0}}};

// The four straight axes, each as its two opposite directions, in the order Lines looks for lines.
inline constexpr std::array<std::array<Step, 2>, 4> LineAxes{{
    {{{-1, -1}, {1, 1}}},
    {{{0, -1}, {0, 1}}},
    {{{1, -1}, {-1, 1}}},
    {{{-1, 0}, {1, 0}}},
}};

// Calls visit(nx, ny) for each neighbour of (x, y) that lies on the board, in the given order.
template <typename Visit>
void ForEachNeighbour(int x, int y, const Neighbours& order, Visit visit)
{
    for (const Step& s : order)
        if (OnLinesBoard(x + s.dx, y + s.dy))
            visit(x + s.dx, y + s.dy);
}

// Steps over empty cells from (x, y), breadth first: 0 at (x, y), -1 where no path leads.
// An independent measure for players and checkers of the game.
LinesGrid<int> ShortestSteps(const LinesGrid<std::int8_t>& cells, int x, int y);
