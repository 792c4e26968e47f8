// The 3D presentation as the game attaches it, apart from the monkey: the window's painter and the
// scene library both name a colour Black.
#include "monkey_scene.h"

#include <presenter_qt.h>
#include <scene_globals.h>
#include <tform1.h>

void AttachScene(TForm1& form)
{
    StartSceneLibrary();
    form.Attach3D(std::make_unique<T3DPresenterQt>(form.Controls3D()));
}

std::unique_ptr<TForm1> RealForm(TFormOptions options)
{
    auto form = std::make_unique<TForm1>(std::move(options));
    AttachScene(*form);
    form->show();
    return form;
}
