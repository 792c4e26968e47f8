/*
 * Moves SceneTime by hand, renders, and compares the emission GL holds while a child draws with
 * Glow times an expected factor. The pulsing object takes its phase start from SceneTime when it
 * is made, so a test creates it first and moves the clock afterwards. Phases turn and lifetimes
 * end inside a render, which makes the sequence of frames part of what is tested. The other tests
 * follow what a pulsing object does to children it does not own: a tglblinker hides them
 * elsewhere, while an invisible tglEnhBlinker becomes their Material, and both must undo this on
 * removal.
 */
#include "animator_fixture.h"

#include <memory>

namespace {

// The four components differ, so a swapped or dropped channel shows up in the comparison.
constexpr tglcolor Glow{1.0f, 0.5f, 0.25f, 0.8f};

// The caller owns the result: either a unique_ptr takes it or a parent does through AddOwned.
tglblinker* NewBlinker(double period = Tick)
{
    return new tglblinker(50, Glow[0], Glow[1], Glow[2], Glow[3], period);
}

// A cube that records the emission it is drawn with.
struct GlowCube : tglcube {
    // Not explicit and fixed at the origin with size 1, since these tests look at the GL state and
    // not at the geometry.
    GlowCube(std::int16_t id) : tglcube(id, 0, 0, 0, 1) {}
    void Draw() override
    {
        // Draws no geometry. The values are read here because the material's state is in force
        // only while the object draws.
        ++draws;
        emission = MaterialOf(GL_EMISSION);
        glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &attribDepth);
    }
    int draws = 0;
    // Starts at -1, which no GL stack depth can be, so a cube that was not drawn cannot pass for
    // one drawn at depth 0.
    GLint attribDepth = -1;
    tglcolor emission{-1, -1, -1, -1};
};

}  // namespace

using Blinkers = AnimatorGL;

// Period is given as 0.5 so that it differs from the helper's default of Tick. PhaseStart must
// equal the SceneTime set in SetUp, which the factors in the later tables are counted from.
TEST_F(Blinkers, ConstructorSetsTheFieldsAndTheColour)
{
    std::unique_ptr<tglblinker> b(NewBlinker(0.5));
    EXPECT_EQ(b->MinLevel, 0);
    EXPECT_EQ(b->Direction, -1);
    EXPECT_EQ(b->Period, 0.5);
    EXPECT_EQ(b->PhaseStart, Now);
    EXPECT_EQ(b->Color, Glow);
    EXPECT_TRUE(b->HasColor);
    EXPECT_EQ(b->Pose(), (tglpose{}));
}

// Follows one blinker through a fall, a rise and the next fall. A turn restarts the phase at the
// frame that noticed it: the fall is found over at 1.25, so at 1.5 the rise has run 0.25 periods
// and the factor is 0.25, not 0.5. In the same way the rise that began at 1.25 reaches 1.25 at
// 2.5, and 0.25 periods later the new fall gives 0.75.
TEST_F(Blinkers, PulseTable)
{
    struct Frame {
        double t;  // in periods since creation
        double f;  // the factor the child is drawn with
        int direction;
    };
    // Falling to the end of the half-cycle (no switch at exactly one period), the switch on the
    // first frame past it (cut off at MinLevel), then rising from that frame on, past 1 on the
    // frame that ends the rise.
    const Frame frames[] = {{0, 1, -1},     {0.5, 0.5, -1},   {0.9, 0.1, -1},  {1.0, 0, -1},
                            {1.25, 0, 1},   {1.5, 0.25, 1},   {2.25, 1.0, 1},  {2.5, 1.25, -1},
                            {2.75, 0.75, -1}};
    tglobj root(0, 0, 0, 0);
    auto* blinker = NewBlinker();
    auto* probe = new EmissionProbe(1);
    blinker->AddOwned(probe);
    root.AddOwned(blinker);
    for (const Frame& fr : frames) {
        // Tick is a power of two and the table's times are mostly short binary fractions, so a
        // frame meant to fall exactly on a period's end does so without rounding.
        SceneTime = Now + fr.t * Tick;
        ASSERT_TRUE(RendersBalanced(root)) << fr.t;
        ExpectColorNear(probe->emission, Scaled(Glow, fr.f));
        EXPECT_EQ(blinker->Direction, fr.direction) << fr.t;
        // The attribute push takes the pulse back after the blinker.
        ExpectColorNear(MaterialOf(GL_EMISSION), Black);
    }
}

// MinLevel is a floor and does not rescale the pulse: at 0.5 the factor is still 0.5, while 0.1 at
// t = 0.9 and 0 at t = 1.0 both come out as 0.3.
TEST_F(Blinkers, MinLevelCutsTheFactorOff)
{
    auto* blinker = NewBlinker();
    blinker->MinLevel = 0.3f;
    auto* probe = new EmissionProbe(1);
    blinker->AddOwned(probe);
    tglobj root(0, 0, 0, 0);
    root.AddOwned(blinker);
    for (const auto& [t, f] : {std::pair{0.5, 0.5}, std::pair{0.9, 0.3}, std::pair{1.0, 0.3}}) {
        SceneTime = Now + t * Tick;
        ASSERT_TRUE(RendersBalanced(root));
        ExpectColorNear(probe->emission, Scaled(Glow, f));
    }
}

// Half-cycles that passed without a frame are not made up for. At 3.5 periods the fall turns once
// into a rise that starts at that frame, so the factor is 0 and half a period later 0.5.
TEST_F(Blinkers, AFrameManyPeriodsLateSwitchesOnce)
{
    std::unique_ptr<tglblinker> blinker(NewBlinker());
    auto* probe = new EmissionProbe(1);
    blinker->AddOwned(probe);
    SceneTime = Now + 3.5 * Tick;
    ASSERT_TRUE(RendersBalanced(*blinker));
    EXPECT_EQ(blinker->Direction, 1);
    EXPECT_EQ(blinker->PhaseStart, SceneTime);
    ExpectColorNear(probe->emission, Scaled(Glow, 0));
    SceneTime += 0.5 * Tick;
    ASSERT_TRUE(RendersBalanced(*blinker));
    EXPECT_EQ(blinker->Direction, 1);
    ExpectColorNear(probe->emission, Scaled(Glow, 0.5));
}

// A blinker takes over the drawing of a child it shares or links by clearing its Visible flag, so
// the child is not drawn twice, once plain and once pulsing. The loop runs the release once
// through Remove and once through Clear.
TEST_F(Blinkers, ASharedChildIsHiddenFromItsOtherParentUntilRemoved)
{
    for (const bool byClear : {false, true}) {
        tglobj other(0, 0, 0, 0);
        auto* a = new Probe(4);
        auto* b = new Probe(4);  // the same id: both are held and both come back
        other.AddOwned(a);
        other.AddOwned(b);
        // Declared after the other parent, so the blinker is destroyed first, while the children
        // it holds still exist.
        std::unique_ptr<tglblinker> blinker(NewBlinker());
        blinker->AddShared(a);
        blinker->AddLinked(b);
        EXPECT_FALSE(a->Visible);
        EXPECT_FALSE(b->Visible);

        ASSERT_TRUE(RendersBalanced(other));
        EXPECT_EQ(a->draws + b->draws, 0);
        // The blinker draws the children although their flag is false, and the flag is false again
        // afterwards, so the other parent keeps skipping them.
        ASSERT_TRUE(RendersBalanced(*blinker));
        EXPECT_EQ(a->draws, 1);
        EXPECT_EQ(b->draws, 1);
        EXPECT_FALSE(a->Visible);

        // One Remove(4) has to release both children with that id; stopping at the first match
        // would leave the other one hidden for good.
        if (byClear)
            blinker->Clear();
        else
            EXPECT_EQ(blinker->Remove(4), 0);
        EXPECT_TRUE(a->Visible) << byClear;
        EXPECT_TRUE(b->Visible) << byClear;
        EXPECT_EQ(blinker->ChildCount, 0);
        ASSERT_TRUE(RendersBalanced(other));
        EXPECT_EQ(a->draws, 2);
        EXPECT_EQ(b->draws, 2);
    }
}

// An absent id must leave the held children as they were: still counted, still hidden under a
// tglblinker, still using the tglEnhBlinker as Material.
TEST_F(Blinkers, RemovingAnAbsentIdChangesNothing)
{
    Probe shared(3);
    std::unique_ptr<tglblinker> blinker(NewBlinker());
    blinker->AddShared(&shared);
    EXPECT_EQ(blinker->Remove(9), 0);
    EXPECT_EQ(blinker->ChildCount, 1);
    EXPECT_FALSE(shared.Visible);

    tglEnhBlinker enh(60, 1, 1, 1, 1, Tick);
    // Cleared before AddShared, because the flag at that moment decides whether the child gets
    // this object as its Material.
    enh.Visible = false;
    Probe user(3);
    enh.AddShared(&user);
    enh.Remove(9);
    EXPECT_EQ(enh.ChildCount, 1);
    EXPECT_EQ(user.Material, &enh);
    // The child is declared after enh and is destroyed before it, so it is released here while
    // both exist.
    enh.Clear();
}

// The destructor must release what Clear would. Otherwise a shared child that outlives its blinker
// would stay invisible in its other parents.
TEST_F(Blinkers, FreeingABlinkerMakesItsChildrenVisibleAgain)
{
    Probe shared(3);
    {
        std::unique_ptr<tglblinker> blinker(NewBlinker());
        blinker->AddShared(&shared);
        EXPECT_FALSE(shared.Visible);
    }
    EXPECT_TRUE(shared.Visible);
}

// A child marked Dying is freed during the walk itself, and the walk must still reach its sibling
// after the list has changed under it.
TEST_F(Blinkers, ADyingChildIsRemovedByTheWalk)
{
    int deaths = 0;
    std::unique_ptr<tglblinker> blinker(NewBlinker());
    auto* dying = new Probe(2, &deaths);
    auto* staying = new Probe(3, &deaths);
    blinker->AddOwned(dying);
    blinker->AddOwned(staying);
    dying->Dying = true;
    ASSERT_TRUE(RendersBalanced(*blinker));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(blinker->ChildCount, 1);
    EXPECT_EQ(staying->draws, 1);
}

// Both objects are rendered without a parent, so no outer walk removes them first and their own
// early exit is what runs. That exit has to come before the pushes, or skip the pops as well.
TEST_F(Blinkers, ADyingBlinkerOrFaderPushesAndPopsNothing)
{
    std::unique_ptr<tglblinker> blinker(NewBlinker());
    auto* probe = new Probe(1);
    blinker->AddOwned(probe);
    blinker->Dying = true;
    // At the bottom of the stack an unbalanced pop is an underflow error.
    EXPECT_TRUE(RendersBalanced(*blinker));
    EXPECT_EQ(probe->draws, 0);

    tglemifader fader(2, 1, 1, 1, 1, Tick);
    auto* faded = new Probe(1);
    fader.AddOwned(faded);
    fader.Dying = true;
    EXPECT_TRUE(RendersBalanced(fader));
    EXPECT_EQ(faded->draws, 0);
}

// The blinker's rotation turns the child's offset (1,0) into (0,1), and its position then adds
// (1,0), giving (1,1). Applied the other way round, the transforms would give (0,2).
TEST_F(Blinkers, TheBlinkerDrawsInItsOwnTransform)
{
    std::unique_ptr<tglblinker> blinker(NewBlinker());
    blinker->SetPosition(1, 0, 0);
    blinker->SetRotation(0, 0, 90);
    auto* child = new Probe(1);
    child->SetPosition(1, 0, 0);
    std::vector<Vertex> drawn;
    // A point at the local origin comes out exactly where the child's transform puts it.
    child->onDraw = [] {
        glBegin(GL_POINTS);
        glVertex3f(0, 0, 0);
        glEnd();
    };
    blinker->AddOwned(child);
    drawn = CapturedVertices([&] { blinker->Render(); });
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0][0], 1, 1e-5);
    EXPECT_NEAR(drawn[0][1], 1, 1e-5);
}

// A fader makes a single fall with no rise. The floor of 0.4 lifts 0.25 at t = 0.75 and 0 at t =
// 1.0, and the frame at exactly one period still draws. The first frame past the end draws nothing
// and marks the fader Dying.
TEST_F(Blinkers, FaderTable)
{
    struct Frame {
        double t;
        double f;  // < 0: nothing drawn
    };
    const Frame frames[] = {{0, 1}, {0.25, 0.75}, {0.5, 0.5}, {0.75, 0.4}, {1.0, 0.4}, {1.01, -1}};
    tglobj root(0, 0, 0, 0);
    auto* fader = new tglemifader(200, Glow[0], Glow[1], Glow[2], Glow[3], Tick);
    fader->MinLevel = 0.4f;
    auto* probe = new EmissionProbe(1);
    fader->AddOwned(probe);
    root.AddOwned(fader);
    for (const Frame& fr : frames) {
        SceneTime = Now + fr.t * Tick;
        const int before = probe->draws;
        ASSERT_TRUE(RendersBalanced(root)) << fr.t;
        // On this frame the fader is still in the tree, so its flag can be read; the render after
        // the loop frees it together with the probe.
        if (fr.f < 0) {
            EXPECT_EQ(probe->draws, before);
            EXPECT_TRUE(fader->Dying);
            continue;
        }
        EXPECT_EQ(probe->draws, before + 1);
        ExpectColorNear(probe->emission, Scaled(Glow, fr.f));
        EXPECT_EQ(fader->Direction, -1);
        // No attribute push: the fader itself takes back only the emission.
        ExpectColorNear(MaterialOf(GL_EMISSION), Black);
        ExpectColorNear(MaterialOf(GL_DIFFUSE), Black);
        ExpectColorNear(MaterialOf(GL_SPECULAR), Black);
        GLfloat size = 0;
        glGetFloatv(GL_POINT_SIZE, &size);
        EXPECT_EQ(size, 3.0f);
    }
    // Removal takes one more frame, because the parent acts on a Dying flag that was set during
    // the previous walk.
    ASSERT_TRUE(RendersBalanced(root));
    EXPECT_EQ(root.ChildCount, 0);
    // The fader leaves the point size at 3, and the GL context keeps that value until it is put
    // back.
    glPointSize(1);
}

// Both times lie past the period. The fader must stay silent in the second frame as well, and
// neither frame may mark it for removal.
TEST_F(Blinkers, AFaderWithoutAutoFreeStaysAndDrawsNothing)
{
    tglobj root(0, 0, 0, 0);
    auto* fader = new tglemifader(200, 1, 1, 1, 1, Tick);
    fader->AutoFree = false;
    auto* probe = new Probe(1);
    fader->AddOwned(probe);
    root.AddOwned(fader);
    for (double t : {1.5, 3.0}) {
        SceneTime = Now + t * Tick;
        ASSERT_TRUE(RendersBalanced(root));
    }
    EXPECT_EQ(root.ChildCount, 1);
    EXPECT_FALSE(fader->Dying);
    EXPECT_EQ(probe->draws, 0);
    glPointSize(1);
}

// The blinker is invisible, so the root's walk draws nothing through it and the cubes are drawn
// once a frame, by the root. While a cube draws, it applies its Material inside one attribute
// push, hence the depth of base + 1.
TEST_F(Blinkers, AnEnhBlinkerSharedByTwoCubesPulsesBothOnce)
{
    tglobj root(0, 0, 0, 0);
    auto* cube1 = new GlowCube(1);
    auto* cube2 = new GlowCube(2);
    root.AddOwned(cube1);
    root.AddOwned(cube2);
    auto* enh = new tglEnhBlinker(60, Glow[0], Glow[1], Glow[2], Glow[3], Tick);
    enh->MinLevel = 0.3f;
    enh->Visible = false;
    root.AddOwned(enh);
    enh->AddShared(cube1);
    enh->AddLinked(cube2);
    for (GlowCube* c : {cube1, cube2}) {
        EXPECT_EQ(c->Material, enh);
        EXPECT_TRUE(c->HasColor);
    }

    const GLint base = CurrentStackDepths().attrib;
    SceneTime = Now + 0.5 * Tick;
    ASSERT_TRUE(RendersBalanced(root));
    for (GlowCube* c : {cube1, cube2}) {
        EXPECT_EQ(c->draws, 1);
        EXPECT_EQ(c->attribDepth, base + 1);
        ExpectColorNear(c->emission, Scaled(Glow, 0.5));
    }
    // The first Apply past the half-cycle turns it; the second cube sees the new phase.
    SceneTime = Now + 1.5 * Tick;
    ASSERT_TRUE(RendersBalanced(root));
    EXPECT_EQ(enh->Direction, 1);
    EXPECT_EQ(enh->PhaseStart, SceneTime);
    // Both cubes get 0.3 by different routes: one sees the overdue fall at 1 - 1.5 = -0.5, the
    // other the new rise at 0, and MinLevel lifts both.
    ExpectColorNear(cube2->emission, Scaled(Glow, 0.3));
    ExpectColorNear(cube1->emission, Scaled(Glow, 0.3));

    enh->Remove(1);
    EXPECT_EQ(cube1->Material, nullptr);
    EXPECT_EQ(cube2->Material, enh);
    // Freeing the blinker leaves no cube pointing at it (ASan reports any use after this).
    root.Remove(60);
    EXPECT_EQ(cube2->Material, nullptr);
    SceneTime = Now + 2 * Tick;
    ASSERT_TRUE(RendersBalanced(root));
    // One draw for each of the frames at 0.5, 1.5 and 2 periods; losing the material does not stop
    // the cube from drawing.
    EXPECT_EQ(cube2->draws, 3);
}

// A child's Material can be replaced while the blinker holds it. Release therefore compares the
// pointer first: a is reset, while b keeps the material it was given later, though both leave the
// list.
TEST_F(Blinkers, AnEnhBlinkerOnlyReleasesWhatPointsAtIt)
{
    tglEnhBlinker enh(60, 1, 1, 1, 1, Tick);
    tglEnhBlinker otherMaterial(61, 1, 1, 1, 1, Tick);
    enh.Visible = false;
    Probe a(4), b(4), c(5);
    enh.AddShared(&a);
    enh.AddShared(&b);
    enh.AddShared(&c);
    b.Material = &otherMaterial;
    enh.Remove(4);
    EXPECT_EQ(a.Material, nullptr);
    EXPECT_EQ(b.Material, &otherMaterial);
    EXPECT_EQ(enh.ChildCount, 1);
    // Turned visible later, it still releases the child it became the material of.
    enh.Visible = true;
    enh.Clear();
    EXPECT_EQ(c.Material, nullptr);
}

// A visible tglEnhBlinker works as a container: it draws its children itself with the pulse, so a
// child added now gets no Material. Hidden, it draws none of them, and the probe's count stays at
// 1.
TEST_F(Blinkers, AVisibleEnhBlinkerDrawsItsChildrenGlowing)
{
    tglEnhBlinker enh(60, Glow[0], Glow[1], Glow[2], Glow[3], Tick);
    Probe shared(3);
    enh.AddShared(&shared);
    EXPECT_EQ(shared.Material, nullptr);
    auto* probe = new EmissionProbe(1);
    enh.AddOwned(probe);
    SceneTime = Now + 0.25 * Tick;
    ASSERT_TRUE(RendersBalanced(enh));
    ExpectColorNear(probe->emission, Scaled(Glow, 0.75));
    EXPECT_EQ(shared.draws, 1);
    ExpectColorNear(MaterialOf(GL_EMISSION), Black);
    enh.Visible = false;
    ASSERT_TRUE(RendersBalanced(enh));
    EXPECT_EQ(probe->draws, 1);
    enh.Clear();
}

// Being given a Material must not make a blinker or fader pop attributes on the assumption that
// the material step pushed some. The blinker makes its own push and the fader makes none, so each
// has to match its pops to what it really did.
TEST_F(Blinkers, ABlinkerOrFaderGivenAMaterialPopsNoAttributesItNeverPushed)
{
    tglobj root(0, 0, 0, 0);
    auto* enh = new tglEnhBlinker(60, 1, 1, 1, 1, Tick);
    enh->Visible = false;
    auto* blinker = NewBlinker();
    auto* fader = new tglemifader(200, 1, 1, 1, 1, Tick);
    root.AddOwned(enh);
    root.AddOwned(blinker);
    root.AddOwned(fader);
    enh->AddLinked(blinker);
    enh->AddLinked(fader);
    EXPECT_EQ(blinker->Material, enh);
    blinker->Visible = true;
    fader->Visible = true;
    SceneTime = Now + 0.5 * Tick;
    // At the bottom of the attribute stack an unmatched pop is an underflow error.
    EXPECT_TRUE(RendersBalanced(root));
    glPointSize(1);
}
