#include "board_fit.h"

#include "canvas_image.h"

#include <algorithm>

TBoardFit FitBoard(const QRect& area, int cols, int rows)
{
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
    const int cell = std::max(1, std::min(area.width() / cols, area.height() / rows));
    const QSize board(cols * cell, rows * cell);
    const QPoint corner = area.topLeft() + QPoint((area.width() - board.width()) / 2, (area.height() - board.height()) / 2);
    return {cell, QRect(corner, board)};
}

void PlaceBoard(TImage& image, int cols, int rows, int& cellSize)
{
    const TBoardFit fit = FitBoard(image.Area(), cols, rows);
    cellSize = fit.Cell;
    image.setGeometry(fit.Board);
}
