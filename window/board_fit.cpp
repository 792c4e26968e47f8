/*
 * Finds the cell size and rectangle of a board within its area, then applies them to the image.
 */
#include "board_fit.h"

#include "board_labels.h"
#include "canvas_image.h"

#include <algorithm>

TBoardFit FitBoard(const QRect& area, int cols, int rows, bool labelled)
{
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
    int cell = std::max(1, std::min(area.width() / cols, area.height() / rows));
    // The margin depends on the cell size, so the size is stepped down until both fit: 10 x 10
    // cells in 300 x 300 start at 30 and end at 28, with a margin of 12.
    if (labelled)
        while (cell > 1 &&
               (cols * cell + LabelMargin(cell) > area.width() || rows * cell + LabelMargin(cell) > area.height()))
            --cell;
    const int margin = labelled ? LabelMargin(cell) : 0;
    const QSize board(cols * cell, rows * cell);
    const QPoint corner = area.topLeft() + QPoint((area.width() - board.width() - margin) / 2 + margin,
                                                  (area.height() - board.height() - margin) / 2 + margin);
    return {cell, QRect(corner, board)};
}

void PlaceBoard(TImage& image, int cols, int rows, int& cellSize, bool labelled)
{
    const TBoardFit fit = FitBoard(image.Area(), cols, rows, labelled);
    cellSize = fit.Cell;
    image.setGeometry(fit.Board);
}
