/*
 * Builds each material under scripted random draws and checks its pixels, the copy held by OpenGL
 * and its lighting colours. A table pairs every textured material with a script that makes all its
 * pixels equal, so one expected pixel describes the whole image. The material without an image
 * shares only the colour check.
 */
#include "materials.h"
#include "scene_fixture.h"
#include "scripted_random.h"

#include <functional>
#include <memory>
#include <string>

namespace {

struct Look {
    tglcolor ambient, diffuse, specular;
    GLfloat shininess;
};

struct TextureCase {
    const char* name;
    // Queues exactly as many draws as the constructor takes; a surplus shows up as a nonzero
    // Left().
    std::function<void(ScriptedRandom&)> script;
    std::function<std::unique_ptr<tglTexture>()> make;
    std::array<std::uint8_t, 4> pixel;  // every pixel under the script
    Look look;
};

constexpr int Pixels = 64 * 64;

// Marble takes seven draws per pixel because a 3 passes the speck test and brings three more, and
// silver's speck is 70 + 3 = 73. Granite's 3 picks a colour in one draw. For plasma, 20 means no
// change, so every pixel keeps the corner, 0.9 giving 229 and 0.8 giving 204. Its 4092 draws are
// four channels for the 32 * 32 - 1 pixels of one quadrant, the rest being mirrored.
const TextureCase TextureCases[] = {
    {"FunnyMarble", [](ScriptedRandom& r) { r.Repeat(3, 7 * Pixels); },
     [] { return std::make_unique<tglFunnyMarble>(4); }, {3, 3, 3, 255},
     {{1.0f, 1.0f, 1.0f, 1.0f}, {0.7f, 0.75f, 0.7f, 1.0f}, {0.1f, 0.1f, 0.15f, 1.0f}, 10}},
    {"RustySilver", [](ScriptedRandom& r) { r.Repeat(3, 4 * Pixels); },
     [] { return std::make_unique<tglRustySilver>(4); }, {73, 73, 73, 255},
     {{0.33f, 0.3f, 0.3f, 0.7f}, {0.9f, 0.9f, 0.9f, 0.6f}, {0.5f, 0.5f, 0.55f, 0.6f}, 110}},
    {"Granite", [](ScriptedRandom& r) { r.Repeat(3, Pixels); }, [] { return std::make_unique<tglGranite>(4); },
     {130, 80, 60, 255}, {{1.0f, 1.0f, 1.0f, 1.0f}, {0.7f, 0.75f, 0.7f, 1.0f}, {0.1f, 0.1f, 0.15f, 1.0f}, 80}},
    {"Plasmatic", [](ScriptedRandom& r) { r.Repeat(20, 4092); },
     [] { return std::make_unique<tglPlasmatic>(4, 0.9f, 0.9f, 0.9f, 0.8f); }, {229, 229, 229, 204},
     {{0.9f, 0.9f, 0.9f, 0.8f}, {0.9f, 0.9f, 0.9f, 0.8f}, {0.9f, 0.9f, 0.9f, 0.8f}, 50}},
};

void ExpectLook(const tglenhcol& m, const Look& look)
{
    EXPECT_TRUE(m.HasColor);
    EXPECT_EQ(m.ColorMode, cmAmbient | cmDiffuse | cmSpecular);
    EXPECT_EQ(m.AmbientColor, look.ambient);
    EXPECT_EQ(m.DiffuseColor, look.diffuse);
    EXPECT_EQ(m.SpecularColor, look.specular);
    EXPECT_EQ(m.EmissionColor, (tglcolor{0, 0, 0, 0}));
    EXPECT_EQ(m.MaterialShininess, look.shininess);
    EXPECT_EQ(m.X, 0);
    EXPECT_EQ(m.Y, 0);
    EXPECT_EQ(m.Z, 0);
}

}  // namespace

using ProceduralMaterial = SceneGL;

// The image is painted before the texture base copies and uploads it, with every draw made
// during construction; the colours follow.
TEST_F(ProceduralMaterial, UploadsItsPaintedImageAndSetsItsColours)
{
    for (const TextureCase& c : TextureCases) {
        SCOPED_TRACE(c.name);
        // Must exist before make() runs, since the painting draws from it during construction.
        ScriptedRandom random;
        c.script(random);
        const auto texture = c.make();
        EXPECT_EQ(random.Left(), 0u);
        EXPECT_EQ(texture->Id, 4);
        ASSERT_EQ(texture->TexWidth, 64);
        ASSERT_EQ(texture->TexHeight, 64);
        ASSERT_EQ(texture->Pixels.size(), std::size_t(Pixels * 4));
        // Mismatches are counted so that a wrong image gives one failure instead of up to 16384.
        int off = 0;
        for (std::size_t i = 0; i < texture->Pixels.size(); ++i)
            off += texture->Pixels[i] != c.pixel[i % 4];
        EXPECT_EQ(off, 0);

        // glGetTexImage writes straight into this buffer, so the size assertions above have to
        // hold first.
        std::vector<std::uint8_t> uploaded(texture->Pixels.size());
        glBindTexture(GL_TEXTURE_2D, texture->TextureName());
        // Rows are read without padding, whatever pack alignment was set earlier.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, uploaded.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        EXPECT_EQ(uploaded, texture->Pixels);
        ExpectLook(*texture, c.look);
    }
}

TEST_F(ProceduralMaterial, EterniumIsColoursWithoutAnImage)
{
    ScriptedRandom random;  // any draw fails
    tglEternium eternium(6);
    EXPECT_TRUE(random.ranges.empty());
    EXPECT_EQ(eternium.Id, 6);
    // The cast starts from the base pointer and is resolved at run time; null shows that the
    // object has no texture part.
    EXPECT_EQ(dynamic_cast<tglTexture*>(static_cast<tglenhcol*>(&eternium)), nullptr);
    ExpectLook(eternium, {{0.1f, 0.1f, 0.1f, 1.0f}, {0.7f, 0.7f, 0.7f, 1.0f}, {0.7f, 0.7f, 0.75f, 1.0f}, 80});
}
