#pragma once
#include "picking.h"

class T3DView;

// The keys of the 3D tabs, as the flat board has them: the arrows move the pulsing cell on the board
// as the player sees it ("up" goes away from the viewer whatever the turn of the scene), Space or
// Enter clicks it, Escape drops the chip or ball taken, Home brings the turned view back.
enum class TViewKey { Left, Right, Up, Down, Click, Drop, Home };

// False when the key does nothing here (no board shown), so that it may go elsewhere.
bool ViewKey(T3DView& view, TViewKey key);

// The neighbour of `from` that an arrow key reaches on a columns x rows board: the step along the
// board's rows or columns whose picture on the screen points most nearly the way of the key, held
// to the board. `alongX` and `alongY` are the screen directions (x right, y up) of one step along the
// board's x and y axes at that cell.
struct TScreenStep {
    double X = 0, Y = 0;
};
TPanelCell StepAsSeen(TPanelCell from, TViewKey key, int columns, int rows, TScreenStep alongX, TScreenStep alongY);
