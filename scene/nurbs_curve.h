#pragma once
#include "tglobj.h"

#include <cstdint>
#include <istream>
#include <span>
#include <string_view>
#include <vector>

// A quadratic NURBS surface patch drawn through the shared GLU renderer from a net of VCount
// rows of UCount points. A subclass may rewrite ControlPoints between frames; each Draw
// evaluates the current points.
class tglNURBSCurve : public tglobj {
public:
    // VCount rows of UCount points, x, y, z each.
    std::vector<GLfloat> ControlPoints;
    // VCount + 3 knots across the rows, UCount + 3 along a row.
    std::vector<GLfloat> VKnots;
    std::vector<GLfloat> UKnots;
    std::int32_t UCount = 0;
    std::int32_t VCount = 0;

    // CreateFromPoints: a copy of rows * perRow points (the caller keeps its block). No points
    // is "NIL IN tglnurbscurve.create"; counts outside 3..MaxNetCount or a block shorter than
    // the counts a SceneError.
    tglNURBSCurve(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, int rows, int perRow,
                  std::span<const GLfloat> points);
    // CreateFromFile: the net read from the stream's position (the caller opens and closes it);
    // a short read is a SceneIoError naming file.
    tglNURBSCurve(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, int rows, int perRow, std::istream& net,
                  std::string_view file = {});

    // Throws the GLU error of the draw, if there was one.
    void Draw() override;
};

// Once after the rendering context exists: unit normals for the evaluated surfaces and for
// everything scaled.
void SetupNurbs();
