/*
 * Removes the group of touching same-coloured balls around a given cell once it is large enough. A
 * flood fill first marks and counts the group in a local grid, so Cells and Score stay unchanged
 * when the group is too small.
 */
#include "tgblocks.h"

namespace {

constexpr std::uint8_t Found = 1;
constexpr std::uint8_t Expanded = 2;

constexpr Neighbours GroupNeighbours{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

// Seven balls give 7 * 1 = 7 points, eight give 8 * 2 = 16.
constexpr int BlocksPoints(int size) { return size * (size - 6); }

} // namespace

bool tgBlocks::CheckLines(std::uint8_t X, std::uint8_t Y)
{
    RemovedMap.Fill(0);
    // An empty cell is no group; flooding the empty cells would count them off BallCount.
    if (!OnLinesBoard(X, Y) || Cells(X, Y) <= 0)
        return false;
    const std::int8_t color = Cells(X, Y);

    LinesGrid<std::uint8_t> group;
    group(X, Y) = Found;
    int size = 1;
    bool added = false;
    // A cell found behind the scan waits for the next sweep. The last sweep adds nothing, which
    // leaves the whole group Expanded.
    do {
        added = false;
        for (int x = 1; x <= LinesSide; ++x)
            for (int y = 1; y <= LinesSide; ++y) {
                if (group(x, y) != Found)
                    continue;
                ForEachNeighbour(x, y, GroupNeighbours, [&](int nx, int ny) {
                    if (group(nx, ny) == 0 && Cells(nx, ny) == color) {
                        group(nx, ny) = Found;
                        ++size;
                        added = true;
                    }
                });
                group(x, y) = Expanded;
            }
    } while (added);

    if (size < GroupSize)
        return false;
    for (int x = 1; x <= LinesSide; ++x)
        for (int y = 1; y <= LinesSide; ++y)
            if (group(x, y) == Expanded)
                RemoveBall(x, y);
    Score = AddLinesPoints(Score, BlocksPoints(size));
    return true;
}
