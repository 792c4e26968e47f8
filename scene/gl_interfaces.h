#pragma once
#include "scene_error.h"

// The interfaces scene objects offer one another. Objects are created and destroyed explicitly;
// nothing is reference counted.
class iGLRenderable {
public:
    virtual void Render() = 0;

protected:
    ~iGLRenderable() = default;
};

// Implemented by material objects: Apply sets their state for the object being drawn, Unapply
// takes back what must not outlive it.
class iGLEnhColor {
public:
    virtual void Apply() = 0;
    virtual void Unapply() = 0;

protected:
    ~iGLEnhColor() = default;
};

class iGLResizeable {
public:
    virtual void SetSize(float size) = 0;
    virtual float GetSize() = 0;

protected:
    ~iGLResizeable() = default;
};

// The interface I of obj; throws InterfaceCastError when obj does not implement it.
template <class I, class T>
I& InterfaceOf(T& obj)
{
    if (auto* i = dynamic_cast<I*>(&obj))
        return *i;
    throw InterfaceCastError();
}
