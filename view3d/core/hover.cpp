/*
 * Places the pointer arrow and moves the pulsing highlight from cube to cube. Both entry points
 * give up when the scene has no arrow; otherwise they position it and hand the cell to one helper,
 * which records the pick in the view and relinks the hover blinker. The blinker's first child
 * tells which cube is lit.
 */
#include "hover.h"

#include "cells3d.h"
#include "scene_ids.h"
#include "ray_picking.h"
#include "view3d.h"

namespace {

// The highlight onto the cell's cube, or off when there is no cell.
THoverResult Highlight(T3DView& view, std::optional<TPanelCell> cell)
{
    tglobj* root = view.SceneRoot.get();
    // Set before the early returns, so the pick is current even when the highlight does not
    // change.
    view.PickColumn = cell ? cell->Column : 0;
    view.PickRow = cell ? cell->Row : 0;
    tglobj* board = view.BoardRoot;
    tglobj* cube = cell ? FindSafe(board, CubeId(cell->Column, cell->Row)) : nullptr;
    tglobj* blinker = FindSafe(root, HoverBlinkerId);
    if (!blinker)
        return {true, nullptr};
    TLItem* first = blinker->Children->Head;
    tcontainer* held = first ? static_cast<tptrLitem*>(first)->Target : nullptr;
    // Beside the board nothing pulses; a cell without a cube keeps the last one, as it always did.
    if ((!cube && cell) || held == cube)
        return {true, nullptr};
    // The old cube must lose its own colour as well as its link, or HasColor would stay set on it.
    if (auto* old = dynamic_cast<tglobj*>(held)) {
        old->HasColor = false;
        blinker->Clear();
    }
    if (!cube)
        return {true, nullptr};
    MoveToTail(board, cube->Id);
    cube->SetColor(0.7f, 0.7f, 0.7f, 0.7f);
    cube->ColorMode = 3;
    blinker->AddLinked(cube);
    return {true, cube};
}

} // namespace

THoverResult HoverBoard(T3DView& view, int columns, int rows, int x, int y)
{
    tglobj* arrow = FindSafe(view.SceneRoot.get(), ArrowId);
    if (!arrow)
        return {};
    const int w = view.Host.PanelWidth(), h = view.Host.PanelHeight();
    // HoverCell clamps to the board, so on this path Highlight gets a cell even at the panel's
    // edge.
    if (view.GridPointer) {
        const TArrowSpot spot = ArrowSpot(w, h, columns, rows, x, y);
        arrow->X = spot.X;
        arrow->Y = spot.Y;
        return Highlight(view, HoverCell(w, h, columns, rows, x, y));
    }
    const TRayPick pick = PickThroughView(view, columns, rows, x, y);
    if (pick.Arrow) {
        arrow->X = static_cast<GLfloat>((*pick.Arrow)[0]);
        arrow->Y = static_cast<GLfloat>((*pick.Arrow)[1]);
    }
    return Highlight(view, pick.Cell);
}

THoverResult HoverCellOf(T3DView& view, int columns, int rows, std::optional<TPanelCell> cell)
{
    tglobj* arrow = FindSafe(view.SceneRoot.get(), ArrowId);
    if (!arrow)
        return {};
    if (cell) {
        // The arrow is placed in the scene root's coordinates, so the cell's centre goes through
        // the board's pose first.
        const TRigid board = view.BoardRoot ? TRigid::Of(view.BoardRoot->Pose()) : TRigid{};
        const std::array<double, 3> at = board.Point({CellX(cell->Column, columns), CellY(cell->Row, rows), 0});
        arrow->X = static_cast<GLfloat>(at[0]);
        arrow->Y = static_cast<GLfloat>(at[1]);
    }
    return Highlight(view, cell);
}
