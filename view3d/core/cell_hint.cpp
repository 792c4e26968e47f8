#include "cell_hint.h"

#include "cells3d.h"
#include "view3d.h"

#include <blinkers.h>

namespace {

// Below the ids the presenters give their own objects under the scene root.
constexpr std::int16_t HintBlinkerId = 13;

} // namespace

void ShowCellHint(T3DView& view, int fromColumn, int fromRow, int toColumn, int toRow, float r, float g, float b)
{
    DropCellHint(view);
    tglobj* root = view.SceneRoot.get();
    if (!root || !view.BoardRoot)
        return;
    auto* blinker = new tglEnhBlinker(HintBlinkerId, r, g, b, 1.0f, Seconds(0.6));
    blinker->MinLevel = 0.1f;
    // Hidden, it is the material of the two cubes: they glow where they stand.
    blinker->Visible = false;
    for (const std::int16_t id : {CubeId(fromColumn, fromRow), CubeId(toColumn, toRow)})
        if (tglobj* cube = FindSafe(view.BoardRoot, id))
            blinker->AddShared(cube);
    root->AddOwned(blinker);
}

void DropCellHint(T3DView& view)
{
    if (tglobj* root = view.SceneRoot.get())
        while (root->Find(HintBlinkerId))
            root->Remove(HintBlinkerId);
}

bool CellHintShown(const T3DView& view) { return view.SceneRoot && view.SceneRoot->Find(HintBlinkerId); }
