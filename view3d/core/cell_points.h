#pragma once
#include <vector>

class T3DView;

// Where a cell of the 3D board shows on the panel: the middle of a chip lying on it (on an empty cell, a point of
// its cube's top), in panel pixels from the top-left corner.
struct TCellPoint {
    int Column = 1;
    int Row = 1;
    double X = 0;
    double Y = 0;
};

// The points of every cell that has a cube, through the transforms and the projection the next frame draws with;
// none while the board game's scene has no board (the logo, the Lines games, no game) or while the scene moves
// (a display queued or playing, the fly-in), when no point would stay where it is told.
std::vector<TCellPoint> CellPoints(T3DView& view);
