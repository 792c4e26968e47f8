/*
 * Paints the parts of a flat board straight into a QImage: cells, chips, numbers, target marks and
 * frames. The cell routines turn a 1-based column and row into the pixel corner ((c - 1) * s, (r -
 * 1) * s) and layer shapes from there, so later calls cover earlier ones and their order makes the
 * relief. Rectangles and frames end in FillSpan, which writes pixels itself, while ellipses and
 * text go through QPainter. No state is kept between calls.
 */
#include "cell_painter.h"

#include <QPainter>

#include <algorithm>

namespace {

// The alpha byte is forced to opaque and whatever the top byte held is dropped.
QRgb Argb(std::uint32_t rgb) { return 0xFF000000u | (rgb & 0xFFFFFF); }

// Both ends are included, and x1 > x2 draws nothing. The line is indexed as QRgb, so the canvas
// needs 32 bits per pixel, as TImage's Format_RGB32 has.
void FillSpan(QImage& canvas, int x1, int x2, int y, QRgb colour)
{
    if (y < 0 || y >= canvas.height())
        return;
    // Clipping here keeps the raw writes below inside the scan line, so callers may pass shapes
    // that hang over the edge.
    x1 = std::max(x1, 0);
    x2 = std::min(x2, canvas.width() - 1);
    auto* line = reinterpret_cast<QRgb*>(canvas.scanLine(y));
    for (int x = x1; x <= x2; ++x)
        line[x] = colour;
}

} // namespace

void CanvasRectangle(QImage& canvas, int x1, int y1, int x2, int y2, std::uint32_t pen, std::uint32_t brush)
{
    // The excluded edges become the last pixels drawn: (0, 0)-(5, 4) gives right = 4 and bottom =
    // 3, with the brush on columns 1 to 3 of rows 1 and 2.
    const int right = x2 - 1, bottom = y2 - 1;
    if (right < x1 || bottom < y1)
        return;
    const QRgb penColour = Argb(pen), brushColour = Argb(brush);
    for (int y = y1; y <= bottom; ++y) {
        if (y == y1 || y == bottom) {
            FillSpan(canvas, x1, right, y, penColour);
            continue;
        }
        FillSpan(canvas, x1, x1, y, penColour);
        FillSpan(canvas, x1 + 1, right - 1, y, brushColour);
        FillSpan(canvas, right, right, y, penColour);
    }
}

void CanvasEllipse(QImage& canvas, int x1, int y1, int x2, int y2, std::uint32_t pen, std::uint32_t brush)
{
    if (x2 - x1 < 1 || y2 - y1 < 1)
        return;
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor::fromRgb(Argb(pen)), 0));
    painter.setBrush(QColor::fromRgb(Argb(brush)));
    // An aliased cosmetic outline of a w x h rectangle covers w + 1 pixels.
    painter.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

// With s = 33, offsets from the corner: black covers 1 to 31, white 0 to 30, silver 1 to 30. White
// is left showing at the left and top, black at the right and bottom, and offset 32 stays
// untouched as the gap to the next cell.
void DrawCell2D(QImage& canvas, int s, int c, int r)
{
    const int x0 = (c - 1) * s, y0 = (r - 1) * s;
    CanvasRectangle(canvas, x0 + 1, y0 + 1, x0 + s - 1, y0 + s - 1, Black, Black);
    CanvasRectangle(canvas, x0, y0, x0 + s - 2, y0 + s - 2, White, White);
    CanvasRectangle(canvas, x0 + 1, y0 + 1, x0 + s - 2, y0 + s - 2, Silver, Silver);
}

void DrawChip2D(QImage& canvas, int s, int c, int r, std::uint32_t colour, bool raised)
{
    const int x0 = (c - 1) * s, y0 = (r - 1) * s;
    // A lying chip has its black rim at the upper left and its white one at the lower right, so it
    // looks sunken; the raised branch swaps them. This branch expects the cell to be drawn
    // already.
    if (!raised) {
        CanvasEllipse(canvas, x0 + 3, y0 + 3, x0 + s - 2, y0 + s - 2, White, White);
        CanvasEllipse(canvas, x0 + 2, y0 + 2, x0 + s - 4, y0 + s - 4, Black, Black);
        CanvasEllipse(canvas, x0 + 4, y0 + 4, x0 + s - 4, y0 + s - 4, colour, colour);
        return;
    }
    // The lying chip reaches a pixel further right and down than the raised one, so without a
    // fresh cell its edge would remain.
    DrawCell2D(canvas, s, c, r);
    CanvasEllipse(canvas, x0 + 1, y0 + 1, x0 + s - 4, y0 + s - 4, White, White);
    CanvasEllipse(canvas, x0 + 3, y0 + 3, x0 + s - 3, y0 + s - 3, Black, Black);
    CanvasEllipse(canvas, x0 + 3, y0 + 3, x0 + s - 5, y0 + s - 5, colour, colour);
}

void DrawChipNumber2D(QImage& canvas, int s, int c, int r, int number, bool raised)
{
    const int x0 = (c - 1) * s, y0 = (r - 1) * s;
    // The chip's middle: a raised chip sits one pixel up and left.
    const QRect chip = raised ? QRect(x0 + 2, y0 + 2, s - 6, s - 6) : QRect(x0 + 3, y0 + 3, s - 6, s - 6);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QFont font = painter.font();
    font.setBold(true);
    // The floor of 6 keeps the size positive for tiny cells, which QFont requires; s = 33 gives
    // 16.
    font.setPixelSize(std::max(6, s / 2));
    painter.setFont(font);
    const QString text = QString::number(number);
    painter.setPen(QColor::fromRgb(Argb(White)));
    // Four white copies, each shifted by one pixel, make the rim, so the black text must come
    // last.
    for (const QPoint d : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
        painter.drawText(chip.translated(d), Qt::AlignCenter, text);
    painter.setPen(QColor::fromRgb(Argb(Black)));
    painter.drawText(chip, Qt::AlignCenter, text);
}

void DrawFlatSquare2D(QImage& canvas, int s, int c, int r, std::uint32_t brush)
{
    const int x0 = (c - 1) * s, y0 = (r - 1) * s;
    // Button face covers offsets 0 to s - 2, the full extent of DrawCell2D, and so wipes the
    // raised edges before the smaller framed square goes on top.
    CanvasRectangle(canvas, x0, y0, x0 + s - 1, y0 + s - 1, ButtonFace, ButtonFace);
    CanvasRectangle(canvas, x0 + 1, y0 + 1, x0 + s - 2, y0 + s - 2, Black, brush);
}

void DrawTargetSymbol2D(QImage& canvas, int s, int c, int r, bool jump, std::uint32_t colour, std::uint32_t square)
{
    // The middle of the square inside the black outline.
    const int cx = (c - 1) * s + (s - 1) / 2, cy = (r - 1) * s + (s - 1) / 2;
    if (!jump) {
        const int d = std::max(2, s / 8);
        CanvasEllipse(canvas, cx - d, cy - d, cx + d + 1, cy + d + 1, colour, colour);
        return;
    }
    // For s = 33 the outer radius is 11 and the width 3: a disc 23 pixels across, then one of 17
    // in the square's colour. The ring's hole is therefore painted, not left open, and `square`
    // has to match what lies beneath.
    const int outer = std::max(4, s / 3), width = std::max(2, s / 11);
    CanvasEllipse(canvas, cx - outer, cy - outer, cx + outer + 1, cy + outer + 1, colour, colour);
    CanvasEllipse(canvas, cx - outer + width, cy - outer + width, cx + outer + 1 - width, cy + outer + 1 - width, square,
                  square);
}

void DrawCellFrame2D(QImage& canvas, int s, int c, int r, std::uint32_t colour)
{
    const int x0 = (c - 1) * s, y0 = (r - 1) * s;
    // Two pixels at the size of a first start, more on a window scaled up.
    const int width = std::max(1, s / 16);
    const QRgb pen = Argb(colour);
    for (int k = 1; k <= width; ++k) {
        // Each pass moves one pixel inwards: with s = 33 the frame takes offsets 1 to 30, then 2
        // to 29. The check after it ends the drawing once a small cell has no room left.
        const int left = x0 + k, top = y0 + k, right = x0 + s - 2 - k, bottom = y0 + s - 2 - k;
        if (right <= left || bottom <= top)
            return;
        FillSpan(canvas, left, right, top, pen);
        FillSpan(canvas, left, right, bottom, pen);
        for (int y = top + 1; y < bottom; ++y) {
            FillSpan(canvas, left, left, y, pen);
            FillSpan(canvas, right, right, y, pen);
        }
    }
}
