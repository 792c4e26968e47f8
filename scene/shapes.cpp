/*
 * Draws spheres and cubes and copies appearance between scene objects. Each Assign first lets
 * tglassigner copy colour and material, then takes the size if the source is of its own kind. Both
 * cube classes draw from one face table, scaled by half the edge.
 */
#include "shapes.h"

tglassigner::tglassigner(std::int16_t id, GLfloat x, GLfloat y, GLfloat z) : tglobj(id, x, y, z) {}

tglassigner::tglassigner(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, const tglobj& source)
    : tglobj(id, x, y, z)
{
    tglassigner::Assign(source);
}

void tglassigner::Assign(const tglobj& source)
{
    HasColor = source.HasColor;
    ColorMode = source.ColorMode;
    Material = source.Material;
    Color = source.Color;
}

tglsphere::tglsphere(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, GLfloat radius)
    : tglassigner(id, x, y, z), Size(radius)
{
}

tglsphere::tglsphere(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, const tglobj& source)
    : tglassigner(id, x, y, z), Size(0)
{
    // Size was set to 0 beforehand and stays so when the source is no sphere.
    tglsphere::Assign(source);
}

void tglsphere::Draw()
{
    gluSphere(Quadric, Size, SphereSlices, SphereSlices);
}

void tglsphere::SetSize(GLfloat radius)
{
    Size = radius;
}

GLfloat tglsphere::GetSize()
{
    return Size;
}

void tglsphere::Assign(const tglobj& source)
{
    tglassigner::Assign(source);
    if (auto* sphere = dynamic_cast<const tglsphere*>(&source))
        Size = sphere->Size;
}

tglcube::tglcube(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, GLfloat edge)
    : tglassigner(id, x, y, z), Size(edge)
{
}

tglcube::tglcube(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, const tglobj& source)
    : tglassigner(id, x, y, z), Size(0)
{
    tglcube::Assign(source);
}

namespace {

struct CubeFace {
    GLfloat normal[3];
    GLfloat corners[4][3];  // in units of the half edge
};

// Corners run counter-clockwise seen from outside, which makes the outside the front face under
// GL's default winding. tglrotcube relies on the first two entries being the +z and -z faces.
constexpr CubeFace CubeFaces[6] = {
    {{0, 0, 1}, {{1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}}},
    {{0, 0, -1}, {{1, 1, -1}, {1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}}},
    {{0, 1, 0}, {{1, 1, 1}, {1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}}},
    {{0, -1, 0}, {{1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}}},
    {{1, 0, 0}, {{1, 1, 1}, {1, -1, 1}, {1, -1, -1}, {1, 1, -1}}},
    {{-1, 0, 0}, {{-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}}},
};

// Must run between glBegin and glEnd. tglcube sends all six faces in one GL_QUADS batch;
// tglrotcube needs a batch per face, since glRotatef is not allowed inside one.
void EmitFace(const CubeFace& face, GLfloat h)
{
    glNormal3fv(face.normal);
    for (const auto& c : face.corners)
        glVertex3f(c[0] * h, c[1] * h, c[2] * h);
}

void DrawPolygonFace(const CubeFace& face, GLfloat h)
{
    glBegin(GL_POLYGON);
    EmitFace(face, h);
    glEnd();
}

}  // namespace

void tglcube::Draw()
{
    const GLfloat h = Size / 2;
    glBegin(GL_QUADS);
    for (const CubeFace& face : CubeFaces)
        EmitFace(face, h);
    glEnd();
}

void tglcube::SetSize(GLfloat half)
{
    // A half edge of 3 is stored as 6.
    Size = 2 * half;
}

GLfloat tglcube::GetSize()
{
    return Size;
}

void tglcube::Assign(const tglobj& source)
{
    tglassigner::Assign(source);
    if (auto* cube = dynamic_cast<const tglcube*>(&source))
        Size = cube->Size;
}

void tglrotcube::Draw()
{
    const GLfloat h = Size / 2;
    DrawPolygonFace(CubeFaces[0], h);
    DrawPolygonFace(CubeFaces[1], h);
    // The four side faces are the front face turned about y; the enclosing EndRender pops the
    // rotations.
    glRotatef(90, 1, 0, 0);
    // The turn about x has already brought the front normal from +z to -y, so side 0 needs no
    // further one. Each later turn adds 90 degrees, giving +x, +y and -x.
    for (int side = 0; side < 4; ++side) {
        if (side > 0)
            glRotatef(90, 0, 1, 0);
        DrawPolygonFace(CubeFaces[0], h);
    }
}
