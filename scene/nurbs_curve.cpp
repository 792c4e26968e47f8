/*
 * Builds a quadratic surface from a checked copy of its control net and draws it through the
 * shared GLU renderer. Both constructors end in the one that takes points, which also derives the
 * knots from the counts.
 */
#include "nurbs_curve.h"

#include "net_file.h"
#include "scene_error.h"

namespace {

// Order 3, clamped at both ends: three times first, then first + 1 .. first + count - 2, then the
// last value twice more.
std::vector<GLfloat> ClampedKnots(int count, GLfloat first)
{
    std::vector<GLfloat> knots(std::size_t(count) + 3, first);
    // A count of 4 with first 0 gives the seven knots 0 0 0 1 2 2 2.
    for (int i = 3; i <= count; ++i)
        knots[i] = first + GLfloat(i - 2);
    knots[count + 1] = knots[count + 2] = knots[count];
    return knots;
}

}  // namespace

tglNURBSCurve::tglNURBSCurve(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, int rows, int perRow,
                             std::span<const GLfloat> points)
    : tglobj(id, x, y, z)
{
    if (!points.data())
        throw SceneError("NIL IN tglnurbscurve.create");
    CheckNetCounts(rows, perRow);
    const std::size_t values = std::size_t(rows) * std::size_t(perRow) * 3;
    if (points.size() < values)
        throw SceneError("NURBS net block holds fewer points than its counts");
    VCount = rows;
    UCount = perRow;
    ControlPoints.assign(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(values));
    VKnots = ClampedKnots(VCount, 0);
    UKnots = ClampedKnots(UCount, 1);
}

tglNURBSCurve::tglNURBSCurve(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, int rows, int perRow,
                             std::istream& net, std::string_view file)
    : tglNURBSCurve(id, x, y, z, rows, perRow, ReadNet(net, rows, perRow, file))
{
}

void tglNURBSCurve::Draw()
{
    // Texture coordinates are generated, so a textured material maps onto the surface.
    glPushAttrib(GL_TEXTURE_BIT);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    gluBeginSurface(NurbsRenderer);
    // The V direction comes first, so its stride is a whole row: with 5 points a row, 15 floats
    // lead to the next row and 3 to the next point.
    gluNurbsSurface(NurbsRenderer, VCount + 3, VKnots.data(), UCount + 3, UKnots.data(), UCount * 3, 3,
                    ControlPoints.data(), 3, 3, GL_MAP2_VERTEX_3);
    gluEndSurface(NurbsRenderer);
    glPopAttrib();
    // Comes last, so that the surface is closed and the texture state restored before an exception
    // leaves.
    ThrowPendingNurbsError();
}

void SetupNurbs()
{
    glEnable(GL_NORMALIZE);
    glEnable(GL_AUTO_NORMAL);
}
