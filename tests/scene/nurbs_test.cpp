/*
 * Follows tglNURBSCurve from construction to drawing. The NurbsKnots and NurbsFile tests run
 * without the scene fixture: they check the knots derived from the two counts, the copied or
 * streamed control points and the refused input. The Nurbs tests draw through GLU and look at the
 * captured vertices, at pixels and at the GL state left behind. Most of them share one flat net,
 * whose outline gives the expected bounds.
 */
#include "scene_fixture.h"

#include "little_endian.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace {

// With three coordinates a point this makes 90 values, or 360 bytes in a file.
constexpr int Rows = 10, PerRow = 3;

// A flat net in z = 0: rows from y = -1.5 to 1.5, each row from x = -1 to 1.
std::vector<GLfloat> FlatNet()
{
    // Rows vary slowest, so point p of row r starts at index 3 * (PerRow * r + p). The last row
    // lies at -1.5 + 9 / 3 = 1.5.
    std::vector<GLfloat> net;
    for (int r = 0; r < Rows; ++r)
        for (int p = 0; p < PerRow; ++p)
            net.insert(net.end(), {-1.0f + p, -1.5f + r / 3.0f, 0.0f});
    return net;
}

std::string NetBytes(const std::vector<GLfloat>& net)
{
    std::string bytes(net.size() * 4, '\0');
    // Each value is encoded on its own, four bytes apart, so the bytes do not depend on the byte
    // order of the machine running the test.
    for (std::size_t i = 0; i < net.size(); ++i)
        EncodeSingle(net[i], reinterpret_cast<unsigned char*>(&bytes[4 * i]));
    return bytes;
}

std::vector<Vertex> SurfaceOf(tglNURBSCurve& curve)
{
    return CapturedVertices([&] { curve.Draw(); });
}

class Nurbs : public SceneGL {};

TEST(NurbsKnots, TenByThreeNetHasTheClampedKnotsOfOrderThree)
{
    const auto net = FlatNet();
    tglNURBSCurve curve(1, 0, 0, 0, Rows, PerRow, net);
    EXPECT_EQ(curve.VCount, 10);
    EXPECT_EQ(curve.UCount, 3);
    // A direction has as many knots as points plus the order: 10 + 3 = 13 here and 3 + 3 = 6
    // below. The first and last knots are repeated three times, which makes the surface reach the
    // edge of the net. V starts at 0 and U at 1.
    EXPECT_EQ(curve.VKnots, (std::vector<GLfloat>{0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8}));
    EXPECT_EQ(curve.UKnots, (std::vector<GLfloat>{1, 1, 1, 2, 2, 2}));
    // Different counts in the two directions would show rows and columns being swapped: 4 rows
    // give 7 V knots, 5 points a row give 8 U knots.
    tglNURBSCurve square(1, 0, 0, 0, 4, 5, std::vector<GLfloat>(60));
    EXPECT_EQ(square.VKnots, (std::vector<GLfloat>{0, 0, 0, 1, 2, 2, 2}));
    EXPECT_EQ(square.UKnots, (std::vector<GLfloat>{1, 1, 1, 2, 3, 4, 4, 4}));
}

TEST(NurbsKnots, ControlPointsAreACopyOfTheCallersBlock)
{
    auto net = FlatNet();
    tglNURBSCurve curve(1, 2, 3, 4, Rows, PerRow, net);
    const auto before = curve.ControlPoints;
    EXPECT_EQ(before, net);
    // Overwriting the caller's block would show through if the curve only kept a view of it.
    std::fill(net.begin(), net.end(), 9.0f);
    EXPECT_EQ(curve.ControlPoints, before);
    EXPECT_EQ(curve.X, 2);
    EXPECT_EQ(curve.Z, 4);
}

TEST(NurbsKnots, NoPointsIsTheFixedMessage)
{
    try {
        tglNURBSCurve curve(1, 0, 0, 0, Rows, PerRow, std::span<const GLfloat>{});
        FAIL() << "no error";
    } catch (const SceneError& e) {
        EXPECT_STREQ(e.what(), "NIL IN tglnurbscurve.create");
    }
}

TEST(NurbsKnots, CountsGLUCannotDrawOrNoNetHasAreRefused)
{
    // Larger than any of the nets below needs, so a refusal comes from the counts and not from a
    // short block. The stream of 1 << 20 bytes serves the same end.
    const std::vector<GLfloat> plenty(3 * 256 * 1000);
    // Order 3 needs at least three points per direction, and 255 is the largest count accepted.
    // The pair -5, -5 has a positive product, so checking only the product would let it through.
    const std::pair<int, int> counts[] = {{2, 3}, {3, 2}, {0, 3}, {3, 0}, {-1, 3}, {-5, -5}, {256, 3}, {3, 1000}};
    for (auto [rows, perRow] : counts) {
        SCOPED_TRACE(std::to_string(rows) + " x " + std::to_string(perRow));
        EXPECT_THROW(tglNURBSCurve(1, 0, 0, 0, rows, perRow, plenty), SceneError);
        std::istringstream in(std::string(1 << 20, '\0'));
        EXPECT_THROW(tglNURBSCurve(1, 0, 0, 0, rows, perRow, in, "net.sfc"), SceneError);
    }
    EXPECT_NO_THROW(tglNURBSCurve(1, 0, 0, 0, 3, 3, plenty));
    EXPECT_NO_THROW(tglNURBSCurve(1, 0, 0, 0, 255, 255, plenty));
}

TEST(NurbsKnots, BlockShorterThanItsCountsIsRefused)
{
    const auto net = FlatNet();
    // One value short of the 90 needed. The next line asks for 11 rows, which need 99.
    EXPECT_THROW(tglNURBSCurve(1, 0, 0, 0, Rows, PerRow, std::span(net).first(net.size() - 1)), SceneError);
    EXPECT_THROW(tglNURBSCurve(1, 0, 0, 0, Rows + 1, PerRow, net), SceneError);
}

TEST(NurbsFile, ReadsTheNetLittleEndianFromTheStreamPosition)
{
    const auto net = FlatNet();
    const std::string bytes = NetBytes(net);
    ASSERT_EQ(bytes.size(), 360u);
    std::istringstream in(bytes);
    tglNURBSCurve curve(1, 0, 0, 0, Rows, PerRow, in, "k.sfc");
    EXPECT_EQ(curve.ControlPoints, net);

    // A net behind other data is read from where the caller left the stream.
    std::istringstream later("junk" + bytes + "tail");
    // Skips "junk", so the net starts in the middle of the stream.
    later.ignore(4);
    tglNURBSCurve second(1, 0, 0, 0, Rows, PerRow, later, "k.sfc");
    EXPECT_EQ(second.ControlPoints, net);
    std::string rest;
    later >> rest;
    // Exactly 360 bytes may be consumed, or data stored behind the net would be lost to the next
    // reader.
    EXPECT_EQ(rest, "tail");
}

TEST(NurbsFile, ShortNetIsAnIoErrorNamingTheFile)
{
    const std::string bytes = NetBytes(FlatNet());
    // One byte short, empty, and just one whole point.
    for (std::size_t size : {std::size_t{359}, std::size_t{0}, std::size_t{12}}) {
        std::istringstream in(bytes.substr(0, size));
        try {
            tglNURBSCurve curve(1, 0, 0, 0, Rows, PerRow, in, "u.sfc");
            FAIL() << size << " bytes read as a net";
        } catch (const SceneIoError& e) {
            EXPECT_EQ(e.File(), "u.sfc");
        }
    }
}

TEST_F(Nurbs, FlatNetDrawsTrianglesOnItsPlaneInsideTheNet)
{
    tglNURBSCurve curve(1, 0, 0, 0, Rows, PerRow, FlatNet());
    const auto vs = SurfaceOf(curve);
    // 256 separate triangles. The number follows from how finely the renderer samples the surface,
    // so a change of its sampling settings changes it.
    ASSERT_EQ(vs.size(), 3u * 256);
    // The start values lie outside the net, so the first vertex replaces them all.
    float minX = 9, maxX = -9, minY = 9, maxY = -9;
    for (const Vertex& v : vs) {
        EXPECT_NEAR(v[2], 0, 1e-3);
        minX = std::min(minX, v[0]);
        maxX = std::max(maxX, v[0]);
        minY = std::min(minY, v[1]);
        maxY = std::max(maxY, v[1]);
    }
    // Clamped at both ends: the surface reaches the corners of the net and never leaves it.
    EXPECT_NEAR(minX, -1, 1e-2);
    EXPECT_NEAR(maxX, 1, 1e-2);
    EXPECT_NEAR(minY, -1.5, 1e-2);
    EXPECT_NEAR(maxY, 1.5, 1e-2);
}

TEST_F(Nurbs, ChangedControlPointsShowAtTheNextDraw)
{
    tglNURBSCurve curve(1, 0, 0, 0, Rows, PerRow, FlatNet());
    // Index 2 and every third one after it are the z coordinates, so the whole net moves to z =
    // 0.5. Draw has to read ControlPoints afresh for this to show.
    for (std::size_t i = 2; i < curve.ControlPoints.size(); i += 3)
        curve.ControlPoints[i] = 0.5f;
    const auto vs = SurfaceOf(curve);
    ASSERT_FALSE(vs.empty());
    for (const Vertex& v : vs)
        EXPECT_NEAR(v[2], 0.5f, 1e-3);
}

TEST_F(Nurbs, DrawLeavesTheAttributeStackAndTexGenAsItFoundThem)
{
    tglNURBSCurve curve(1, 0, 0, 0, Rows, PerRow, FlatNet());
    GLint depthBefore = -1, depthAfter = -1;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depthBefore);
    // Generation is switched off here, so the draw has to turn it on itself and off again.
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);

    // Inside the draw texture coordinates are generated (feedback does not show them): a
    // black-and-white texture mapped by s = (x + 1) / 2 darkens the left half of the patch only.
    const unsigned char texels[] = {0, 0, 0, 255, 255, 255, 255, 255};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    // The default minifying filter needs mipmaps, which this texture lacks, and GL would then draw
    // without it. GL_NEAREST also keeps the two texels from blending.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const GLfloat sPlane[] = {0.5f, 0, 0, 0.5f}, tPlane[] = {0, 0, 0, 0.5f};
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    glTexGenfv(GL_S, GL_OBJECT_PLANE, sPlane);
    glTexGenfv(GL_T, GL_OBJECT_PLANE, tPlane);
    glEnable(GL_TEXTURE_2D);
    glViewport(0, 0, EglContext::DefaultSize, EglContext::DefaultSize);
    glMatrixMode(GL_PROJECTION);
    // glOrtho multiplies the current matrix, so this relies on the projection being the identity,
    // which is loaded again below.
    glOrtho(-2, 2, -2, 2, -2, 2);
    glMatrixMode(GL_MODELVIEW);
    // Grey fails both pixel checks, so a patch that missed either pixel cannot pass.
    glClearColor(0.5f, 0.5f, 0.5f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    curve.Draw();
    std::array<unsigned char, 4> left{}, right{};
    glReadPixels(EglContext::DefaultSize / 2 - 8, EglContext::DefaultSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, left.data());
    glReadPixels(EglContext::DefaultSize / 2 + 8, EglContext::DefaultSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, right.data());
    glDisable(GL_TEXTURE_2D);
    glDeleteTextures(1, &texture);
    // The planes, modes and clear colour go back to GL's initial values, so that later drawing in
    // the same context is not affected.
    const GLfloat sDefault[] = {1, 0, 0, 0}, tDefault[] = {0, 1, 0, 0};
    glTexGenfv(GL_S, GL_OBJECT_PLANE, sDefault);
    glTexGenfv(GL_T, GL_OBJECT_PLANE, tDefault);
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
    glClearColor(0, 0, 0, 0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    EXPECT_LT(left[0], 20);
    EXPECT_GT(right[0], 235);

    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depthAfter);
    EXPECT_EQ(depthAfter, depthBefore);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
}

TEST_F(Nurbs, GLUErrorOfTheDrawIsThrownAfterIt)
{
    tglNURBSCurve curve(1, 0, 0, 0, Rows, PerRow, FlatNet());
    EXPECT_NO_THROW(curve.Draw());
    // Element 5 was 3, after 0, 0, 0, 1, 2.
    curve.VKnots[5] = -1;  // decreasing knots: GLU refuses the surface
    GLint depthBefore = -1, depthAfter = -1;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depthBefore);
    EXPECT_THROW(curve.Draw(), SceneError);
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depthAfter);
    // The attribute stack must be balanced even when Draw leaves by an exception, or repeated
    // errors would fill it up.
    EXPECT_EQ(depthAfter, depthBefore);
    // The error is reported once, not again at the next good draw.
    curve.VKnots[5] = 3;
    EXPECT_NO_THROW(curve.Draw());
}

TEST_F(Nurbs, SetupNurbsKeepsEvaluatedNormalsAtUnitLength)
{
    // Both are switched off first, so that finding them on proves SetupNurbs did it. Generated
    // normals need GL_NORMALIZE because a scaled modelview matrix would change their length and so
    // the lighting.
    glDisable(GL_NORMALIZE);
    glDisable(GL_AUTO_NORMAL);
    SetupNurbs();
    EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
    EXPECT_TRUE(glIsEnabled(GL_AUTO_NORMAL));
    glDisable(GL_NORMALIZE);
    glDisable(GL_AUTO_NORMAL);
}

}  // namespace
