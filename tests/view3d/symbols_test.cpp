/*
 * Checks the digits shown on chips, first the choice of a digit from a colour, then the drawn
 * result. The second part builds a small scene, redraws it, projects a chip's position to window
 * pixels and counts the nearly black ones around it. That count alone tells whether a digit is
 * there, so the fixture switches off stars, comets and textures.
 */
#include "fake_host.h"

#include <lines_look.h>
#include <scripted_random.h>
#include <symbols.h>

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

namespace {

TEST(Symbols, TheDigitOfTheNearestPaletteColour)
{
    // Entry 0 is skipped, so that the answer, counted from 1, equals the index in LinesColors.
    const std::uint32_t* lines = LinesColors.data() + 1;
    for (int k = 1; k <= 7; ++k) {
        const std::uint32_t p = LinesColors[static_cast<std::size_t>(k)];
        EXPECT_EQ(NearestDigit({RedOf(p), GreenOf(p), BlueOf(p), 1}, lines, 7), k);
        // A little off, as a recolourer leaves it on its way.
        EXPECT_EQ(NearestDigit({RedOf(p) * 0.95f, GreenOf(p) * 0.95f, BlueOf(p) * 0.95f, 1}, lines, 7), k);
    }
    const std::uint32_t players[] = {PlatformColour(0xDD4444), PlatformColour(0x4444DD)};
    EXPECT_EQ(NearestDigit({0.8f, 0.3f, 0.3f, 1}, players, 2), 1);
    EXPECT_EQ(NearestDigit({0.3f, 0.3f, 0.8f, 1}, players, 2), 2);
}

// Dark pixels over the top of the chip on (c, r) of a board seen from straight above.
class SymbolsOnTheBoard : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.stars = false;
        host.view.CometsOn = false;
        host.view.TexturesOn = false;
        host.SetField(3, 3, {{1, 1, 1}, {3, 3, 2}});
        host.Redraw();
    }
    int DarkOn(int c, int r)
    {
        host.Redraw();
        const tglobj& root = *host.view.SceneRoot;
        // Column-major, with the root's shift and no turn: the projected point is right only while
        // the root is unturned. Projection and viewport are read after the Redraw, so they belong
        // to the frame whose pixels are counted.
        GLdouble model[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, root.X, root.Y, root.Z, 1};
        GLdouble projection[16];
        GLint viewport[4];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        GLdouble wx = 0, wy = 0, wz = 0;
        gluProject(CellX(c, 3), CellY(r, 3), 0.8, model, projection, viewport, &wx, &wy, &wz);
        // Inside the disc of the chip (radius 0.4, some 45 pixels here).
        constexpr int Half = 20;
        std::vector<GLubyte> pixels(4 * (2 * Half) * (2 * Half));
        glReadPixels(static_cast<GLint>(wx) - Half, static_cast<GLint>(wy) - Half, 2 * Half, 2 * Half, GL_RGBA,
                     GL_UNSIGNED_BYTE, pixels.data());
        int dark = 0;
        // All three channels must be below 20, so a strongly red or blue chip does not count as
        // dark.
        for (std::size_t i = 0; i < pixels.size(); i += 4)
            if (pixels[i] < 20 && pixels[i + 1] < 20 && pixels[i + 2] < 20)
                ++dark;
        return dark;
    }

    ScriptedRandom random;
    FakeHost host;
};

TEST_F(SymbolsOnTheBoard, EachChipCarriesItsPlayersNumberOnlyWithTheBoxChecked)
{
    EXPECT_EQ(DarkOn(1, 1), 0);
    EXPECT_EQ(DarkOn(3, 3), 0);
    host.view.Symbols.On = true;
    const int one = DarkOn(1, 1), two = DarkOn(3, 3);
    EXPECT_GT(one, 3);
    EXPECT_GT(two, one) << "a 2 has more strokes than a 1";
    EXPECT_EQ(DarkOn(2, 2), 0) << "no chip, no number";
}

} // namespace
