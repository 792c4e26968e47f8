#pragma once
#include "gl_interfaces.h"
#include "scene_globals.h"
#include "tcontainer.h"

#include <array>
#include <cstdint>

// x, y, z, AngleX, AngleY, AngleZ.
using tglpose = std::array<GLfloat, 6>;

enum : std::uint8_t {
    cmAmbient = 1,
    cmDiffuse = 2,
    cmSpecular = 4,
    cmEmission = 8,
};

// The base of every scene object: a pose, a colour turned into material state, an optional
// material object, and the Visible and Dying flags that drive the life of the scene.
// Children must be tglobj objects; drawing them is one Render of the root.
class tglobj : public tcontainer, public iGLRenderable {
public:
    GLfloat X, Y, Z;
    GLfloat AngleX = 0, AngleY = 0, AngleZ = 0;
    bool HasColor = false;
    bool Visible = true;
    tglcolor Color{0, 0, 0, 0};
    bool Dying = false;
    std::uint8_t ColorMode = cmAmbient | cmDiffuse;
    // Not owned; must implement iGLEnhColor.
    tglobj* Material = nullptr;
    // Apply the material state after the children, so that it only reaches the own geometry.
    bool OwnColorOnly = false;

    tglobj(std::int16_t id, GLfloat x, GLfloat y, GLfloat z);
    ~tglobj() override;

    virtual void SetPosition(GLfloat x, GLfloat y, GLfloat z);
    virtual void SetRotation(GLfloat ax, GLfloat ay, GLfloat az);
    virtual void SetColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
    virtual void SetColorRec(const tglcolor& c);
    void Render() override;
    virtual void BeginRender();
    virtual void RenderChildren();
    virtual void EndRender();
    virtual void Draw();

    tglpose Pose() const { return {X, Y, Z, AngleX, AngleY, AngleZ}; }
    void SetPose(const tglpose& p);

protected:
    // Teardown that marks the object dying first, as the destructor does. A scene class that
    // overrides Clear (or what it calls) runs it first thing in its own destructor. It never
    // throws: a fault of the teardown is kept for the frame (KeepPendingError).
    void Demolish() noexcept;
    // Walks the children in order, drawing each with draw(child). A dying child is removed
    // instead (with every sibling of its id). The walk stays valid when drawing or removing
    // takes further items out of the list.
    template <class F>
    void WalkChildren(F draw);
    // glPushMatrix, then the translation and the rotations of the pose.
    void PushPose();
    // The two orders in which the colour goes into material state.
    void ApplyColorBeforeChildren();
    void ApplyColorAfterChildren();
    void ApplyMaterial();
    // What EndRender takes back before it pops the matrix: the material's Unapply and the
    // emission and specular resets (ResetColor).
    void UndoColor();
    void ResetColor();
    // Color for the property when ColorMode holds the bit, Black otherwise.
    void ApplyProperty(GLenum property, std::uint8_t bit);
    void ApplySpecular();
};

template <class F>
void tglobj::WalkChildren(F draw)
{
    tlist::Cursor at(*Children);
    while (at.item) {
        auto* item = static_cast<tptrLitem*>(at.item);
        auto* child = dynamic_cast<tglobj*>(item->Target);
        if (child && child->Dying) {
            const std::int16_t id = item->Id;
            TLItem* after = item->Next;
            while (after && after->Id == id)
                after = after->Next;
            at.item = after;
            Remove(id);
        } else {
            at.item = item->Next;
            if (child)
                draw(*child);
        }
    }
}

tglobj* FindSafe(tglobj* obj, std::int16_t id);
