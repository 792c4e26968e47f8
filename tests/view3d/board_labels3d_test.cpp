#include "fake_host.h"

#include <board_labels3d.h>
#include <scripted_random.h>

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

struct TShot {
    int W = 0, H = 0;
    std::vector<GLubyte> Pixels;
    const GLubyte* At(int x, int y) const { return &Pixels[static_cast<std::size_t>(4 * (y * W + x))]; }
    bool operator==(const TShot&) const = default;
};

// A label's strokes: light grey on the black around the board.
bool Light(const GLubyte* p) { return p[0] > 100 && p[1] > 100 && p[2] > 100; }

// The board seen from straight above, the scene built and drawn at one moment of the clock.
class BoardLabels3D : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.stars = false;
        host.view.CometsOn = false;
        host.view.TexturesOn = false;
    }
    TShot Draw(int w, int h, bool on)
    {
        host.view.Coordinates = on;
        host.clock = Start;
        host.SetField(w, h, {{1, 1, 1}, {w, h, 2}});
        host.clock = Start;
        host.view.Prepare();
        host.clock = Start;
        host.Redraw();
        TShot shot{host.width, host.height, {}};
        shot.Pixels.resize(static_cast<std::size_t>(4 * shot.W * shot.H));
        glReadPixels(0, 0, shot.W, shot.H, GL_RGBA, GL_UNSIGNED_BYTE, shot.Pixels.data());
        return shot;
    }
    // Where a point of the board's plane (z on the cubes' tops) shows, in window pixels from the bottom left.
    std::array<double, 2> Project(double x, double y)
    {
        const tglobj& root = *host.view.SceneRoot;
        GLdouble model[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, root.X, root.Y, root.Z, 1};
        GLdouble projection[16];
        GLint viewport[4];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        GLdouble wx = 0, wy = 0, wz = 0;
        gluProject(x, y, 0.45, model, projection, viewport, &wx, &wy, &wz);
        return {wx, wy};
    }
    struct TBox {
        int X0, Y0, X1, Y1;
        bool Contains(int x, int y) const { return x >= X0 && x <= X1 && y >= Y0 && y <= Y1; }
    };
    // The rectangle of half sides hx, hy around a point of the board's plane, in pixels.
    TBox Around(double x, double y, double hx, double hy)
    {
        const std::array<double, 2> a = Project(x - hx, y - hy), b = Project(x + hx, y + hy);
        return {static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(b[0]), static_cast<int>(b[1])};
    }
    static int LightIn(const TShot& shot, const TBox& box)
    {
        int n = 0;
        for (int y = std::max(box.Y0, 0); y <= std::min(box.Y1, shot.H - 1); ++y)
            for (int x = std::max(box.X0, 0); x <= std::min(box.X1, shot.W - 1); ++x)
                n += Light(shot.At(x, y));
        return n;
    }

    static constexpr double Start = 46000.5;
    ScriptedRandom random;
    FakeHost host;
};

TEST_F(BoardLabels3D, LettersUnderRowOneNumbersLeftOfColumnOneOnlyWhenOnTheRestUnchanged)
{
    struct Field {
        int W, H;
    };
    for (const Field f : {Field{5, 5}, Field{11, 9}, Field{3, 3}, Field{11, 2}, Field{2, 9}}) {
        SCOPED_TRACE(testing::Message() << f.W << "x" << f.H);
        const TShot off = Draw(f.W, f.H, false);
        EXPECT_EQ(FindSafe(host.view.BoardRoot, BoardLabelsId), nullptr);
        const TShot on = Draw(f.W, f.H, true);
        ASSERT_NE(FindSafe(host.view.BoardRoot, BoardLabelsId), nullptr);
        // One label a column below the bottom row (row 1), one a row left of the first column, a little off the
        // cubes' edge; a glyph is 0.5 of its size wide and 0.7 high, its size smaller on a small field.
        const double k = std::clamp(0.06 * std::max(f.W, f.H), 0.15, 0.4);
        std::vector<TBox> boxes;
        const double below = CellY(1, f.H) - 0.45 - 0.08 - 0.35 * k, left = CellX(1, f.W) - 0.45 - 0.08 - 0.25 * k;
        for (int c = 1; c <= f.W; ++c)
            boxes.push_back(Around(CellX(c, f.W), below, 0.3 * k + 0.03, 0.35 * k + 0.03));
        for (int r = 1; r <= f.H; ++r)
            boxes.push_back(Around(left, CellY(r, f.H), 0.25 * k + 0.03, 0.4 * k + 0.03));
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            EXPECT_GT(LightIn(on, boxes[k]), 3) << "label " << k;
            EXPECT_EQ(LightIn(off, boxes[k]), 0) << "label " << k;
            // Inside the panel.
            EXPECT_GE(boxes[k].X0, 0);
            EXPECT_GE(boxes[k].Y0, 0);
        }
        // Every pixel outside the labels is what the board shows without them.
        int changed = 0, outside = 0;
        for (int y = 0; y < on.H; ++y)
            for (int x = 0; x < on.W; ++x) {
                if (std::equal(on.At(x, y), on.At(x, y) + 4, off.At(x, y)))
                    continue;
                ++changed;
                outside += std::none_of(boxes.begin(), boxes.end(), [&](const TBox& b) { return b.Contains(x, y); });
            }
        EXPECT_GT(changed, 0);
        EXPECT_EQ(outside, 0);
        // Off again, the picture of before.
        EXPECT_EQ(Draw(f.W, f.H, false), off);
    }
}

} // namespace
