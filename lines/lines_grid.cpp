/*
 * Measures walking distances over empty cells with a queue-driven flood from one start cell, whose
 * own content is not checked.
 */
#include "lines_grid.h"

#include <queue>
#include <utility>

LinesGrid<int> ShortestSteps(const LinesGrid<std::int8_t>& cells, int x, int y)
{
    LinesGrid<int> steps;
    steps.Fill(-1);
    steps(x, y) = 0;
    std::queue<std::pair<int, int>> open;
    open.push({x, y});
    while (!open.empty()) {
        const int cx = open.front().first;
        const int cy = open.front().second;
        open.pop();
        ForEachNeighbour(cx, cy, PathNeighbours, [&](int nx, int ny) {
            // The queue yields cells in order of distance, so the first count written is the
            // shortest.
            if (cells(nx, ny) == 0 && steps(nx, ny) < 0) {
                steps(nx, ny) = steps(cx, cy) + 1;
                open.push({nx, ny});
            }
        });
    }
    return steps;
}
