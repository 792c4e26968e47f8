/*
 * Checks the geometry, sizes and copying of the scene's shapes, and the lifetime of the display
 * lists that list shapes share. Shapes are rendered through a vertex capture, and the extreme
 * coordinates or radii of the result are compared with values worked out by hand. The list tests
 * pair that with glIsList and the holder count, so they see both what is drawn and whether the GL
 * list still exists. Their steps depend on order: Assign shares a list, Rebuild leaves it, and
 * destruction releases it.
 */
#include "scene_fixture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

namespace {

constexpr float Tolerance = 1e-4f;

// A list shape with one triangle whose corner x sits at the given offset.
struct Triangle : tgllist {
    // The base is constructed without building, and Rebuild runs in the body: Build is virtual and
    // reads offset_, so neither is ready while the base constructor runs.
    Triangle(std::int16_t id, float offset) : tgllist(id, 0, 0, 0, Unbuilt{}), offset_(offset) { Rebuild(); }
    void Build() override
    {
        glBegin(GL_TRIANGLES);
        glVertex3f(offset_, 0, 0);
        glVertex3f(0, 1, 0);
        glVertex3f(0, 0, 1);
        glEnd();
    }
    // A new value shows only after Rebuild, because drawing replays the compiled list. Assign does
    // not copy it.
    float offset_;
};

std::vector<Vertex> VerticesOf(tglobj& obj)
{
    return CapturedVertices([&] { obj.Render(); });
}

float MaxRadius(const std::vector<Vertex>& vs)
{
    // An empty capture gives 0, which no test here expects as a radius.
    float m = 0;
    for (const Vertex& v : vs)
        m = std::max(m, std::hypot(v[0], v[1], v[2]));
    return m;
}

float MaxX(const std::vector<Vertex>& vs)
{
    // Starts far below any real coordinate, so an empty capture fails the comparison instead of
    // passing as 0.
    float m = -1e9f;
    for (const Vertex& v : vs)
        m = std::max(m, v[0]);
    return m;
}

// Two shapes hold one list and one of them rebuilds with new geometry: the other keeps drawing
// the shared list, which goes only with its last holder.
void RebuildOneOfTwoHolders(bool copyRebuilds)
{
    auto source = std::make_unique<Triangle>(1, 2.5f);
    auto copy = std::make_unique<Triangle>(2, 0.5f);
    // From here both hold the list with its corner at 2.5; the copy's first list, at 0.5, is no
    // longer drawn.
    copy->Assign(*source);
    const GLuint shared = source->ListId;
    // These are references to the owning pointers, so the reset below destroys the real holder in
    // either role.
    auto& rebuilt = copyRebuilds ? copy : source;
    auto& kept = copyRebuilds ? source : copy;
    // 1.5 differs from both starting offsets, so the captured corner shows which geometry is being
    // drawn: 2.5 for the shared list, 1.5 for the new one.
    rebuilt->offset_ = 1.5f;
    rebuilt->Rebuild();
    EXPECT_TRUE(glIsList(shared));
    EXPECT_EQ(kept->ListId, shared);
    EXPECT_NE(rebuilt->ListId, shared);
    // The rebuild gave up one of the two holds, and the new list starts with a single holder.
    EXPECT_EQ(tgllist::Holders(shared), 1);
    EXPECT_EQ(tgllist::Holders(rebuilt->ListId), 1);
    EXPECT_NEAR(MaxX(VerticesOf(*kept)), 2.5f, Tolerance);
    EXPECT_NEAR(MaxX(VerticesOf(*rebuilt)), 1.5f, Tolerance);

    // The last holder goes, which deletes the shared list. The rebuilt shape's list must not be
    // affected.
    kept.reset();
    EXPECT_FALSE(glIsList(shared));
    EXPECT_TRUE(glIsList(rebuilt->ListId));
    EXPECT_NEAR(MaxX(VerticesOf(*rebuilt)), 1.5f, Tolerance);
}

}  // namespace

using Shapes = SceneGL;

TEST_F(Shapes, CubeOfEdgeTwoDrawsItsFacesAtPlusMinusOne)
{
    tglcube cube(1, 0, 0, 0, 2);
    tglrotcube rotcube(2, 0, 0, 0, 2);
    // The array type is written out because the two pointers have different types and a plain
    // braced list would not deduce.
    for (tglcube* c : std::array<tglcube*, 2>{&cube, &rotcube}) {
        const auto vertices = VerticesOf(*c);
        // Six faces of four corners give 24 vertices as the minimum; a finer or triangulated cube
        // may emit more.
        ASSERT_GE(vertices.size(), 24u) << typeid(*c).name();
        std::set<std::array<int, 3>> corners;
        for (const Vertex& v : vertices) {
            for (float x : v)
                EXPECT_NEAR(std::fabs(x), 1.0f, Tolerance) << typeid(*c).name();
            // Rounding removes float noise before the set drops duplicates, so exactly the eight
            // sign combinations of 1 remain. Checking the coordinates alone would also accept a
            // cube with a face missing.
            corners.insert({int(std::lround(v[0])), int(std::lround(v[1])), int(std::lround(v[2]))});
        }
        EXPECT_EQ(corners.size(), 8u) << typeid(*c).name();
    }
}

TEST_F(Shapes, SizeInterface)
{
    tglcube cube(1, 0, 0, 0, 2);
    tglsphere sphere(2, 0, 0, 0, 0.5f);
    struct Case {
        const char* name;
        tglobj* shape;
        float set, get;
    };
    // The cube's setter and getter use different measures: setting 1 reads back as 2, the full
    // edge. The sphere uses its radius for both.
    const Case cases[] = {
        {"cube takes the half edge", &cube, 1, 2},
        {"sphere takes the radius", &sphere, 1.5f, 1.5f},
    };
    for (const Case& c : cases) {
        auto& resizeable = InterfaceOf<iGLResizeable>(*c.shape);
        resizeable.SetSize(c.set);
        EXPECT_EQ(resizeable.GetSize(), c.get) << c.name;
    }
    // The drawn geometry has to follow the new size too, so the setter is checked by rendering and
    // not just by reading it back.
    EXPECT_NEAR(MaxX(VerticesOf(cube)), 1.0f, Tolerance);
    EXPECT_NEAR(MaxRadius(VerticesOf(sphere)), 1.5f, Tolerance);
    tglobj plain(3, 0, 0, 0);
    EXPECT_THROW(InterfaceOf<iGLResizeable>(plain), std::bad_cast);
}

TEST_F(Shapes, AssignCopiesTheLookAndTheSizeOnlyFromItsOwnKind)
{
    tglobj material(9, 0, 0, 0);
    // Gives all the copied and uncopied properties unusual values, so that a property carried over
    // by mistake shows up as clearly as one left out.
    auto styled = [&](tglobj& s) {
        s.SetColor(0.1f, 0.2f, 0.3f, 0.4f);
        s.ColorMode = cmSpecular | cmEmission;
        s.Material = &material;
        s.SetPosition(5, 6, 7);
        s.SetRotation(10, 20, 30);
        s.Visible = false;
        s.OwnColorOnly = true;
    };
    tglcube cube(1, 0, 0, 0, 3);
    tglrotcube rotcube(1, 0, 0, 0, 4);
    tglsphere sphere(1, 0, 0, 0, 5);
    tglobj plain(1, 0, 0, 0);
    for (tglobj* s : std::array<tglobj*, 4>{&cube, &rotcube, &sphere, &plain})
        styled(*s);

    struct Case {
        const char* name;
        // A factory, because the copies have different types and each case needs a fresh one.
        std::function<std::unique_ptr<tglassigner>()> make;
        const tglobj* source;
        float size;  // expected size of the copy
    };
    // The copies start at size 0.5. The size is taken over only if the source is of the target's
    // kind, and a cube and a rotating cube count as one kind in both directions: 4 and 3 are
    // copied, while the sphere keeps 0.5 when given a cube.
    const Case cases[] = {
        {"sphere from cube", [] { return std::make_unique<tglsphere>(2, 1, 1, 1, 0.5f); }, &cube, 0.5f},
        {"sphere from sphere", [] { return std::make_unique<tglsphere>(2, 1, 1, 1, 0.5f); }, &sphere, 5},
        {"cube from its descendant", [] { return std::make_unique<tglcube>(2, 1, 1, 1, 0.5f); }, &rotcube, 4},
        {"rotating cube from cube", [] { return std::make_unique<tglrotcube>(2, 1, 1, 1, 0.5f); }, &cube, 3},
        {"cube from a plain object", [] { return std::make_unique<tglcube>(2, 1, 1, 1, 0.5f); }, &plain, 0.5f},
    };
    for (const Case& c : cases) {
        auto copy = c.make();
        copy->Assign(*c.source);
        EXPECT_TRUE(copy->HasColor) << c.name;
        EXPECT_EQ(copy->Color, c.source->Color) << c.name;
        EXPECT_EQ(copy->ColorMode, cmSpecular | cmEmission) << c.name;
        EXPECT_EQ(copy->Material, &material) << c.name;
        // The pose, visibility and OwnColorOnly stay the copy's own; the source stands at (5, 6,
        // 7), hidden.
        EXPECT_EQ(copy->Pose(), (tglpose{1, 1, 1, 0, 0, 0})) << c.name;
        EXPECT_TRUE(copy->Visible) << c.name;
        EXPECT_FALSE(copy->OwnColorOnly) << c.name;
        EXPECT_EQ(dynamic_cast<iGLResizeable&>(*copy).GetSize(), c.size) << c.name;
    }

    // The constructor that takes a source follows the same rules as Assign and places the new
    // sphere at its own coordinates.
    tglsphere made(3, 2, 2, 2, sphere);
    EXPECT_EQ(made.Size, 5);
    EXPECT_EQ(made.Pose(), (tglpose{2, 2, 2, 0, 0, 0}));
    EXPECT_EQ(made.Material, &material);
}

TEST_F(Shapes, ListAssignDropsTheOwnListAndDrawsTheSources)
{
    Triangle source(1, 2.5f);
    auto copy = std::make_unique<Triangle>(2, 0.5f);
    const GLuint own = copy->ListId;
    ASSERT_TRUE(glIsList(own));
    ASSERT_NE(own, source.ListId);

    copy->Assign(source);
    // The copy was the only holder of its first list, so Assign deletes it.
    EXPECT_FALSE(glIsList(own));
    EXPECT_EQ(copy->ListId, source.ListId);
    EXPECT_NEAR(MaxX(VerticesOf(*copy)), 2.5f, Tolerance);
    EXPECT_EQ(tgllist::Holders(source.ListId), 2);

    copy.reset();
    EXPECT_TRUE(glIsList(source.ListId));
    EXPECT_EQ(tgllist::Holders(source.ListId), 1);

    // A plain tgllist has no triangle to build, so what it draws can come only from the shared
    // list.
    tgllist made(3, 0, 0, 0, source);
    EXPECT_EQ(made.ListId, source.ListId);
    EXPECT_NEAR(MaxX(VerticesOf(made)), 2.5f, Tolerance);
}

TEST_F(Shapes, SharedListOutlivesWhicheverHolderGoesFirst)
{
    auto source = std::make_unique<Triangle>(1, 2.5f);
    Triangle copy(2, 0.5f);
    copy.Assign(*source);
    const GLuint list = source->ListId;
    source.reset();
    EXPECT_TRUE(glIsList(list));
    EXPECT_NEAR(MaxX(VerticesOf(copy)), 2.5f, Tolerance);
    // The copy is the last holder by now, so rebuilding frees the old list. The corner returns to
    // 0.5, its own offset, which Assign left alone.
    copy.Rebuild();
    EXPECT_FALSE(glIsList(list));
    EXPECT_NEAR(MaxX(VerticesOf(copy)), 0.5f, Tolerance);
}

TEST_F(Shapes, ACopyRebuildingLeavesTheSourceItsList)
{
    RebuildOneOfTwoHolders(true);
}

TEST_F(Shapes, ASourceRebuildingLeavesTheCopyItsList)
{
    RebuildOneOfTwoHolders(false);
}

TEST_F(Shapes, RebuildGivesANewList)
{
    Triangle shape(1, 1);
    const GLuint before = shape.ListId;
    ASSERT_TRUE(glIsList(before));
    shape.offset_ = 3;
    shape.Rebuild();
    ASSERT_TRUE(glIsList(shape.ListId));
    EXPECT_NEAR(MaxX(VerticesOf(shape)), 3, Tolerance);
    EXPECT_EQ(tgllist::Holders(shape.ListId), 1);
    // GL may hand the freed name out again; then it is the new list, otherwise it must be gone.
    if (shape.ListId != before) {
        EXPECT_FALSE(glIsList(before));
    }

    auto arrow = std::make_unique<tglARROW>(2, 0, 0, 0, 2, 0.25f);
    const GLuint list = arrow->ListId;
    EXPECT_TRUE(glIsList(list));
    arrow.reset();
    EXPECT_FALSE(glIsList(list));
}

TEST_F(Shapes, ArrowRunsAlongZWithAWiderHead)
{
    const float length = 3, radius = 0.5f;
    tglARROW arrow(1, 0, 0, 0, length, radius);
    const auto vertices = VerticesOf(arrow);
    ASSERT_FALSE(vertices.empty());
    // The two z limits start beyond any real value, and the two radii at 0, so the first vertex
    // replaces them.
    float zmin = 1e9f, zmax = -1e9f, shaft = 0, head = 0;
    for (const Vertex& v : vertices) {
        zmin = std::min(zmin, v[2]);
        zmax = std::max(zmax, v[2]);
        // Distance from the z axis. Vertices below z = 0 count towards the shaft and the rest
        // towards the head; the tolerance puts those lying on the plane with the head.
        const float r = std::hypot(v[0], v[1]);
        (v[2] < -Tolerance ? shaft : head) = std::max(v[2] < -Tolerance ? shaft : head, r);
    }
    EXPECT_NEAR(zmin, -length / 2, Tolerance);
    EXPECT_NEAR(zmax, length / 2, Tolerance);
    EXPECT_NEAR(shaft, radius, Tolerance);
    // With a radius of 0.5 the head is 0.7 wide at its base, measured from the axis, and the whole
    // arrow spans z from -1.5 to 1.5.
    EXPECT_NEAR(head, 1.4f * radius, Tolerance);
}
