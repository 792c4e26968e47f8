#include "cell_hint.h"

#include "cells3d.h"
#include "view3d.h"

#include <blinkers.h>

namespace {

// Under the board, below the ids of its cubes and its watcher.
constexpr std::int16_t HintBlinkerId = 13;

tglobj* HintBlinker(const T3DView& view) { return view.BoardRoot ? FindSafe(view.BoardRoot, HintBlinkerId) : nullptr; }

} // namespace

void ShowCellHint(T3DView& view, int fromColumn, int fromRow, int toColumn, int toRow, float r, float g, float b)
{
    DropCellHint(view);
    if (!view.SceneRoot || !view.BoardRoot)
        return;
    // Inside the board the cubes keep its pose and its material; the blinker only adds its emission and takes
    // back all it set (the material of a cube of its own would stay for every cube drawn after it).
    auto* blinker = new tglblinker(HintBlinkerId, r, g, b, 1.0f, Seconds(0.6));
    blinker->MinLevel = 0.1f;
    for (const std::int16_t id : {CubeId(fromColumn, fromRow), CubeId(toColumn, toRow)})
        if (tglobj* cube = FindSafe(view.BoardRoot, id); cube && !blinker->Find(id))
            blinker->AddShared(cube);
    view.BoardRoot->AddOwned(blinker);
}

void DropCellHint(T3DView& view)
{
    if (tglobj* board = view.BoardRoot)
        while (board->Find(HintBlinkerId))
            board->Remove(HintBlinkerId);
}

bool CellHintShown(const T3DView& view) { return HintBlinker(view) != nullptr; }

bool CellHinted(const T3DView& view, int column, int row)
{
    tglobj* blinker = HintBlinker(view);
    return blinker && blinker->Find(CubeId(column, row));
}
