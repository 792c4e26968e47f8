#include "presenter_probe.h"

#include <cells3d.h>
#include <presenter_qt.h>
#include <scene_globals.h>
#include <tform1.h>

std::unique_ptr<T3DPresenter> MakePresenter(TForm1& form) { return std::make_unique<T3DPresenterQt>(form.Controls3D()); }

ViewFlags FlagsOf(T3DPresenter& presenter)
{
    const T3DView& view = dynamic_cast<T3DPresenterQt&>(presenter).View();
    return {view.ClicksAllowed, view.SceneBusy, view.TimerRedraw};
}

bool SceneHas(T3DPresenter& presenter, int id)
{
    T3DView& view = dynamic_cast<T3DPresenterQt&>(presenter).View();
    return view.SceneRoot && view.SceneRoot->Find(static_cast<std::int16_t>(id));
}

int ChipIdOf(int column, int row) { return ChipId(column, row); }

void StartScene() { StartSceneLibrary(); }
