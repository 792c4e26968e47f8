/*
 * Computes the boxes and texts of the coordinates around a board and paints them in a widget one
 * margin larger at the top and left. ShowAround stores the board's geometry, and each paint
 * derives the labels from it again.
 */
#include "board_labels.h"

#include "cell_painter.h"

#include <notation.h>

#include <QPainter>

#include <algorithm>

// A third of the cell within 8 to 24 pixels: a cell of 30 gives 10, one of 12 gives 8.
int LabelFontSize(int cell) { return std::clamp(cell / 3, 8, 24); }

int LabelMargin(int cell) { return LabelFontSize(cell) + 3; }

std::vector<TBoardLabel> BoardLabels(const QRect& board, int cols, int rows, int cell)
{
    const int m = LabelMargin(cell);
    std::vector<TBoardLabel> labels;
    labels.reserve(static_cast<std::size_t>(cols + rows));
    for (int c = 1; c <= cols; ++c) {
        // The letter of the cell's name: the same on every row.
        const QString letter = QString::fromStdString(CellName(c, 1)).left(1);
        const int x = board.left() + (c - 1) * cell;
        labels.push_back({QRect(x, board.top() - m, cell, m), letter});
    }
    for (int r = 1; r <= rows; ++r) {
        // The name without its leading letter is the row number, however many digits it has.
        const QString number = QString::fromStdString(CellName(1, r)).mid(1);
        const int y = board.top() + (r - 1) * cell;
        labels.push_back({QRect(board.left() - m, y, m, cell), number});
    }
    return labels;
}

TBoardLabels::TBoardLabels(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BoardLabels"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void TBoardLabels::ShowAround(const QRect& board, int cols, int rows, int cell)
{
    const int m = LabelMargin(cell);
    board_ = board;
    cols_ = cols;
    rows_ = rows;
    cell_ = cell;
    setGeometry(board.adjusted(-m, -m, 0, 0));
    show();
    // Asks for a repaint even when the geometry is unchanged but the counts or cell size are not.
    update();
}

void TBoardLabels::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QFont font = painter.font();
    font.setPixelSize(LabelFontSize(cell_));
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(Black));
    // board_ is in the parent's coordinates and painting in the widget's own: with a margin of 13,
    // a board at (50, 40) puts the widget at (37, 27) and the cells at (13, 13).
    for (const TBoardLabel& label : BoardLabels(board_.translated(-pos()), cols_, rows_, cell_))
        painter.drawText(label.Box, Qt::AlignCenter, label.Text);
}
