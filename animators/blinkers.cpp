/*
 * Draws children under an emission colour that pulses with the scene time. The plain blinker keeps
 * its children hidden through Visible and shows each one just while it draws it; the fader reuses
 * that drawing for a single fade. The enhanced one, while hidden, hands itself to its children as
 * Material and is then called back through Apply and Unapply. Remove and Clear undo that hold on a
 * child before the base class lets it go.
 */
#include "blinkers.h"

#include "children.h"

namespace {

tglobj* SceneObject(tcontainer* obj)
{
    return dynamic_cast<tglobj*>(obj);
}

}  // namespace

tglblinker::tglblinker(std::int16_t id, GLfloat r, GLfloat g, GLfloat b, GLfloat a, double period)
    : tglobj(id, 0, 0, 0), tglpulse(period)
{
    SetColor(r, g, b, a);
}

tglblinker::~tglblinker()
{
    // Called here because virtual calls made during this destructor still reach this class's
    // overrides; in the base destructor they no longer would.
    Demolish();
}

std::int16_t tglblinker::Remove(std::int16_t id)
{
    if (!Children->FindItem(id))
        return 0;
    // Has to precede the base call, after which the child can no longer be reached through
    // Children.
    ForEachChildWithId(*this, id, [](tglobj& child) { child.Visible = true; });
    return tglobj::Remove(id);
}

std::int16_t tglblinker::AddShared(tcontainer* obj)
{
    const std::int16_t count = tglobj::AddShared(obj);
    if (tglobj* child = SceneObject(obj))
        child->Visible = false;
    return count;
}

std::int16_t tglblinker::AddLinked(tcontainer* obj)
{
    const std::int16_t count = tglobj::AddLinked(obj);
    if (tglobj* child = SceneObject(obj))
        child->Visible = false;
    return count;
}

void tglblinker::Clear()
{
    ForEachChild(*this, [](tglobj& child) { child.Visible = true; });
    tglobj::Clear();
}

void tglblinker::Render()
{
    glPushAttrib(PulseAttribMask);
    // Step runs even for a dying blinker, so the phase goes on. The emission must be set after the
    // push, or the pop below would not take it back.
    EmitScaled(Color, Step());
    // A dying blinker pushes no matrix, so it must pop none either.
    if (!Dying) {
        BeginRender();
        EndRender();
    }
    glPopAttrib();
}

void tglblinker::BeginRender()
{
    // The matrix stays pushed until EndRender pops it, so the two calls belong together.
    PushPose();
    WalkChildren([](tglobj& child) {
        child.Visible = true;
        child.Render();
        child.Visible = false;
    });
}

void tglblinker::EndRender()
{
    ResetColor();
    glPopMatrix();
}

tglemifader::tglemifader(std::int16_t id, GLfloat r, GLfloat g, GLfloat b, GLfloat a, double period)
    : tglblinker(id, r, g, b, a, period)
{
}

void tglemifader::Render()
{
    // Step is not called here, so PhaseStart and Direction stay put and the fade does not turn
    // back. With Period 2, t 0.5 gives 1 - 0.25 = 0.75.
    const double t = SceneTime - PhaseStart;
    if (t > Period) {
        if (AutoFree)
            Dying = true;
        return;
    }
    if (Dying)
        return;
    EmitScaled(Color, Bounded(Factor(t)));
    // With the reflecting colours black, the emission alone gives the glow.
    glMaterialfv(MaterialFace, GL_AMBIENT_AND_DIFFUSE, Black.data());
    glMaterialfv(MaterialFace, GL_SPECULAR, Black.data());
    glPointSize(3.0f);
    BeginRender();
    Draw();
    EndRender();
    // No attributes were pushed, so the emission must be reset by hand or it would carry over to
    // later drawing.
    glMaterialfv(MaterialFace, GL_EMISSION, Black.data());
}

tglEnhBlinker::tglEnhBlinker(std::int16_t id, GLfloat r, GLfloat g, GLfloat b, GLfloat a, double period)
    : tglobj(id, 0, 0, 0), tglpulse(period)
{
    SetColor(r, g, b, a);
}

tglEnhBlinker::~tglEnhBlinker()
{
    Demolish();
}

void tglEnhBlinker::TakeAsMaterial(tcontainer* obj)
{
    // A visible one draws the children itself in Render, so they need no Material from it.
    if (Visible)
        return;
    if (tglobj* child = SceneObject(obj)) {
        child->Material = this;
        child->HasColor = true;
    }
}

// Whatever Visible says now: a child added while hidden still points here.
void tglEnhBlinker::Release(tglobj* child)
{
    // A child that was given another Material in the meantime keeps it.
    if (child->Material == this)
        child->Material = nullptr;
}

std::int16_t tglEnhBlinker::Remove(std::int16_t id)
{
    ForEachChildWithId(*this, id, [this](tglobj& child) { Release(&child); });
    return tglobj::Remove(id);
}

std::int16_t tglEnhBlinker::AddShared(tcontainer* obj)
{
    const std::int16_t count = tglobj::AddShared(obj);
    TakeAsMaterial(obj);
    return count;
}

std::int16_t tglEnhBlinker::AddLinked(tcontainer* obj)
{
    const std::int16_t count = tglobj::AddLinked(obj);
    TakeAsMaterial(obj);
    return count;
}

void tglEnhBlinker::Clear()
{
    // Without this, a child that lives on under another parent would keep a pointer to a blinker
    // that no longer holds it.
    ForEachChild(*this, [this](tglobj& child) { Release(&child); });
    tglobj::Clear();
}

void tglEnhBlinker::Render()
{
    if (!Visible)
        return;
    PushPose();
    Apply();
    RenderChildren();
    Draw();
    Unapply();
    glPopMatrix();
}

void tglEnhBlinker::Apply()
{
    // Each call pushes one attribute set, which Unapply pops, so the calls must pair up.
    glPushAttrib(PulseAttribMask);
    EmitScaled(Color, Step());
}

void tglEnhBlinker::Unapply()
{
    glPopAttrib();
}
