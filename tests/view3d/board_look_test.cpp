#include "fake_host.h"

#include <board_material.h>
#include <cells3d.h>
#include <scene_globals.h>
#include <scripted_random.h>

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int Side = 3;
// The chips stand on two corners; every other cube is compared.
constexpr std::array<std::array<int, 3>, 2> Chips{{{1, 1, 1}, {3, 3, 2}}};

bool HasChip(int c, int r)
{
    return std::any_of(Chips.begin(), Chips.end(), [&](const auto& chip) { return chip[0] == c && chip[1] == r; });
}

// How textures reach GL: the one level uploaded once, with its reduced images, or again every frame.
enum class Upload { Once, Mipmapped, EveryFrame };

struct LookCase {
    std::uint32_t draw;
    std::uint32_t eye, sphere;
    const char* name;
    Upload upload = Upload::Once;
};

std::string CaseName(const ::testing::TestParamInfo<LookCase>& info)
{
    static const char* const uploads[] = {"", "Mipmapped", "EveryFrame"};
    return "Draw" + std::to_string(info.param.draw) + info.param.name + uploads[static_cast<int>(info.param.upload)];
}

// A quiet scene (no stars, no comets) with textures on: the only draws are the board's.
class BoardLook : public ::testing::TestWithParam<LookCase> {
protected:
    void SetUp() override
    {
        Mipmapping = GetParam().upload == Upload::Mipmapped;
        UploadEveryFrame = GetParam().upload == Upload::EveryFrame;
        random.emplace();
        host.stars = false;
        host.view.CometsOn = false;
        host.view.TexturesOn = false;
        host.texture = KUVEK_DATA_DIR "/drops.teX";
        // One still moment: every frame is drawn at the same scene time.
        host.stepPerFrame = 0;
        host.SetField(2, 2, {});
        host.Redraw();
        host.view.TexturesOn = true;
        host.SetField(Side, Side, {Chips[0], Chips[1]});
    }

    void TearDown() override
    {
        Mipmapping = false;
        UploadEveryFrame = false;
    }

    // The rebuild's draws: the board's class, the painter's image (alternating draws) before the
    // texture base is built, then the texture mode. A fresh script each time.
    void ScriptBoard(const LookCase& c)
    {
        random.reset();
        std::size_t painted = 0;
        {
            ScriptedRandom count;
            Alternate(count, 4 * 64 * 64 * 4);
            MakeBoardTexture(static_cast<int>(c.draw), host.texture).reset();
            painted = count.ranges.size();
        }
        random.emplace();
        random->Then(c.draw);
        Alternate(*random, painted);
        random->Then({c.eye, c.sphere});
    }
    static void Alternate(ScriptedRandom& script, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i)
            script.Then(static_cast<std::uint32_t>(i % 2));
    }

    // The front faces of the cubes without a chip, as one frame draws them.
    std::vector<GLubyte> CubesDrawn()
    {
        host.Redraw();
        const tglobj& root = *host.view.SceneRoot;
        GLdouble model[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, root.X, root.Y, root.Z, 1};
        GLdouble projection[16];
        GLint viewport[4];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        std::vector<GLubyte> pixels;
        for (int c = 1; c <= Side; ++c)
            for (int r = 1; r <= Side; ++r) {
                if (HasChip(c, r))
                    continue;
                // The face's inner part, clear of the edges that neighbouring faces may touch.
                GLdouble x0 = 0, y0 = 0, x1 = 0, y1 = 0, z = 0;
                gluProject(CellX(c, Side) - 0.35, CellY(r, Side) - 0.35, 0.45, model, projection, viewport, &x0, &y0, &z);
                gluProject(CellX(c, Side) + 0.35, CellY(r, Side) + 0.35, 0.45, model, projection, viewport, &x1, &y1, &z);
                const GLint x = static_cast<GLint>(std::ceil(x0)), y = static_cast<GLint>(std::ceil(y0));
                const GLsizei w = static_cast<GLsizei>(x1) - x, h = static_cast<GLsizei>(y1) - y;
                EXPECT_GT(w, 4);
                EXPECT_GT(h, 4);
                std::vector<GLubyte> face(static_cast<std::size_t>(w * h * 4));
                glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, face.data());
                pixels.insert(pixels.end(), face.begin(), face.end());
            }
        return pixels;
    }

    std::optional<ScriptedRandom> random;
    FakeHost host;
};

TEST_P(BoardLook, ARebuildOfTheGameDrawsTheSameCubes)
{
    ScriptBoard(GetParam());
    host.Prepare();
    EXPECT_EQ(random->Left(), 0u);
    ASSERT_GE(random->ranges.size(), 3u);
    EXPECT_EQ(random->ranges[0], 8u);
    const std::vector<GLubyte> first = CubesDrawn();
    // The cubes show the board, not the background.
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](GLubyte v) { return v > 20; }));
    // Undo, redo and a tab change all rebuild the scene of the same game: no draw, the same board.
    for (int rebuild = 1; rebuild <= 2; ++rebuild) {
        random->ranges.clear();
        host.Prepare();
        EXPECT_TRUE(random->ranges.empty()) << "rebuild " << rebuild;
        const std::vector<GLubyte> again = CubesDrawn();
        // What it must leave alone: the board takes its texture back, and the chips drawn after it show none.
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << "rebuild " << rebuild;
        ASSERT_EQ(again.size(), first.size());
        EXPECT_TRUE(again == first) << "rebuild " << rebuild << " changed the board's look";
    }
    GLint s = 0;
    glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &s);
    const GLint expected = GetParam().sphere == 3 ? GL_SPHERE_MAP : GetParam().eye == 3 ? GL_EYE_LINEAR : GL_OBJECT_LINEAR;
    EXPECT_EQ(s, expected);
}

TEST_P(BoardLook, ANewGameDrawsItsOwnBoard)
{
    ScriptBoard(GetParam());
    host.Prepare();
    (void)CubesDrawn();
    host.view.ForgetBoardLook(0);
    // Another class: eternium, or granite after it.
    const std::uint32_t other = GetParam().draw == 4 ? 1 : 4;
    ScriptBoard({other, 0, 0, "", GetParam().upload});
    random->ranges.clear();
    host.Prepare();
    ASSERT_FALSE(random->ranges.empty());
    EXPECT_EQ(random->ranges[0], 8u) << "the new game's board is drawn";
    const std::vector<GLubyte> fresh = CubesDrawn();
    random->ranges.clear();
    host.Prepare();
    EXPECT_TRUE(random->ranges.empty());
    EXPECT_TRUE(CubesDrawn() == fresh) << "and kept in turn";
}

std::vector<LookCase> AllLooks()
{
    std::vector<LookCase> cases;
    for (std::uint32_t draw = 0; draw < 8; ++draw)
        for (const Upload upload : {Upload::Once, Upload::Mipmapped, Upload::EveryFrame}) {
            cases.push_back({draw, 0, 0, "ObjectLinear", upload});
            cases.push_back({draw, 3, 0, "EyeLinear", upload});
            cases.push_back({draw, 0, 3, "SphereMap", upload});
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryBoard, BoardLook, ::testing::ValuesIn(AllLooks()), CaseName);

} // namespace
