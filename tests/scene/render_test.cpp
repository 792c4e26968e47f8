/*
 * Draws small trees of scene objects and checks how a Render call visits children, removes dying
 * ones, places an object and switches its colour and material. A test builds a tree of Probe
 * objects, hooks onDraw to read GL state or append to a log in the middle of the walk, and
 * compares what was seen after Render returns. Draw and death counters show which nodes the walk
 * reached and which it freed. The colour tests first put GL into a known state, because they
 * compare it exactly.
 */
#include "scene_fixture.h"

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A material that records its calls, so that a test can compare the order of Apply and Unapply
// with that of the draws. It holds the log by reference, so the log has to be declared before it
// and outlive it.
struct LogMaterial : tglobj, iGLEnhColor {
    explicit LogMaterial(Log& log) : tglobj(0, 0, 0, 0), log_(log) {}
    void Apply() override
    {
        log_.push_back("apply");
        Render();
    }
    void Unapply() override { log_.push_back("unapply"); }
    Log& log_;
};

// All four channels differ, so a swapped or dropped channel cannot pass the exact comparisons.
constexpr tglcolor Red{0.9f, 0.1f, 0.2f, 0.5f};
constexpr tglcolor Grey{0.3f, 0.3f, 0.3f, 1};

struct MaterialState {
    tglcolor ambient, diffuse, specular, emission;
};

MaterialState CurrentMaterial()
{
    return {MaterialOf(GL_AMBIENT), MaterialOf(GL_DIFFUSE), MaterialOf(GL_SPECULAR), MaterialOf(GL_EMISSION)};
}

// Compares the four parts separately, so a failure names both the case and the part that differs.
void ExpectMaterial(const MaterialState& got, const MaterialState& want, const std::string& what)
{
    EXPECT_EQ(got.ambient, want.ambient) << what << ": ambient";
    EXPECT_EQ(got.diffuse, want.diffuse) << what << ": diffuse";
    EXPECT_EQ(got.specular, want.specular) << what << ": specular";
    EXPECT_EQ(got.emission, want.emission) << what << ": emission";
}

}  // namespace

using RenderWalk = SceneGL;

TEST_F(RenderWalk, InvisibleObjectDrawsNothingAndKeepsItsDyingChildren)
{
    // Declared before root: probes freed by the root's destructor then still count into a live
    // variable.
    int deaths = 0;
    tglobj root(0, 0, 0, 0);
    auto* parent = new Probe(1);
    auto* child = new Probe(2);
    auto* dying = new Probe(3, &deaths);
    dying->Dying = true;
    parent->AddOwned(child);
    parent->AddOwned(dying);
    root.AddOwned(parent);
    parent->Visible = false;

    root.Render();
    EXPECT_EQ(parent->draws, 0);
    EXPECT_EQ(child->draws, 0);
    // The count still includes the dying child, because a hidden parent's children are not walked
    // at all, not even to remove them.
    EXPECT_EQ(parent->ChildCount, 2);
    EXPECT_EQ(deaths, 0);

    parent->Visible = true;
    root.Render();
    EXPECT_EQ(parent->draws, 1);
    EXPECT_EQ(child->draws, 1);
    // Once visible, the same tree is cleaned up in a single walk: two children become one, and the
    // live one is drawn in that walk.
    EXPECT_EQ(parent->ChildCount, 1);
    EXPECT_EQ(deaths, 1);
}

TEST_F(RenderWalk, DyingChildTakesEverySiblingWithItsIdInTheSameWalk)
{
    // The dying one at the head of the run, and behind a live sibling with its id.
    for (bool dyingFirst : {true, false}) {
        int deaths = 0;
        tglobj root(0, 0, 0, 0);
        // Children are added in reverse of the order in which the walk meets them, so the id 4
        // probe comes last and the id 2 probe first.
        auto* last = new Probe(4);
        root.AddOwned(last);
        auto* a = new Probe(3, &deaths);
        auto* b = new Probe(3, &deaths);
        root.AddOwned(a);
        root.AddOwned(b);
        (dyingFirst ? b : a)->Dying = true;
        auto* first = new Probe(2);
        root.AddOwned(first);

        root.Render();
        // Only one of the two probes with id 3 is marked dying, yet both are freed: four children
        // become two, and the neighbours on either side of the run are still drawn.
        EXPECT_EQ(deaths, 2) << dyingFirst;
        EXPECT_EQ(root.ChildCount, 2) << dyingFirst;
        EXPECT_EQ(first->draws, 1) << dyingFirst;
        EXPECT_EQ(last->draws, 1) << dyingFirst;
    }
}

TEST_F(RenderWalk, RemovalThatFreesTheNextSiblingDoesNotDerailTheWalk)
{
    // The dying child owns an object that the parent also holds by link, right behind it: its
    // removal releases that link item too.
    int deaths = 0;
    tglobj root(0, 0, 0, 0);
    auto* last = new Probe(3);
    root.AddOwned(last);
    auto* grandchild = new Probe(2, &deaths);
    // The link does not own the grandchild; the dying probe does. Freeing the owner must therefore
    // also take the link item out of root, or the walk would step onto a freed object.
    root.AddLinked(grandchild);
    auto* dying = new Probe(1, &deaths);
    dying->AddOwned(grandchild);
    dying->Dying = true;
    root.AddOwned(dying);

    root.Render();
    // Two objects are freed, the dying probe and its grandchild, while root loses two of its three
    // items: the owned one and the link.
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(root.ChildCount, 1);
    EXPECT_EQ(last->draws, 1);
}

TEST_F(RenderWalk, ParentClearedByAChildEndsTheWalk)
{
    Probe parent(0);
    Probe first(1), second(2);
    // Clearing from inside a child's draw empties the list that the walk is standing on. The
    // probes live on the stack and are added as shared, so clearing only detaches them.
    first.onDraw = [&] { parent.Clear(); };
    parent.AddShared(&second);
    parent.AddShared(&first);
    parent.Render();
    EXPECT_EQ(first.draws, 1);
    EXPECT_EQ(second.draws, 0);
    // The parent's own draw comes after its children and still takes place, although the walk over
    // them was cut short.
    EXPECT_EQ(parent.draws, 1);
    EXPECT_EQ(parent.ChildCount, 0);
}

TEST_F(RenderWalk, ChildAddedDuringTheWalkIsDrawnFromTheNextFrame)
{
    tglobj root(0, 0, 0, 0);
    auto* spawner = new Probe(1);
    Probe* spawned = nullptr;
    spawner->onDraw = [&] {
        // The guard limits the spawner to one new child, so the second frame compares the same two
        // objects.
        if (!spawned)
            root.AddOwned(spawned = new Probe(2));
    };
    root.AddOwned(spawner);
    root.Render();
    // An assertion and not an expectation, since the following lines dereference the pointer.
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->draws, 0);
    root.Render();
    EXPECT_EQ(spawned->draws, 1);
    EXPECT_EQ(spawner->draws, 2);
}

TEST_F(RenderWalk, PlacesAndTurnsBeforeDrawing)
{
    Probe obj(1);
    obj.SetPosition(1, 2, 3);
    obj.SetRotation(30, 0, 60);
    // The matrices are compared exactly, which works because the expected one is built with the
    // same sequence of GL calls.
    std::array<GLfloat, 16> seen{}, want{};
    obj.onDraw = [&] { glGetFloatv(GL_MODELVIEW_MATRIX, seen.data()); };
    obj.Render();

    glPushMatrix();
    // The object is rendered straight onto the fixture's modelview matrix, so the expected matrix
    // starts from identity. The translation comes first and then the turns about x and z: the
    // object turns about its own position, not about the origin.
    glLoadIdentity();
    glTranslatef(1, 2, 3);
    glRotatef(30, 1, 0, 0);
    glRotatef(60, 0, 0, 1);
    glGetFloatv(GL_MODELVIEW_MATRIX, want.data());
    glPopMatrix();
    EXPECT_EQ(seen, want);

    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    // A depth of 1 means that Render popped what it pushed.
    EXPECT_EQ(depth, 1);
}

TEST_F(RenderWalk, ColourModesWriteMaterialState)
{
    // Emission starts grey so that a value left alone can be told from one written as black.
    glMaterialfv(GL_FRONT, GL_EMISSION, Grey.data());
    const MaterialState before = CurrentMaterial();
    struct Case {
        const char* name;
        std::uint8_t mode;
        MaterialState whileDrawing, after;
    };
    // Ambient, diffuse and specular read black when the mode leaves them out, but emission keeps
    // its grey. Only emission is cleared after the draw: with cmEmission it is red while drawing
    // and black afterwards, while the other red parts stay set.
    const Case cases[] = {
        {"ambient and diffuse (the default)", cmAmbient | cmDiffuse,
         {Red, Red, Black, Grey}, {Red, Red, Black, Grey}},
        {"with emission", cmAmbient | cmDiffuse | cmEmission,
         {Red, Red, Black, Red}, {Red, Red, Black, Black}},
        {"specular only", cmSpecular,
         {Black, Black, Red, Grey}, {Black, Black, Red, Grey}},
    };
    // The starting material is restored for each case, because the colours written by the previous
    // one would otherwise still be current.
    for (const Case& c : cases) {
        glMaterialfv(GL_FRONT, GL_AMBIENT, before.ambient.data());
        glMaterialfv(GL_FRONT, GL_DIFFUSE, before.diffuse.data());
        glMaterialfv(GL_FRONT, GL_SPECULAR, before.specular.data());
        glMaterialfv(GL_FRONT, GL_EMISSION, Grey.data());
        Probe obj(1);
        obj.ColorMode = c.mode;
        obj.SetColorRec(Red);
        MaterialState seen{};
        obj.onDraw = [&] { seen = CurrentMaterial(); };
        obj.Render();
        ExpectMaterial(seen, c.whileDrawing, std::string(c.name) + " while drawing");
        ExpectMaterial(CurrentMaterial(), c.after, std::string(c.name) + " after");
    }
    GLfloat shininess = 0;
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    EXPECT_EQ(shininess, Shininess);
}

TEST_F(RenderWalk, ResetSpecularDecidesWhoClearsTheSpecularColour)
{
    // Off: an object without a specular colour writes black; one with it leaves it set.
    // On: an object without one leaves the current specular alone, one with it clears it at its end.
    struct Case {
        bool resetSpecular;
        std::uint8_t mode;
        tglcolor whileDrawing, after;
    };
    const Case cases[] = {
        {false, cmAmbient | cmDiffuse, Black, Black},
        {false, cmSpecular, Red, Red},
        {true, cmAmbient | cmDiffuse, Grey, Grey},
        {true, cmSpecular, Red, Black},
    };
    for (const Case& c : cases) {
        ResetSpecular = c.resetSpecular;
        // Grey differs from both red and black, so the result tells "left alone" from "written"
        // and from "cleared".
        glMaterialfv(GL_FRONT, GL_SPECULAR, Grey.data());
        Probe obj(1);
        obj.ColorMode = c.mode;
        obj.SetColorRec(Red);
        tglcolor seen{};
        obj.onDraw = [&] { seen = MaterialOf(GL_SPECULAR); };
        obj.Render();
        const std::string what = std::string("ResetSpecular ") + (c.resetSpecular ? "on" : "off") + ", mode " +
                                 std::to_string(c.mode);
        EXPECT_EQ(seen, c.whileDrawing) << what << " while drawing";
        EXPECT_EQ(MaterialOf(GL_SPECULAR), c.after) << what << " after";
    }
}

TEST_F(RenderWalk, WithoutHasColorNothingIsApplied)
{
    // A new object, and one that only colours its own geometry but has no colour.
    for (bool ownColorOnly : {false, true}) {
        glMaterialfv(GL_FRONT, GL_EMISSION, Grey.data());
        const MaterialState before = CurrentMaterial();
        Log log;
        LogMaterial material(log);
        Probe obj(1);
        // The colour is assigned directly and not through SetColorRec, so HasColor stays off. A
        // colour value and a material pointer alone must not touch GL or call the material.
        obj.Color = Red;
        obj.OwnColorOnly = ownColorOnly;
        obj.Material = &material;
        obj.Render();
        ExpectMaterial(CurrentMaterial(), before, ownColorOnly ? "own colour only" : "new object");
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(RenderWalk, OwnColorOnlyReachesOnlyTheOwnGeometry)
{
    const MaterialState before = CurrentMaterial();
    Log log;
    LogMaterial material(log);
    Probe parent(1);
    auto* child = new Probe(2);
    parent.AddOwned(child);
    parent.SetColorRec(Red);
    parent.OwnColorOnly = true;
    parent.Material = &material;
    MaterialState childSaw{}, parentSaw{};
    child->onDraw = [&] {
        childSaw = CurrentMaterial();
        log.push_back("child");
    };
    parent.onDraw = [&] {
        parentSaw = CurrentMaterial();
        log.push_back("draw");
    };
    parent.Render();
    ExpectMaterial(childSaw, before, "child");
    ExpectMaterial(parentSaw, {Red, Red, Black, before.emission}, "own geometry");
    // The child is drawn before Apply, so it sees the untouched material. The extra parentheses
    // keep the commas of the braced list from splitting the macro's arguments.
    EXPECT_EQ(log, (Log{"child", "apply", "draw", "unapply"}));
}

TEST_F(RenderWalk, ChildrenInheritTheColourByDefault)
{
    Log log;
    LogMaterial material(log);
    Probe parent(1);
    auto* child = new Probe(2);
    parent.AddOwned(child);
    parent.SetColor(Red[0], Red[1], Red[2], Red[3]);
    parent.Material = &material;
    MaterialState childSaw{};
    child->onDraw = [&] {
        childSaw = CurrentMaterial();
        log.push_back("child");
    };
    parent.onDraw = [&] { log.push_back("draw"); };
    parent.Render();
    EXPECT_EQ(childSaw.ambient, Red);
    EXPECT_EQ(childSaw.diffuse, Red);
    // Compared with OwnColorOnly, Apply moves ahead of the child, so one pair of Apply and Unapply
    // encloses both children and own geometry.
    EXPECT_EQ(log, (Log{"apply", "child", "draw", "unapply"}));
}

TEST_F(RenderWalk, MaterialWithoutTheInterfaceFailsTheCast)
{
    tglobj notAMaterial(0, 0, 0, 0);
    Probe obj(1);
    obj.SetColorRec(Red);
    obj.Material = &notAMaterial;
    EXPECT_THROW(obj.Render(), std::bad_cast);
    // The cast throws after Render has pushed its matrix, so the test takes that matrix off the
    // stack itself.
    glPopMatrix();
    EXPECT_EQ(obj.draws, 0);
}
