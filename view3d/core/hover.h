#pragma once
#include "picking.h"

#include <optional>

class T3DView;
class tglobj;

// What the mouse over the panel does to a board scene of columns x rows cells.
struct THoverResult {
    // The scene has a pointer; without one the mouse handler ends.
    bool Pointer = false;
    // The cube that has just taken the hover highlight; none when the cell kept it or has no cube.
    tglobj* Cube = nullptr;
};

// Puts the arrow over the mouse, sets the view's PickColumn and PickRow to the hover cell (0, 0 beside
// the board), and moves the highlight of blinker 11 onto that cell's cube: the previous cube loses its
// colour, the new one is drawn last (for transparency) in a light grey that the blinker makes pulse.
// With the grid pointer the cell is that of the panel's rectangle grid, else the one under the mouse.
THoverResult HoverBoard(T3DView& view, int columns, int rows, int x, int y);
// The same for a cell chosen without the mouse (the keyboard): the arrow goes over its centre.
THoverResult HoverCellOf(T3DView& view, int columns, int rows, std::optional<TPanelCell> cell);
