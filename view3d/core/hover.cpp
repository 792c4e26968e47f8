#include "hover.h"

#include "cells3d.h"
#include "scene_ids.h"
#include "picking.h"
#include "view3d.h"

THoverResult HoverBoard(T3DView& view, int columns, int rows, int x, int y)
{
    tglobj* root = view.SceneRoot.get();
    tglobj* arrow = FindSafe(root, ArrowId);
    if (!arrow)
        return {};
    const int w = view.Host.PanelWidth(), h = view.Host.PanelHeight();
    const TArrowSpot spot = ArrowSpot(w, h, columns, rows, x, y);
    arrow->X = spot.X;
    arrow->Y = spot.Y;
    const TPanelCell cell = HoverCell(w, h, columns, rows, x, y);
    view.PickColumn = cell.Column;
    view.PickRow = cell.Row;
    tglobj* board = view.BoardRoot;
    tglobj* cube = FindSafe(board, CubeId(cell.Column, cell.Row));
    tglobj* blinker = FindSafe(root, HoverBlinkerId);
    if (!cube || !blinker)
        return {true, nullptr};
    TLItem* first = blinker->Children->Head;
    tcontainer* held = first ? static_cast<tptrLitem*>(first)->Target : nullptr;
    if (held == cube)
        return {true, nullptr};
    if (auto* old = dynamic_cast<tglobj*>(held)) {
        old->HasColor = false;
        blinker->Clear();
    }
    MoveToTail(board, cube->Id);
    cube->SetColor(0.7f, 0.7f, 0.7f, 0.7f);
    cube->ColorMode = 3;
    blinker->AddLinked(cube);
    return {true, cube};
}
