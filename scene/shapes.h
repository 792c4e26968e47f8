#pragma once
#include "tglobj.h"

// A scene object that can copy the appearance of another.
class tglassigner : public tglobj {
public:
    // Set when a display-list shape must leave its list alone when it is destroyed.
    bool SharedList = false;

    tglassigner(std::int16_t id, GLfloat x, GLfloat y, GLfloat z);
    // Created at (x, y, z) with the appearance of source.
    tglassigner(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, const tglobj& source);

    // Colour, colour mode and material; never the pose, Visible, Dying or OwnColorOnly.
    virtual void Assign(const tglobj& source);
};

class tglsphere : public tglassigner, public iGLResizeable {
public:
    GLfloat Size;  // radius

    tglsphere(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, GLfloat radius);
    tglsphere(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, const tglobj& source);

    void Draw() override;
    void SetSize(GLfloat radius) override;
    GLfloat GetSize() override;
    void Assign(const tglobj& source) override;
};

class tglcube : public tglassigner, public iGLResizeable {
public:
    GLfloat Size;  // edge length

    tglcube(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, GLfloat edge);
    tglcube(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, const tglobj& source);

    void Draw() override;
    // Takes the half edge, like a sphere's radius; GetSize gives the whole edge.
    void SetSize(GLfloat half) override;
    GLfloat GetSize() override;
    void Assign(const tglobj& source) override;
};

// The same cube drawn face by face, the side faces as one face turned about y.
class tglrotcube : public tglcube {
public:
    using tglcube::tglcube;
    void Draw() override;
};
