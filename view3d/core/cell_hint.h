#pragma once
#include <cstdint>

class T3DView;

// A suggested move on a 3D board: the cubes under its two cells pulse in a colour until the hint is dropped
// (a click, a move, a rebuild of the scene takes it with the rest). Every other cube is drawn as before.
void ShowCellHint(T3DView& view, int fromColumn, int fromRow, int toColumn, int toRow, float r, float g, float b);
void DropCellHint(T3DView& view);
bool CellHintShown(const T3DView& view);
// The cube of the cell pulses with the hint.
bool CellHinted(const T3DView& view, int column, int row);
