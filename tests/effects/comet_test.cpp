#include "effects_fixture.h"

#include <cmath>
#include <memory>

namespace {

// Draws of one flame emission of a comet (3 colour factors, 10 points of 2 draws) and of one
// explosion (60 points of 6 draws).
constexpr int EmissionDraws = 3 + 10 * 2;
constexpr int ExplosionDraws = 60 * 6;

tglComet* Launch(tglobj& host, tglComet* comet, GLfloat vx, double seconds)
{
    comet->SetColor(0.9f, 0.6f, 0.3f, 1);
    comet->StartMove(vx, 0, 0, 0, 0, 0, seconds * Second);
    host.AddOwned(comet);
    return comet;
}

// A host whose AddOwned always fails, as a full or out-of-memory one would.
struct RefusingHost : tglobj {
    RefusingHost() : tglobj(0, 0, 0, 0) {}
    std::int16_t AddOwned(tcontainer*) override { throw SceneError("HOST REFUSES"); }
};

}  // namespace

TEST_F(Effects, CometIsALitVisibleSelfFreeingMoverWithItsFlame)
{
    tglobj host(0, 0, 0, 0);
    tglComet comet(7, 1, 2, 3, 0.2f, &host);
    EXPECT_EQ(comet.Host, &host);
    EXPECT_EQ(comet.ColorMode, cmAmbient | cmDiffuse | cmSpecular);
    EXPECT_TRUE(comet.Visible);
    EXPECT_TRUE(comet.AutoFree);
    auto* flame = dynamic_cast<tglFlame*>(comet.Find(1));
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->Host, &host);
    EXPECT_EQ(flame->Follow, &comet);
    EXPECT_EQ(flame->ParticleCount, 10);
    EXPECT_FLOAT_EQ(flame->FlameRadius, 0.2f);
    EXPECT_FLOAT_EQ(flame->Spread, 0.4f);
    EXPECT_DOUBLE_EQ(flame->Interval, 0.05 * Second);
    EXPECT_DOUBLE_EQ(flame->FadeTime, 0.9 * Second);
    EXPECT_EQ(flame->Pose(), (tglpose{}));

    tglComet alone(8, 0, 0, 0, 0.1f, nullptr);
    EXPECT_EQ(alone.Host, &alone);
    EXPECT_EQ(dynamic_cast<tglFlame&>(*alone.Find(1)).Host, &alone);
}

TEST_F(Effects, RecolouringACometRecoloursItsFlame)
{
    tglComet comet(7, 0, 0, 0, 0.2f, nullptr);
    comet.SetColor(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(FindSafe(&comet, 1)->Color, (tglcolor{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(comet.Color, (tglcolor{0.1f, 0.2f, 0.3f, 0.4f}));
    // Without its flame it still takes the colour.
    comet.Remove(1);
    comet.SetColor(1, 0, 0, 1);
    EXPECT_EQ(comet.Color, (tglcolor{1, 0, 0, 1}));
}

TEST_F(Effects, DyingCometLeavesExactlyOneExplosionInItsHost)
{
    ScriptedRandom random;
    tglobj host(0, 0, 0, 0);
    // Numbered like the game's comets, from 4000 in the host.
    host.AddOwned(new tglobj(4000, 0, 0, 0));
    auto* comet = Launch(host, new tglComet(4001, 1, 2, 3, 0.2f, &host), 2, 1);
    Frame(host, 0);
    // The flight is over: the comet steps to its end, emits once more and marks itself Dying.
    random.Repeat(0, EmissionDraws);
    Frame(host, 1.01);
    EXPECT_TRUE(comet->Dying);
    EXPECT_NEAR(comet->X, 1 + 2 * 1.01, 1e-3);
    random.Repeat(0, ExplosionDraws);
    Frame(host, 1.02);
    EXPECT_EQ(random.Left(), 0u);
    EXPECT_EQ(ChildrenOf<tglComet>(host).size(), 0u);
    const auto explosions = ChildrenOf<tglExplosion>(host);
    ASSERT_EQ(explosions.size(), 1u);
    tglExplosion& e = *explosions[0];
    // The last flame group took 4002; the comet's own 4001, just left free, is skipped, or the
    // host would free the explosion with the comet.
    EXPECT_EQ(e.Id, 4003);
    EXPECT_NEAR(e.X, 1 + 2 * 1.01, 1e-3);
    EXPECT_FLOAT_EQ(e.Y, 2);
    EXPECT_FLOAT_EQ(e.Z, 3);
    EXPECT_DOUBLE_EQ(e.Duration, 0.5 * Second);
    auto& fader = dynamic_cast<tglemifader&>(*e.Find(200));
    EXPECT_EQ(fader.Color, (tglcolor{0.9f, 0.6f, 0.3f, 1}));
    // Size 3R: with every draw 0 the points start at -0.125 of the size.
    EXPECT_FLOAT_EQ(dynamic_cast<tglobj&>(*fader.Find(1)).X, -0.125f * 0.6f);
}

TEST_F(Effects, ExplodingCometThrowsEightFragmentsBeforeItsOwnExplosion)
{
    ScriptedRandom random;
    tglobj host(0, 0, 0, 0);
    auto* comet = Launch(host, new tglExpComet(5, 0, 1, 0, 0.2f, &host), 0, 2);
    comet->StartMove(0, 3, 4, 0, 0, 0, 2 * Second);
    comet->Dying = true;
    // The eight (a, b) pairs; then the explosion's draws.
    const int angles[8][2] = {{0, 0}, {90, 0}, {0, 90}, {270, 0}, {0, 270}, {180, 0}, {45, 45}, {123, 321}};
    for (const auto& ab : angles)
        random.Then({static_cast<std::uint32_t>(ab[0]), static_cast<std::uint32_t>(ab[1])});
    random.Repeat(0, ExplosionDraws);
    Frame(host, 0);
    EXPECT_EQ(random.Left(), 0u);
    ASSERT_GE(random.ranges.size(), 16u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(random.ranges[i], 360u) << "draw " << i;
    EXPECT_EQ(random.ranges.size(), 16u + ExplosionDraws);

    const auto fragments = ChildrenOf<tglComet>(host);
    ASSERT_EQ(fragments.size(), 8u);
    EXPECT_EQ(ChildrenOf<tglExplosion>(host).size(), 1u);
    // Each is added at the head: the last thrown comes first.
    for (int i = 0; i < 8; ++i) {
        const tglComet& f = *fragments[7 - i];
        SCOPED_TRACE(i);
        EXPECT_EQ(dynamic_cast<const tglExpComet*>(&f), nullptr);
        EXPECT_EQ(f.Id, 4000 + i);
        EXPECT_EQ(f.Host, &host);
        EXPECT_FLOAT_EQ(f.CometRadius, 0.1f);
        EXPECT_EQ(f.Color, (tglcolor{0.9f, 0.6f, 0.3f, 1}));
        EXPECT_EQ(FindSafe(const_cast<tglComet*>(&f), 1)->Color, f.Color);
        EXPECT_FLOAT_EQ(f.AngleX, static_cast<GLfloat>(angles[i][0]));
        EXPECT_FLOAT_EQ(f.AngleY, static_cast<GLfloat>(angles[i][1] + 180));
        EXPECT_DOUBLE_EQ(f.Duration, 1 * Second);
        const auto v = FragmentVelocity(5, angles[i][0], angles[i][1]);
        for (int k = 0; k < 3; ++k)
            EXPECT_FLOAT_EQ(f.Delta[k], v[k]);
        EXPECT_NEAR(std::hypot(f.Delta[0], f.Delta[1], f.Delta[2]), 5, 1e-5);
        EXPECT_EQ((std::array<GLfloat, 3>{f.X, f.Y, f.Z}), (std::array<GLfloat, 3>{0, 1, 0}));
    }
}

TEST_F(Effects, FragmentVelocitiesAreTheTranslationOfTheTurnedMatrix)
{
    struct Case {
        int a, b;
        std::array<GLfloat, 3> v;
    };
    // Speed 2: the three axis cases, then the general formula.
    const Case cases[] = {
        {0, 0, {0, 0, 2}},
        {90, 0, {0, -2, 0}},
        {0, 90, {2, 0, 0}},
        {180, 180, {0, 0, 2}},
        {30, 60, {2 * std::sqrt(3.0f) / 2, -2 * 0.5f * 0.5f, 2 * std::sqrt(3.0f) / 2 * 0.5f}},
    };
    for (const auto& c : cases) {
        const auto v = FragmentVelocity(2, c.a, c.b);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(v[k], c.v[k], 1e-5) << c.a << "," << c.b << " axis " << k;
    }
    // Against GL's own matrix for a spread of angles.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    for (int a = 0; a < 360; a += 23)
        for (int b = 0; b < 360; b += 31) {
            glLoadIdentity();
            glRotatef(static_cast<GLfloat>(a), 1, 0, 0);
            glRotatef(static_cast<GLfloat>(b), 0, 1, 0);
            glTranslatef(0, 0, 3);
            GLfloat m[16];
            glGetFloatv(GL_MODELVIEW_MATRIX, m);
            const auto v = FragmentVelocity(3, a, b);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(v[k], m[12 + k], 1e-5) << a << "," << b << " axis " << k;
        }
    glPopMatrix();
}

TEST_F(Effects, FragmentsFlyHalfTheFlightAtTheCometsSpeedThenExplode)
{
    ScriptedRandom random;
    tglobj host(0, 0, 0, 0);
    // Speed 5 for 2 s: the fragments fly at 5 for 1 s, then burst in turn.
    auto* comet = Launch(host, new tglExpComet(5, 0, 0, 0, 0.2f, &host), 0, 2);
    comet->StartMove(3, 4, 0, 0, 0, 0, 2 * Second);
    // Every flame emits in every frame; all draws 0 send every fragment along +z.
    random.Repeat(0, 100000);
    for (double t : {0.0, 0.5, 1.0, 1.5, 2.01})
        Frame(host, t);
    ASSERT_TRUE(comet->Dying);
    const GLfloat bx = comet->X, by = comet->Y;
    EXPECT_NEAR(bx, 3 * 2.01, 1e-3);
    EXPECT_NEAR(by, 4 * 2.01, 1e-3);
    Frame(host, 2.02);
    const auto fragments = ChildrenOf<tglComet>(host);
    ASSERT_EQ(fragments.size(), 8u);
    for (double t : {2.5, 3.0, 3.03})
        Frame(host, t);
    for (tglComet* c : fragments) {
        ASSERT_TRUE(c->Dying);
        // A velocity mover flies until the frame that ends it: 1.01 s here.
        EXPECT_NEAR(c->X, bx, 1e-3);
        EXPECT_NEAR(c->Y, by, 1e-3);
        EXPECT_NEAR(c->Z, 5 * 1.01, 1e-3);
    }
    Frame(host, 3.04);
    // One explosion per fragment; no fragment splits again, and the comet's own explosion has
    // ended and gone.
    EXPECT_TRUE(ChildrenOf<tglComet>(host).empty());
    const auto explosions = ChildrenOf<tglExplosion>(host);
    EXPECT_EQ(explosions.size(), 8u);
    for (tglExplosion* e : explosions)
        EXPECT_NEAR(e->Z, 5 * 1.01, 1e-3);
}

TEST_F(Effects, FreeingTheHostFreesItsCometsWithoutExplosions)
{
    ScriptedRandom random;
    auto host = std::make_unique<tglobj>(0, 0, 0, 0);
    Launch(*host, new tglExpComet(5, 0, 0, 0, 0.2f, host.get()), 1, 10);
    Launch(*host, new tglComet(6, 0, 0, 0, 0.2f, host.get()), 1, 10);
    host.reset();
    // No draw happened: neither an explosion nor a fragment was made.
    EXPECT_TRUE(random.ranges.empty());
}

TEST_F(Effects, SelfHostedCometAddsNothingWhenFreed)
{
    ScriptedRandom random;
    auto comet = std::make_unique<tglExpComet>(5, 0, 0, 0, 0.2f, nullptr);
    comet->StartMove(1, 0, 0, 0, 0, 0, Second);
    comet.reset();
    EXPECT_TRUE(random.ranges.empty());
}

TEST_F(Effects, AFailedExplosionInADestructorReachesTheFrameInstead)
{
    ScriptedRandom random;
    RefusingHost host;
    tglobj root(0, 0, 0, 0);
    auto* comet = new tglComet(5, 0, 0, 0, 0.2f, &host);
    comet->Dying = true;
    root.AddOwned(comet);
    random.Repeat(0, ExplosionDraws);
    // The refused explosion is freed, the comet and its flame go, and the fault comes out of the
    // frame rather than out of the destructor.
    EXPECT_THROW(Frame(root, 0), SceneError);
    EXPECT_EQ(root.ChildCount, 0);
    EXPECT_FALSE(HasPendingError());
}

TEST_F(Effects, CometLeavesItsSpecularColourOnlyWithoutTheSpecularReset)
{
    for (bool reset : {false, true}) {
        ResetSpecular = reset;
        tglComet comet(5, 0, 0, 0, 0.2f, nullptr);
        comet.SetColor(0.3f, 0.6f, 0.9f, 1);
        Frame(comet, 0);
        EXPECT_EQ(MaterialOf(GL_SPECULAR), reset ? Black : comet.Color) << reset;
        EXPECT_EQ(MaterialOf(GL_EMISSION), Black);
    }
    ResetSpecular = false;
}

TEST_F(Effects, SelfHostedCometClearedWhileAliveKeepsItsBurst)
{
    ScriptedRandom random;
    tglExpComet comet(5, 0, 0, 0, 0.2f, nullptr);
    comet.SetColor(1, 1, 1, 1);
    comet.StartMove(1, 0, 0, 0, 0, 0, Second);
    random.Repeat(0, 16 + ExplosionDraws);
    comet.Clear();
    EXPECT_EQ(random.Left(), 0u);
    // The flame is gone with the old children; the fragments and the explosion are the new ones.
    EXPECT_EQ(ChildrenOf<tglFlame>(comet).size(), 0u);
    EXPECT_EQ(ChildrenOf<tglComet>(comet).size(), 8u);
    EXPECT_EQ(ChildrenOf<tglExplosion>(comet).size(), 1u);
    Frame(comet, 0.01);
}
