/*
 * Lets window tests build a 3D presenter, hand it to a form and then read the state behind its
 * plain interface. Each reader casts the presenter it is given to T3DPresenterQt by reference, so
 * one of another type throws std::bad_cast. Most answers are copied out of the T3DView, so they
 * show one moment and tests must ask again after pumping events. DriveClock is the exception that
 * changes the presenter, replacing its time source.
 */
#include "presenter_probe.h"

#include <cell_hint.h>
#include <cells3d.h>
#include <presenter_qt.h>
#include <scene_globals.h>
#include <tform1.h>
#include <tgltexture.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

std::unique_ptr<T3DPresenter> MakePresenter(TForm1& form) { return std::make_unique<T3DPresenterQt>(form.Controls3D()); }

T3DPresenter* AttachPresenter(TForm1& form)
{
    StartScene();
    auto attached = MakePresenter(form);
    // The raw pointer is taken before the move, which leaves attached empty. The form receives the
    // ownership, so callers must not delete the result.
    T3DPresenter* presenter = attached.get();
    form.Attach3D(std::move(attached));
    return presenter;
}

int SphereQualityOf(const T3DPresenter& presenter)
{
    return dynamic_cast<const T3DPresenterQt&>(presenter).SphereQuality();
}

BoxesSeen BoxesOf(T3DPresenter& presenter)
{
    auto& qt = dynamic_cast<T3DPresenterQt&>(presenter);
    const T3DView& view = qt.View();
    return {qt.Transparency(), qt.StarsOn(), view.CometsOn, view.TexturesOn, qt.Scrolling(), view.GridPointer,
            view.Symbols.On};
}

ViewFlags FlagsOf(T3DPresenter& presenter)
{
    const T3DView& view = dynamic_cast<T3DPresenterQt&>(presenter).View();
    return {view.ClicksAllowed, view.SceneBusy, view.TimerRedraw};
}

bool SceneHas(T3DPresenter& presenter, int id)
{
    T3DView& view = dynamic_cast<T3DPresenterQt&>(presenter).View();
    // With no scene root the answer is false, the same as for an id that isn't found.
    return view.SceneRoot && view.SceneRoot->Find(static_cast<std::int16_t>(id));
}

bool HintShown(T3DPresenter& presenter) { return CellHintShown(dynamic_cast<T3DPresenterQt&>(presenter).View()); }

int ChipIdOf(int column, int row) { return ChipId(column, row); }

void StartScene() { StartSceneLibrary(); }

// Repeats the root's shift and turns on the modelview matrix, then projects the chip's position
// through it to get the mouse point that hits the chip.
PanelPoint ProjectedChip(T3DPresenter& presenter, int column, int row)
{
    T3DView& view = dynamic_cast<T3DPresenterQt&>(presenter).View();
    tglobj* root = view.SceneRoot.get();
    tglobj* chip = root ? FindSafe(root, static_cast<std::int16_t>(ChipId(column, row))) : nullptr;
    // Callers must check for -1 before clicking; the GL reads below need a current context.
    if (!chip || !view.Host.MakeCurrent())
        return {-1, -1};
    // While rotation is on, the angles come from the view; otherwise the root's own apply.
    const bool turned = view.RotationOn;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(root->X, root->Y, root->Z);
    glRotatef(turned ? view.ViewAngleX : root->AngleX, 1, 0, 0);
    glRotatef(turned ? view.ViewAngleY : root->AngleY, 0, 1, 0);
    glRotatef(turned ? view.ViewAngleZ : root->AngleZ, 0, 0, 1);
    GLdouble model[16], projection[16];
    GLint viewport[4];
    // The matrix must be read before the pop, which brings back the one that was there before.
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glPopMatrix();
    GLdouble wx = 0, wy = 0, wz = 0;
    gluProject(chip->X, chip->Y, chip->Z, model, projection, viewport, &wx, &wy, &wz);
    // The viewport is in device pixels, the mouse in logical ones.
    const double scale = static_cast<double>(view.Host.PanelWidth()) / std::max(1, viewport[2]);
    // GL counts y from the bottom, the mouse from the top. With a viewport 800 by 600 and a panel
    // 400 wide, scale is 0.5, and wy 500 becomes (600 - 500) * 0.5 = 50.
    return {static_cast<int>(std::floor(wx * scale)), static_cast<int>(std::floor((viewport[3] - wy) * scale))};
}

float ViewAngleY(T3DPresenter& presenter) { return dynamic_cast<T3DPresenterQt&>(presenter).View().ViewAngleY; }

PanelPoint PickedCell(T3DPresenter& presenter)
{
    const T3DView& view = dynamic_cast<T3DPresenterQt&>(presenter).View();
    return {view.PickColumn, view.PickRow};
}

void DriveClock(T3DPresenter& presenter, const double* days)
{
    // Only the pointer is captured: a test moves time by writing to its double, which must outlive
    // the use of this clock.
    dynamic_cast<T3DPresenterQt&>(presenter).Clock = [days] { return *days; };
}

BoardSeen BoardLookShown(T3DPresenter& presenter)
{
    const tglenhcol* board = dynamic_cast<T3DPresenterQt&>(presenter).View().BoardRoot;
    if (!board)
        return {};
    BoardSeen seen;
    // Two looks compare value by value only because this order is fixed: the four colours, then
    // the shininess.
    for (const tglcolor* c : {&board->AmbientColor, &board->DiffuseColor, &board->SpecularColor, &board->EmissionColor})
        seen.Colours.insert(seen.Colours.end(), c->begin(), c->end());
    seen.Colours.push_back(board->MaterialShininess);
    seen.SetsColours = board->HasColor;
    seen.ColorMode = board->ColorMode;
    // Pixels keeps its default when the board is not a texture.
    if (const auto* texture = dynamic_cast<const tglTexture*>(board))
        seen.Pixels = texture->Pixels;
    return seen;
}

bool BoardHoldsTheTurn(T3DPresenter& presenter)
{
    return dynamic_cast<T3DPresenterQt&>(presenter).View().Host.Engine().TurnHolds() > 0;
}

bool WordsShown(T3DPresenter& presenter) { return dynamic_cast<T3DPresenterQt&>(presenter).View().Words != nullptr; }

std::string ViewState(T3DPresenter& presenter)
{
    T3DView& view = dynamic_cast<T3DPresenterQt&>(presenter).View();
    // Times are in days, so 86400 turns the difference into seconds: 0.0001 days past the wait
    // prints as 8.64, and a negative number means the wait still runs.
    return "quiet " + std::to_string(view.Quiet()) + ", playing " + std::to_string(view.Playing()) + ", queued " +
           std::to_string(view.Queued()) + ", clock past the wait by " +
           std::to_string((view.Now() - view.WaitUntil) * 86400) + " s, words " + std::to_string(view.Words != nullptr) +
           ", clicks " + std::to_string(view.ClicksAllowed) + ", busy " + std::to_string(view.SceneBusy) + ", rotation " +
           std::to_string(view.RotationOn);
}
