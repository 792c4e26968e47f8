#include "picking.h"

#include <algorithm>
#include <cmath>

namespace {

int HeldCell(int pixel, int cellSize, int count)
{
    // Pascal's div truncates toward zero: the point above or left of the panel gives cell 1.
    const int cell = pixel / std::max(1, cellSize) + 1;
    return std::clamp(cell, 1, std::max(1, count));
}

int RoundedSize(int extent, int count)
{
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(static_cast<double>(extent) / std::max(1, count)));
}

} // namespace

TPanelCell ClickCell(int width, int height, int columns, int rows, int x, int y)
{
    const int cw = width / std::max(1, columns);
    const int ch = height / std::max(1, rows);
    return {HeldCell(x, cw, columns), HeldCell(height - y, ch, rows)};
}

TPanelCell HoverCell(int width, int height, int columns, int rows, int x, int y)
{
    return {HeldCell(x, RoundedSize(width, columns), columns), HeldCell(height - y, RoundedSize(height, rows), rows)};
}

TArrowSpot ArrowSpot(int width, int height, int columns, int rows, int x, int y)
{
    const int w = std::max(1, width), h = std::max(1, height);
    const float px = static_cast<float>(std::clamp(x, 0, w)), py = static_cast<float>(std::clamp(y, 0, h));
    const float c = static_cast<float>(columns), r = static_cast<float>(rows);
    return {px * c / static_cast<float>(w) - c / 2, -(py * r / static_cast<float>(h) - r / 2)};
}
