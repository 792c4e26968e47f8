#pragma once
#include <QColor>
#include <QPoint>
#include <QWindow>

// Other tests show their windows on the same X server at the same time. A window whose
// hierarchy is redirected offscreen keeps its own contents wherever the others are, so reading
// pixels back from it does not depend on what lies on top of it.
void KeepContentsOffscreen(WId topLevel);

// The pixel the X server holds for the window at a point.
QColor WindowPixel(WId window, QPoint at);
