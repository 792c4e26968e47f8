/*
 * Turns a key into what the mouse would do on the 3D board. ViewKey deals with click, drop and
 * home directly. For an arrow it projects one step along each board axis to the screen, lets
 * StepAsSeen choose the neighbour that lies most nearly the key's way, and hands that cell to the
 * scene kind as hovered. The view's PickColumn and PickRow give the starting cell.
 */
#include "view_keys.h"

#include "cells3d.h"
#include "scene_ids.h"
#include "hover.h"
#include "ray_picking.h"
#include "view3d.h"
#include "view_reset.h"

#include <algorithm>
#include <cmath>

namespace {

// Where a point of the board shows, in the perspective division of the eye's coordinates; the
// screen's scale is the same along both axes, so directions come out right.
std::array<double, 2> OnScreen(const TRigid& boardToEye, const std::array<double, 3>& p)
{
    const std::array<double, 3> e = boardToEye.Point(p);
    // The eye looks along negative z, so -e[2] is the distance ahead. The floor keeps a point
    // level with the eye or behind it from dividing by zero or reversing the direction.
    const double depth = std::max(1e-6, -e[2]);
    return {e[0] / depth, e[1] / depth};
}

TScreenStep Along(const TRigid& boardToEye, const std::array<double, 3>& at, double dx, double dy)
{
    // Measured at the cell itself, because under perspective the same step points differently from
    // place to place.
    const std::array<double, 2> a = OnScreen(boardToEye, at);
    const std::array<double, 2> b = OnScreen(boardToEye, {at[0] + dx, at[1] + dy, at[2]});
    return {b[0] - a[0], b[1] - a[1]};
}

} // namespace

TPanelCell StepAsSeen(TPanelCell from, TViewKey key, int columns, int rows, TScreenStep alongX, TScreenStep alongY)
{
    double kx = 0, ky = 0;
    switch (key) {
    case TViewKey::Left: kx = -1; break;
    case TViewKey::Right: kx = 1; break;
    case TViewKey::Up: ky = 1; break;
    case TViewKey::Down: ky = -1; break;
    default: return from;
    }
    struct Candidate {
        int dc, dr;
        TScreenStep s;
    };
    const Candidate candidates[] = {{1, 0, alongX},
                                    {-1, 0, {-alongX.X, -alongX.Y}},
                                    {0, 1, alongY},
                                    {0, -1, {-alongY.X, -alongY.Y}}};
    const Candidate* best = &candidates[0];
    double bestCos = -2;
    for (const Candidate& c : candidates) {
        const double length = std::hypot(c.s.X, c.s.Y);
        // Dividing by the length lets a foreshortened axis compete fairly. With alongX (0.4, -0.3)
        // and alongY (0.3, 0.4), Up scores -0.6, 0.6, 0.8 and -0.8, so the row grows by one. A
        // step of no length scores -2 and cannot win.
        const double cosine = length > 0 ? (c.s.X * kx + c.s.Y * ky) / length : -2;
        if (cosine > bestCos) {
            bestCos = cosine;
            best = &c;
        }
    }
    // At an edge the cell stays where it is. The inner max keeps the clamp's bounds in order for
    // an empty board.
    return {std::clamp(from.Column + best->dc, 1, std::max(1, columns)),
            std::clamp(from.Row + best->dr, 1, std::max(1, rows))};
}

bool ViewKey(T3DView& view, TViewKey key)
{
    T3DSceneKind* kind = view.Kinds[view.SceneKind];
    if (!kind || !FindSafe(view.SceneRoot.get(), ArrowId))
        return false;
    const int columns = view.BoardWidth(), rows = view.BoardHeight();
    const bool onBoard = view.PickColumn >= 1 && view.PickColumn <= columns && view.PickRow >= 1 && view.PickRow <= rows;
    switch (key) {
    case TViewKey::Click:
        // What a left press would be let through for.
        if (onBoard && view.ClicksAllowed && view.Host.TimerEnabled() && !view.SceneBusy)
            kind->ClickCell(view.PickColumn, view.PickRow);
        // A refused click still counts as handled, so the key does not go elsewhere.
        return true;
    case TViewKey::Drop:
        if (view.ClicksAllowed && !view.SceneBusy)
            kind->Drop();
        return true;
    case TViewKey::Home:
        StartViewReset(view);
        return true;
    default:
        break;
    }
    if (view.SceneBusy)
        return true;
    // The keyboard starts from the middle of the board when the mouse is beside it.
    const TPanelCell from = onBoard ? TPanelCell{view.PickColumn, view.PickRow} : TPanelCell{(columns + 1) / 2, (rows + 1) / 2};
    const TRigid boardToEye = BoardToEye(view);
    const std::array<double, 3> at{CellX(from.Column, columns), CellY(from.Row, rows), 0.45};
    // With no cell picked, the arrow takes no step and only shows the middle cell, (4, 4) on a 7 x
    // 7 board.
    const TPanelCell to = onBoard ? StepAsSeen(from, key, columns, rows, Along(boardToEye, at, 1, 0), Along(boardToEye, at, 0, 1))
                                  : from;
    kind->Hovered(HoverCellOf(view, columns, rows, to));
    if (view.TimerRedraw && view.DrawDepth == 0)
        view.Redraw();
    return true;
}
