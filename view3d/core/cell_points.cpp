#include "cell_points.h"

#include "cells3d.h"
#include "ray_picking.h"
#include "view3d.h"

#include <algorithm>
#include <cmath>

namespace {

// The height of a chip's middle over its cell, as the board game lays its chips.
constexpr double ChipMiddle = 0.4;

} // namespace

std::vector<TCellPoint> CellPoints(T3DView& view)
{
    std::vector<TCellPoint> points;
    if (view.SceneKind != 0 || view.LogoMode || !view.BoardRoot || view.SceneBusy || !view.Quiet())
        return points;
    const int columns = view.BoardWidth(), rows = view.BoardHeight();
    // The viewport is the client area (device pixels) under gluPerspective with its aspect; the panel's pixels are
    // logical ones.
    const double cw = std::max(1, view.Host.ClientWidth()), ch = std::max(1, view.Host.ClientHeight());
    const double toX = view.Host.PanelWidth() / cw, toY = view.Host.PanelHeight() / ch;
    const double f = std::tan(ViewFieldOfView * 3.14159265358979323846 / 360), aspect = cw / ch;
    const TRigid toEye = BoardToEye(view);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c) {
            if (!FindSafe(view.BoardRoot, CubeId(c, r)))
                continue;
            const std::array<double, 3> eye = toEye.Point({CellX(c, columns), CellY(r, rows), ChipMiddle});
            if (eye[2] >= 0)
                continue;
            const double nx = eye[0] / (-eye[2] * f * aspect), ny = eye[1] / (-eye[2] * f);
            points.push_back({c, r, (nx + 1) / 2 * cw * toX, (1 - ny) / 2 * ch * toY});
        }
    return points;
}
