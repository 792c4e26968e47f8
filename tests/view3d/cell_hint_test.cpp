#include "fake_host.h"

#include <cell_hint.h>
#include <scene_ids.h>
#include <scripted_random.h>

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

struct HintCase {
    int Width, Height;
    bool Textures; // a drawn material (granite) instead of the plain one
    int FromCol, FromRow, ToCol, ToRow;
};

// A board seen from straight above, with and without a hint, each frame drawn at the same scene time.
class CellHintPicture : public ::testing::TestWithParam<HintCase> {
protected:
    void SetUp() override
    {
        const HintCase& k = GetParam();
        host.stars = false;
        host.view.CometsOn = false;
        host.view.TexturesOn = k.Textures;
        host.SetField(k.Width, k.Height, {{1, 1, 1}, {k.Width, k.Height, 2}});
        host.Redraw();
        ASSERT_NE(host.view.BoardRoot, nullptr);
        // The pointer bobs and pulses on a clock of its own, whose turns depend on the frames before: without
        // it two frames at one time are alike.
        host.view.SceneRoot->Remove(ArrowId);
    }

    std::vector<GLubyte> FrameAt(double time)
    {
        host.clock = time;
        host.Redraw();
        std::vector<GLubyte> pixels(4 * static_cast<std::size_t>(host.width * host.height));
        glReadPixels(0, 0, host.width, host.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // The window rectangle (x0, y0, x1, y1) that holds the cube of (c, r), a little grown.
    std::array<int, 4> CubeBox(int c, int r)
    {
        const tglobj& root = *host.view.SceneRoot;
        const tglobj& board = *host.view.BoardRoot;
        GLdouble model[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, root.X + board.X, root.Y + board.Y, root.Z + board.Z, 1};
        GLdouble projection[16];
        GLint viewport[4];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        const HintCase& k = GetParam();
        std::array<int, 4> box{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
        for (const double dx : {-0.5, 0.5})
            for (const double dy : {-0.5, 0.5})
                for (const double z : {-0.6, 0.6}) {
                    GLdouble wx = 0, wy = 0, wz = 0;
                    gluProject(CellX(c, k.Width) + dx, CellY(r, k.Height) + dy, z, model, projection, viewport, &wx,
                               &wy, &wz);
                    box = {std::min(box[0], static_cast<int>(wx) - 3), std::min(box[1], static_cast<int>(wy) - 3),
                           std::max(box[2], static_cast<int>(wx) + 3), std::max(box[3], static_cast<int>(wy) + 3)};
                }
        return box;
    }

    bool Inside(const std::array<int, 4>& box, int x, int y) { return x >= box[0] && x <= box[2] && y >= box[1] && y <= box[3]; }

    // The summed brightness over the middle of the cube of (c, r).
    long MiddleOf(const std::vector<GLubyte>& frame, int c, int r)
    {
        const std::array<int, 4> box = CubeBox(c, r);
        const int mx = (box[0] + box[2]) / 2, my = (box[1] + box[3]) / 2;
        long sum = 0;
        for (int y = my - 4; y <= my + 4; ++y)
            for (int x = mx - 4; x <= mx + 4; ++x)
                for (int ch = 0; ch < 3; ++ch)
                    sum += frame[4 * static_cast<std::size_t>(y * host.width + x) + static_cast<std::size_t>(ch)];
        return sum;
    }

    // The granite, then the lowest of every draw its picture makes.
    ScriptedRandom random{ScriptedRandom::Mode::Lowest, {1}};
    FakeHost host;
};

TEST_P(CellHintPicture, OnlyTheHintedCubesChangeAndTheyPulse)
{
    const HintCase& k = GetParam();
    const double t0 = host.clock + Seconds(1);
    const std::vector<GLubyte> before = FrameAt(t0);
    const std::vector<GLubyte> beforeLater = FrameAt(t0 + Seconds(0.5));
    // The pulse starts at its brightest at the time of the last frame.
    FrameAt(t0);
    ShowCellHint(host.view, k.FromCol, k.FromRow, k.ToCol, k.ToRow, 1.0f, 0.85f, 0.3f);
    ASSERT_TRUE(CellHintShown(host.view));
    EXPECT_TRUE(CellHinted(host.view, k.FromCol, k.FromRow));
    EXPECT_TRUE(CellHinted(host.view, k.ToCol, k.ToRow));
    const std::vector<GLubyte> hinted = FrameAt(t0);
    const std::array<int, 4> from = CubeBox(k.FromCol, k.FromRow), to = CubeBox(k.ToCol, k.ToRow);
    int changed = 0, lit = 0;
    for (int y = 0; y < host.height; ++y)
        for (int x = 0; x < host.width; ++x) {
            const std::size_t i = 4 * static_cast<std::size_t>(y * host.width + x);
            for (std::size_t ch = 0; ch < 3; ++ch)
                if (std::abs(hinted[i + ch] - before[i + ch]) > 1) {
                    if (Inside(from, x, y) || Inside(to, x, y))
                        ++lit;
                    else
                        ++changed;
                    break;
                }
        }
    EXPECT_EQ(changed, 0) << "every pixel outside the two hinted cubes as without the hint";
    EXPECT_GT(lit, 100) << "the hinted cubes glow";
    // The glow pulses: at the start of a period it is at its brightest, and it fades after.
    const std::vector<GLubyte> hintedLater = FrameAt(t0 + Seconds(0.5));
    for (const auto& [c, r] : {std::pair{k.FromCol, k.FromRow}, std::pair{k.ToCol, k.ToRow}}) {
        EXPECT_GT(MiddleOf(hinted, c, r), MiddleOf(before, c, r) + 500) << c << "," << r;
        EXPECT_LT(MiddleOf(hintedLater, c, r), MiddleOf(hinted, c, r) - 200) << c << "," << r;
        EXPECT_GT(MiddleOf(hintedLater, c, r), MiddleOf(beforeLater, c, r)) << c << "," << r;
    }
    DropCellHint(host.view);
    EXPECT_FALSE(CellHintShown(host.view));
    EXPECT_EQ(FrameAt(t0), before) << "the dropped hint leaves the board as it was";
}

INSTANTIATE_TEST_SUITE_P(Boards, CellHintPicture,
                         ::testing::Values(HintCase{7, 7, false, 2, 3, 4, 4}, HintCase{11, 9, true, 5, 5, 6, 6},
                                           HintCase{5, 5, false, 1, 2, 3, 2}));

} // namespace
