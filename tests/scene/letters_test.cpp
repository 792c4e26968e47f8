#include "scene_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int Size = EglContext::DefaultSize;
constexpr const char* Word[] = {"k", "u", "v", "e"};

std::unique_ptr<tglNURBSCurve> ReadLetter(const std::string& letter)
{
    const std::string name = std::string(KUVEK_DATA_DIR) + "/" + letter + ".sfc";
    EXPECT_EQ(std::filesystem::file_size(name), 360u) << name;
    std::ifstream in(name, std::ios::binary);
    return std::make_unique<tglNURBSCurve>(1, 0, 0, 0, 10, 3, in, name);
}

// Lit pixels (red channel above the ambient level), row 0 at the top.
struct Picture {
    std::vector<bool> lit = std::vector<bool>(Size * Size);
    int left = Size, right = -1, top = Size, bottom = -1;

    bool At(int x, int y) const { return lit[y * Size + x]; }
    int Count() const { return static_cast<int>(std::count(lit.begin(), lit.end(), true)); }
    // The share of lit pixels in cell (col, row) of a 3 x 3 grid over the lit bounding box.
    double Cell(int col, int row) const
    {
        const int x0 = left + (right + 1 - left) * col / 3, x1 = left + (right + 1 - left) * (col + 1) / 3;
        const int y0 = top + (bottom + 1 - top) * row / 3, y1 = top + (bottom + 1 - top) * (row + 1) / 3;
        int on = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                on += At(x, y);
        return double(on) / std::max(1, (x1 - x0) * (y1 - y0));
    }
};

// The logo's pose and light: turned 180 degrees about y, back faces culled, depth-tested, the
// default light 0, normals from the evaluator; the letter 7 units in front of a 30 degree view.
Picture RenderInLogoPose(tglNURBSCurve& letter)
{
    glViewport(0, 0, Size, Size);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(30, 1, 1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    SetupNurbs();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    letter.SetPosition(0, 0, -7);
    letter.SetRotation(0, 180, 0);
    letter.Render();
    std::vector<unsigned char> pixels(Size * Size * 4);
    glReadPixels(0, 0, Size, Size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (GLenum cap : {GL_DEPTH_TEST, GL_CULL_FACE, GL_LIGHTING, GL_LIGHT0, GL_NORMALIZE, GL_AUTO_NORMAL})
        glDisable(cap);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);

    Picture picture;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            if (pixels[((Size - 1 - y) * Size + x) * 4] <= 40)
                continue;
            picture.lit[y * Size + x] = true;
            picture.left = std::min(picture.left, x);
            picture.right = std::max(picture.right, x);
            picture.top = std::min(picture.top, y);
            picture.bottom = std::max(picture.bottom, y);
        }
    return picture;
}

std::string Grid(const Picture& p)
{
    std::string s;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col)
            s += std::to_string(int(100 * p.Cell(col, row))) + "% ";
        s += "/ ";
    }
    return s;
}

using Letters = SceneGL;

// Where each letter has strokes (X) and where it has none (.), top row first, over a 3 x 3 grid
// of its bounding box; ? is either.
TEST_F(Letters, EachReadsAsItsLetterInTheLogosPose)
{
    const std::pair<const char*, const char*> shapes[] = {
        {"k", "X?X" "XX?" "X?X"},
        {"u", "X.X" "X.X" "XXX"},
        {"v", "X.X" "X?X" "?X?"},
        {"e", "XXX" "XX?" "XXX"},
    };
    for (auto [letter, mask] : shapes) {
        SCOPED_TRACE(letter);
        auto curve = ReadLetter(letter);
        const Picture p = RenderInLogoPose(*curve);
        ASSERT_GT(p.Count(), 300) << "the net faces away from the viewer";
        // About 3 units tall and 2 wide at 7 units in a 30 degree view of 64 pixels.
        EXPECT_GT(p.bottom - p.top, 40);
        EXPECT_GT(p.right - p.left, 25);
        for (int i = 0; i < 9; ++i) {
            const double share = p.Cell(i % 3, i / 3);
            if (mask[i] == 'X') {
                EXPECT_GE(share, 0.15) << "cell " << i << ": " << Grid(p);
            } else if (mask[i] == '.') {
                EXPECT_LE(share, 0.03) << "cell " << i << ": " << Grid(p);
            }
        }
    }
}

TEST_F(Letters, TheStemOfTheKIsOnTheViewersLeft)
{
    auto k = ReadLetter("k");
    const Picture p = RenderInLogoPose(*k);
    ASSERT_GT(p.Count(), 0);
    const int height = p.bottom - p.top + 1, width = p.right - p.left + 1;
    const auto longestColumn = [&](int from, int to) {
        int best = 0;
        for (int x = from; x < to; ++x) {
            int on = 0;
            for (int y = p.top; y <= p.bottom; ++y)
                on += p.At(x, y);
            best = std::max(best, on);
        }
        return best;
    };
    EXPECT_GE(longestColumn(p.left, p.left + width / 5), height * 9 / 10);
    EXPECT_LT(longestColumn(p.right + 1 - width / 5, p.right + 1), height * 6 / 10);
}

// The logo morphs k, u, v, e and back to k: half-way between two letters the blended net must
// still face the viewer, or the morph turns the surface inside out and it vanishes.
TEST_F(Letters, HalfWayBetweenNeighboursTheMorphStillFacesTheViewer)
{
    for (int i = 0; i < 4; ++i) {
        const std::string from = Word[i], to = Word[(i + 1) % 4];
        SCOPED_TRACE(from + " to " + to);
        auto a = ReadLetter(from);
        auto b = ReadLetter(to);
        const int alone = std::min(RenderInLogoPose(*a).Count(), RenderInLogoPose(*b).Count());
        for (std::size_t v = 0; v < a->ControlPoints.size(); ++v)
            a->ControlPoints[v] += (b->ControlPoints[v] - a->ControlPoints[v]) * 0.5f;
        EXPECT_GT(RenderInLogoPose(*a).Count(), alone / 2);
    }
}

}  // namespace
