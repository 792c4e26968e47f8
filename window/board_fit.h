#pragma once
#include <QRect>

class TImage;

// A flat board of cols x rows cells in the room it has: the largest whole cell size at which the
// field fits (at least 1 pixel), and the board's rectangle of exactly the cells, centred in the room.
// With `labelled` the cells leave the margin of the coordinates (LabelMargin) above and to their left, and the
// cells with that margin are centred.
struct TBoardFit {
    int Cell = 1;
    QRect Board;
};
TBoardFit FitBoard(const QRect& area, int cols, int rows, bool labelled = false);

// Sets `cellSize` to the fit of the image's area and the image to the board's rectangle, in that order:
// whoever follows the image's moves (the keyboard's frame) already finds the new cell size.
void PlaceBoard(TImage& image, int cols, int rows, int& cellSize, bool labelled = false);
