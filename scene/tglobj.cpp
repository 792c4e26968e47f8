/*
 * Draws a tree of scene objects, each inside its parent's matrix, so poses add up on the way down.
 * Render first lets BeginRender push the pose and draw the children, then calls Draw for the
 * object's own geometry. EndRender must follow BeginRender, because it pops the matrix pushed
 * there.
 */
#include "tglobj.h"

#include "pending_error.h"

tglobj::tglobj(std::int16_t id, GLfloat x, GLfloat y, GLfloat z) : tcontainer(id), X(x), Y(y), Z(z) {}

tglobj::~tglobj()
{
    // Runs while the tglobj part still exists; the base destructor's own Teardown call then does
    // nothing.
    Demolish();
}

void tglobj::Demolish() noexcept
{
    Dying = true;
    try {
        Teardown();
    } catch (...) {
        KeepPendingError(std::current_exception());
    }
}

void tglobj::SetPosition(GLfloat x, GLfloat y, GLfloat z)
{
    X = x;
    Y = y;
    Z = z;
}

void tglobj::SetRotation(GLfloat ax, GLfloat ay, GLfloat az)
{
    AngleX = ax;
    AngleY = ay;
    AngleZ = az;
}

void tglobj::SetColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    Color = {r, g, b, a};
    HasColor = true;
}

void tglobj::SetColorRec(const tglcolor& c)
{
    Color = c;
    HasColor = true;
}

void tglobj::SetPose(const tglpose& p)
{
    X = p[0];
    Y = p[1];
    Z = p[2];
    AngleX = p[3];
    AngleY = p[4];
    AngleZ = p[5];
}

void tglobj::ApplyMaterial()
{
    if (Material)
        InterfaceOf<iGLEnhColor>(*Material).Apply();
}

void tglobj::ApplyProperty(GLenum property, std::uint8_t bit)
{
    glMaterialfv(MaterialFace, property, (ColorMode & bit ? Color : Black).data());
}

void tglobj::ApplySpecular()
{
    if (ColorMode & cmSpecular) {
        glMaterialfv(MaterialFace, GL_SPECULAR, Color.data());
        glMaterialf(MaterialFace, GL_SHININESS, Shininess);
    } else if (!ResetSpecular) {
        glMaterialfv(MaterialFace, GL_SPECULAR, Black.data());
    }
}

void tglobj::ApplyColorBeforeChildren()
{
    ApplyProperty(GL_AMBIENT, cmAmbient);
    ApplyProperty(GL_DIFFUSE, cmDiffuse);
    ApplySpecular();
    if (ColorMode & cmEmission)
        glMaterialfv(MaterialFace, GL_EMISSION, Color.data());
    // Comes last so that what the material sets replaces the object's own Color.
    ApplyMaterial();
}

void tglobj::ApplyColorAfterChildren()
{
    ApplyProperty(GL_AMBIENT, cmAmbient);
    ApplySpecular();
    ApplyProperty(GL_DIFFUSE, cmDiffuse);
    // Children drawn earlier may have left their emission set. With ResetEmission on, emitting
    // objects put Black back themselves, so nothing is needed here.
    if (ColorMode & cmEmission)
        glMaterialfv(MaterialFace, GL_EMISSION, Color.data());
    else if (!ResetEmission)
        glMaterialfv(MaterialFace, GL_EMISSION, Black.data());
    ApplyMaterial();
}

void tglobj::Render()
{
    if (!Visible)
        return;
    BeginRender();
    if (OwnColorOnly && HasColor)
        ApplyColorAfterChildren();
    Draw();
    EndRender();
}

void tglobj::PushPose()
{
    glPushMatrix();
    // GL applies the last call to a vertex first: z, y, x rotation, then the move. With X = 5 and
    // AngleZ = 90, the point (1, 0, 0) turns to (0, 1, 0) and lands at (5, 1, 0), so the object
    // turns about its own origin.
    glTranslatef(X, Y, Z);
    if (AngleX != 0)
        glRotatef(AngleX, 1, 0, 0);
    if (AngleY != 0)
        glRotatef(AngleY, 0, 1, 0);
    if (AngleZ != 0)
        glRotatef(AngleZ, 0, 0, 1);
}

void tglobj::BeginRender()
{
    PushPose();
    if (HasColor && !OwnColorOnly)
        ApplyColorBeforeChildren();
    RenderChildren();
}

void tglobj::RenderChildren()
{
    WalkChildren([](tglobj& child) { child.Render(); });
}

void tglobj::EndRender()
{
    UndoColor();
    glPopMatrix();
}

void tglobj::UndoColor()
{
    // ApplyMaterial is reached only through the colour steps, which need HasColor, so Unapply has
    // the same condition.
    if (HasColor && Material)
        InterfaceOf<iGLEnhColor>(*Material).Unapply();
    ResetColor();
}

void tglobj::ResetColor()
{
    if (ResetEmission && (ColorMode & cmEmission))
        glMaterialfv(MaterialFace, GL_EMISSION, Black.data());
    if (ResetSpecular && (ColorMode & cmSpecular))
        glMaterialfv(MaterialFace, GL_SPECULAR, Black.data());
}

void tglobj::Draw() {}

tglobj* FindSafe(tglobj* obj, std::int16_t id)
{
    return obj ? dynamic_cast<tglobj*>(obj->Find(id)) : nullptr;
}
