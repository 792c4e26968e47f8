/*
 * Paints a dashed black and white ring inside one cell of a 32-bit canvas, pixel by pixel, clipped
 * to the canvas.
 */
#include "better_move_frame.h"

#include "cell_painter.h"

#include <algorithm>

void DrawBetterMoveFrame2D(QImage& canvas, int s, int c, int r)
{
    const int x0 = (c - 1) * s, y0 = (r - 1) * s;
    const int width = std::max(1, s / 16), dash = std::max(2, s / 8);
    const int outer = width + 1, inner = 2 * width;
    const int left = x0 + outer, top = y0 + outer, right = x0 + s - 2 - outer, bottom = y0 + s - 2 - outer;
    // Below this size the ring would leave no middle: at s = 8 right - left is 2, so nothing is
    // drawn.
    if (right - left <= 2 * width || bottom - top <= 2 * width)
        return;
    const QRgb black = 0xFF000000u | Black, white = 0xFF000000u | White;
    for (int y = std::max(top, 0); y <= std::min(bottom, canvas.height() - 1); ++y) {
        auto* line = reinterpret_cast<QRgb*>(canvas.scanLine(y));
        for (int x = std::max(left, 0); x <= std::min(right, canvas.width() - 1); ++x) {
            // At s = 32 the ring covers offsets 3 to 4 and 26 to 27 from the cell's corner.
            const bool ring = x < x0 + inner + 1 || x > x0 + s - 2 - inner - 1 || y < y0 + inner + 1 ||
                              y > y0 + s - 2 - inner - 1;
            if (ring)
                line[x] = ((x - x0 + y - y0) / dash) % 2 == 0 ? black : white;
        }
    }
}
