/*
 * Renders a Probe whose Material is a tglenhcol or a tglTexture and compares the GL material state
 * seen at three moments: in the material's child, in the user's own draw and after Render. The
 * parameterised test runs every entry of Cases for both kinds with ResetSpecular on and off, and
 * works out the expected colours from the mode bits and the colours given. GL state outlives a
 * draw, so each case first loads known values. The MaterialObject tests cover the mode bits, the
 * pose and a material that refers to itself.
 */
#include "scene_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// These colours all differ, so a failed comparison shows which source a property came from.
constexpr tglcolor UserColor{0.3f, 0.35f, 0.4f, 1};
constexpr tglcolor Ambient{0.1f, 0.2f, 0.3f, 1};
constexpr tglcolor Diffuse{0.6f, 0.5f, 0.4f, 1};
constexpr tglcolor Specular{0.7f, 0.7f, 0.75f, 1};
constexpr tglcolor Emission{0.25f, 0.5f, 0.125f, 1};
// What GL holds before the draw, so that an untouched property shows.
constexpr tglcolor SpecularBefore{0.5f, 0.25f, 0.5f, 1};
constexpr tglcolor EmissionBefore{0.125f, 0.25f, 0.375f, 1};
constexpr GLfloat ShininessBefore = 7;
constexpr GLfloat OwnShininess = 42;

GLfloat ShininessNow()
{
    // The start value -1 lies outside the 0 to 128 that GL accepts for shininess, so a query that
    // wrote nothing cannot pass for a real value.
    GLfloat s = -1;
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &s);
    return s;
}

// A snapshot of the state at one moment. It has to be taken inside onDraw, because Render changes
// the state again before it returns.
struct Seen {
    tglcolor ambient, diffuse, specular, emission;
    GLfloat shininess;
    bool textured;
};

Seen SeeNow()
{
    return {MaterialOf(GL_AMBIENT), MaterialOf(GL_DIFFUSE), MaterialOf(GL_SPECULAR), MaterialOf(GL_EMISSION),
            ShininessNow(), glIsEnabled(GL_TEXTURE_2D) == GL_TRUE};
}

enum class Kind { Enhcol, Texture };

struct Case {
    const char* name;
    std::vector<std::uint8_t> masks;  // the SetMaterialColor calls, in order
};

// "fresh" makes no call, so HasColor stays false and the user's own colour is expected. "specular
// only" ends with mode 7, since the ambient and diffuse bits are on from the start, and so both of
// those draw with the zero colour.
const Case Cases[] = {
    {"fresh", {}},
    {"specular only", {cmSpecular}},
    {"diffuse only", {cmDiffuse}},
    {"emission only", {cmEmission}},
    {"ambient diffuse specular", {cmAmbient, cmDiffuse, cmSpecular}},
    {"all four", {cmAmbient, cmDiffuse, cmSpecular, cmEmission}},
};

// Takes a single bit. A combination such as cmAmbient | cmDiffuse would fall through to Emission.
const tglcolor& ColorOf(std::uint8_t mask)
{
    switch (mask) {
    case cmAmbient:
        return Ambient;
    case cmDiffuse:
        return Diffuse;
    case cmSpecular:
        return Specular;
    default:
        return Emission;
    }
}

const std::uint8_t Pixel[4] = {255, 255, 255, 255};

std::unique_ptr<tglenhcol> MakeMaterial(Kind kind)
{
    // One texel is enough, since the tests look at the GL_TEXTURE_2D switch and not at what is
    // sampled.
    if (kind == Kind::Texture)
        return std::make_unique<tglTexture>(5, 1, 1, Pixel);
    return std::make_unique<tglenhcol>(5, 0, 0, 0);
}

class MaterialState : public SceneGL, public ::testing::WithParamInterface<std::tuple<Kind, bool>> {
protected:
    void TearDown() override
    {
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        SceneGL::TearDown();
    }
};

}  // namespace

// A user object with its own colour (ambient and diffuse) draws with a material whose colours are
// set by the case: what the user's geometry, the material's child and GL afterwards see.
TEST_P(MaterialState, ColoursReachTheUserAsTheModeAndTheSwitchSay)
{
    const auto [kind, resetSpecular] = GetParam();
    ResetSpecular = resetSpecular;
    for (const Case& c : Cases) {
        SCOPED_TRACE(std::string(c.name) + (kind == Kind::Texture ? " texture" : " enhcol") +
                     (resetSpecular ? " ResetSpecular" : ""));
        const auto material = MakeMaterial(kind);
        for (std::uint8_t mask : c.masks) {
            const tglcolor& col = ColorOf(mask);
            material->SetMaterialColor(mask, col[0], col[1], col[2], col[3]);
        }
        material->MaterialShininess = OwnShininess;
        const std::uint8_t mode = material->ColorMode;
        auto* child = new Probe(1);
        Seen inChild{};
        child->onDraw = [&] { inChild = SeeNow(); };
        material->AddOwned(child);

        // Declared after material and so destroyed before it, which keeps the raw Material pointer
        // valid for the whole life of user.
        Probe user(2);
        user.SetColorRec(UserColor);
        user.Material = material.get();
        Seen inDraw{};
        user.onDraw = [&] { inDraw = SeeNow(); };
        // Reloaded for each case, or what the previous case left behind would be taken for a
        // property this draw did not touch.
        glMaterialfv(GL_FRONT, GL_SPECULAR, SpecularBefore.data());
        glMaterialfv(GL_FRONT, GL_EMISSION, EmissionBefore.data());
        glMaterialf(GL_FRONT, GL_SHININESS, ShininessBefore);
        user.Render();
        const Seen after = SeeNow();

        const bool colours = material->HasColor;
        std::uint8_t given = 0;
        for (std::uint8_t mask : c.masks)
            given |= mask;
        // A bit of the mode whose colour was never given draws with the zero colour.
        const auto property = [&](std::uint8_t bit) {
            return mode & bit ? (given & bit ? ColorOf(bit) : tglcolor{0, 0, 0, 0}) : Black;
        };
        const bool givesSpecular = mode & cmSpecular;
        // Without the specular bit only an enhcol under ResetSpecular leaves GL_SPECULAR alone
        // (the user's own colour step leaves it too).
        const tglcolor noSpecular = resetSpecular && kind == Kind::Enhcol ? SpecularBefore : Black;
        // For a fresh material of either kind: the loaded specular survives under ResetSpecular
        // and turns black without it.
        const tglcolor userNoSpecular = resetSpecular ? SpecularBefore : Black;
        // For "diffuse only" under ResetSpecular this gives SpecularBefore with an enhcol and
        // Black with a texture. For "specular only" it gives Specular, which the step below turns
        // to Black under ResetSpecular.
        tglcolor specularInDraw = colours ? (givesSpecular ? Specular : noSpecular) : userNoSpecular;
        // The material's own EndRender takes its specular back under ResetSpecular.
        if (colours && givesSpecular && resetSpecular)
            specularInDraw = Black;
        EXPECT_EQ(inDraw.ambient, colours ? property(cmAmbient) : UserColor);
        EXPECT_EQ(inDraw.diffuse, colours ? property(cmDiffuse) : UserColor);
        EXPECT_EQ(inDraw.specular, specularInDraw);
        // Shininess goes with the specular bit: with it the material's 42 is in GL, without it the
        // 7 loaded before the draw stays.
        EXPECT_EQ(inDraw.shininess, colours && givesSpecular ? OwnShininess : ShininessBefore);
        // Emission reaches the material's children only.
        EXPECT_EQ(inChild.emission, mode & cmEmission ? Emission : EmissionBefore);
        // The emission is blackened after the children, not restored, so the value loaded before
        // the draw is lost once the mode has the emission bit.
        EXPECT_EQ(inDraw.emission, mode & cmEmission ? Black : EmissionBefore);
        EXPECT_EQ(inDraw.textured, kind == Kind::Texture);

        // The user's EndRender (through Unapply) has nothing left to take back.
        EXPECT_EQ(after.specular, specularInDraw);
        EXPECT_FALSE(after.textured);
        EXPECT_EQ(child->draws, 1);
        EXPECT_EQ(user.draws, 1);

        // Unapply on its own.
        glMaterialfv(GL_FRONT, GL_SPECULAR, SpecularBefore.data());
        // Texturing is switched on by hand so that a change by Unapply shows: a texture turns it
        // off, an enhcol leaves it on.
        glEnable(GL_TEXTURE_2D);
        material->Unapply();
        const Seen unapplied = SeeNow();
        const bool enhcolTakesSpecular = kind == Kind::Enhcol && resetSpecular && givesSpecular;
        EXPECT_EQ(unapplied.specular, enhcolTakesSpecular ? Black : SpecularBefore);
        EXPECT_EQ(unapplied.textured, kind == Kind::Enhcol);
        // An enhcol has left texturing on, and the next case expects it off in the user's draw.
        glDisable(GL_TEXTURE_2D);
    }
}

INSTANTIATE_TEST_SUITE_P(, MaterialState,
                         ::testing::Combine(::testing::Values(Kind::Enhcol, Kind::Texture), ::testing::Bool()),
                         [](const auto& info) {
                             // GoogleTest needs a unique name of letters, digits and underscores
                             // for each of the four combinations, for example TextureKeepSpecular.
                             return std::string(std::get<0>(info.param) == Kind::Texture ? "Texture" : "Enhcol") +
                                    (std::get<1>(info.param) ? "ResetSpecular" : "KeepSpecular");
                         });

using MaterialObject = SceneGL;

// Bits are added and never cleared: the mode starts at 3, specular makes it 7, a call with no
// faces keeps 7, emission makes it 15, and setting ambient and diffuse again changes nothing.
TEST_F(MaterialObject, SetMaterialColorAddsItsBitsToTheMode)
{
    struct Step {
        std::uint8_t faces;
        std::uint8_t mode;
    };
    // Ambient and diffuse are on from the start, with zero colours until they are set.
    const Step steps[] = {{cmSpecular, 7}, {0, 7}, {cmEmission, 15}, {cmAmbient | cmDiffuse, 15}};
    tglenhcol m(1, 0, 0, 0);
    // The mode bits cannot tell a fresh material from a coloured one, as two of them are on
    // already; HasColor can.
    EXPECT_FALSE(m.HasColor);
    EXPECT_EQ(m.ColorMode, cmAmbient | cmDiffuse);
    EXPECT_EQ(m.AmbientColor, (tglcolor{0, 0, 0, 0}));
    for (const Step& s : steps) {
        m.SetMaterialColor(s.faces, 0.5f, 0.25f, 0.125f, 1);
        EXPECT_TRUE(m.HasColor);
        EXPECT_EQ(m.ColorMode, s.mode) << int(s.faces);
    }
    EXPECT_EQ(m.SpecularColor, (tglcolor{0.5f, 0.25f, 0.125f, 1}));
    EXPECT_EQ(m.EmissionColor, (tglcolor{0.5f, 0.25f, 0.125f, 1}));
    EXPECT_EQ(m.MaterialShininess, 0);
}

TEST_F(MaterialObject, AppliedWithItsPoseAndNotItsOwnMaterial)
{
    tglenhcol other(2, 0, 0, 0);
    other.SetMaterialColor(cmAmbient, 1, 0, 0, 1);
    tglenhcol m(1, 0, 0, 0);
    m.SetMaterialColor(cmAmbient, 0, 1, 0, 1);
    // A chain of two materials: if applying m also applied other last, the user would see red
    // instead of green.
    m.Material = &other;
    m.SetPosition(1, 2, 3);

    Probe user(3);
    user.SetColorRec(UserColor);
    user.Material = &m;
    GLfloat matrix[16] = {};
    tglcolor ambient{};
    user.onDraw = [&] {
        // GL stores matrices by column, so element 12 is the x translation. It would read 1 if the
        // pose of m were still on the stack.
        glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
        ambient = MaterialOf(GL_AMBIENT);
    };
    user.Render();
    // The material's translation is popped again before the user's geometry.
    EXPECT_EQ(matrix[12], 0);
    EXPECT_EQ(ambient, (tglcolor{0, 1, 0, 1}));
}

TEST_F(MaterialObject, ThatIsItsOwnMaterialAppliesOnce)
{
    tglenhcol m(1, 0, 0, 0);
    m.SetMaterialColor(cmAmbient | cmDiffuse, 0.2f, 0.4f, 0.6f, 1);
    // A cycle of one: if applying a material followed its own Material, this would never end.
    m.Material = &m;
    m.OwnColorOnly = true;
    auto* child = new Probe(1);
    m.AddOwned(child);

    m.Render();
    EXPECT_EQ(child->draws, 2);  // its own pass, and the one pass of its Apply inside it

    Probe user(2);
    user.SetColorRec(UserColor);
    user.Material = &m;
    user.Render();
    // The user's draw adds a single pass, from 2 to 3, so Apply did not go on to the material of
    // m.
    EXPECT_EQ(child->draws, 3);
    EXPECT_EQ(user.draws, 1);
    GLint depth = -1;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    // Depth 1 is the bottom of the matrix stack, so every push on these nested paths was popped.
    EXPECT_EQ(depth, 1);
}
