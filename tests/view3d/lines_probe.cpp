/*
 * Lets the window tests look into the 3D view behind the presenter: most probes read the scene
 * root or the board, and one rebuilds the scene.
 */
#include "lines_probe.h"

#include <cells3d.h>
#include <logo.h>
#include <nurbs_morph.h>
#include <presenter_qt.h>

namespace {

// The cast is to a reference, so a presenter of another class throws std::bad_cast.
T3DView& ViewOf(T3DPresenter& presenter) { return dynamic_cast<T3DPresenterQt&>(presenter).View(); }

} // namespace

bool LogoShown(T3DPresenter& presenter)
{
    T3DView& view = ViewOf(presenter);
    if (!view.BoardRoot)
        return false;
    // The first morph found under the board decides; later ones are not looked at.
    for (TLItem* i = view.BoardRoot->Children->Head; i; i = i->Next)
        if (auto* morph = dynamic_cast<tglNURBSMorph*>(static_cast<tptrLitem*>(i)->Target))
            return morph->Id == LogoId && morph->ChildCount == 5 && morph->Morphing;
    return false;
}

bool LogoModeOf(T3DPresenter& presenter) { return ViewOf(presenter).LogoMode; }

int BallObjects(T3DPresenter& presenter)
{
    T3DView& view = ViewOf(presenter);
    int n = 0;
    if (view.SceneRoot)
        for (TLItem* i = view.SceneRoot->Children->Head; i; i = i->Next)
            n += i->Id > ChipBase && i->Id <= ChipId(9, 9);
    return n;
}

bool BallShown(T3DPresenter& presenter, int x, int y)
{
    T3DView& view = ViewOf(presenter);
    return view.SceneRoot && view.SceneRoot->Find(ChipId(x, y));
}

bool LinesBusy(T3DPresenter& presenter) { return dynamic_cast<T3DPresenterQt&>(presenter).Lines().Lines().LinesBusy; }

void RebuildScene(T3DPresenter& presenter) { ViewOf(presenter).Prepare(); }
