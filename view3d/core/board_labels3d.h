#pragma once
#include <cstdint>

class T3DView;

// "Coordinates" on the 3D board: the column letters along the edge of row 1 (the bottom, nearest the player)
// and the row numbers along the edge of column 1 (the left), in the stroke font, so that the name under a
// cell is the one the flat board gives it. They belong to the board (they fly in and turn with it), are made
// with the scene and draw unlit in their own colour.
inline constexpr std::int16_t BoardLabelsId = 368;

// With view.Coordinates set, adds the labels of the board game's field to BoardRoot.
void AddBoardLabels(T3DView& view);
