#pragma once
#include <QImage>

// The frame of the expert's better move on the flat board: dashes of black and white just inside the thin frame in
// a player's colour (DrawCellFrame2D), so that both show on one cell and neither reads as a player's move.
void DrawBetterMoveFrame2D(QImage& canvas, int s, int c, int r);
