#pragma once

// Cells of the panel's flat grid: the panel (W x H pixels) divided into columns x rows equal
// rectangles, row 1 at the bottom. Pure arithmetic, for clicks and hover alike; a point outside
// the panel (a drag) is held to the nearest cell, and no size gives a division by zero.
struct TPanelCell {
    int Column = 1;
    int Row = 1;
    bool operator==(const TPanelCell&) const = default;
};

// The click cell: x div (W div columns) + 1, rows likewise from the bottom.
TPanelCell ClickCell(int width, int height, int columns, int rows, int x, int y);
// The hover cell: the cell sizes are W / columns and H / rows to the nearest integer, halves to
// even, so it may differ from the click cell by one near a border.
TPanelCell HoverCell(int width, int height, int columns, int rows, int x, int y);

// Where the pointer arrow goes for a mouse position: x * columns / W - columns / 2, and y
// mirrored, in scene units; the position is held to the panel first.
struct TArrowSpot {
    float X = 0;
    float Y = 0;
};
TArrowSpot ArrowSpot(int width, int height, int columns, int rows, int x, int y);
