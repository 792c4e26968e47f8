#pragma once
#include "shapes.h"

// A shape whose geometry is compiled once into a display list. Needs a current context from
// construction to destruction.
//
// Shapes that share a list through Assign count their holders: the list is deleted when the last
// of them lets go, so no shape draws or deletes a list name that has been handed out again.
class tgllist : public tglassigner {
public:
    GLuint ListId = 0;

    tgllist(std::int16_t id, GLfloat x, GLfloat y, GLfloat z);
    // Built, then given the appearance (and, from a list shape, the list) of source.
    tgllist(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, const tglobj& source);
    ~tgllist() override;

    void Draw() override;
    // Emits the geometry into the open list.
    virtual void Build();
    void Assign(const tglobj& source) override;
    virtual void BeginList();
    virtual void EndList();
    virtual void FreeList();
    virtual void Rebuild();

    // How many shapes hold the list name (0 for a name no shape holds).
    static int Holders(GLuint list);

protected:
    struct Unbuilt {};
    // For subclasses whose Build needs their own fields: they call Rebuild at the end of their
    // constructor, once those are set.
    tgllist(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, Unbuilt);

private:
    // Whether this shape still counts among the holders of ListId; ListId keeps its value
    // after FreeList.
    bool holdsList_ = false;
};

// An arrow along +z centred on its origin: a shaft from -Length/2 to 0 and a cone 1.4 times as
// wide from 0 to +Length/2.
class tglARROW : public tgllist {
public:
    GLfloat Length;
    GLfloat Radius;

    tglARROW(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, GLfloat length, GLfloat radius);
    ~tglARROW() override;

    void Build() override;

private:
    GLUquadric* quadric_;
};
