#include "fake_host.h"

#include <cell_points.h>
#include <hover.h>
#include <ray_picking.h>
#include <scripted_random.h>

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace {

struct PoseCase {
    tglpose pose;
};

// The pose as the scene draws it: glTranslate, then glRotate about x, y and z.
TEST(RigidTransform, IsTheMatrixGLBuildsForAPose)
{
    const tglpose poses[] = {{0, 0, 0, 0, 0, 0},        {1, -2, -24, 0, 30, 0},  {0, 0, -18, -25, 0, 0},
                             {0.5f, 3, -7, 40, -75, 12}, {0, 0, -80, 90, 90, 90}, {-3, 1, 2, 359, 181, -33}};
    for (const tglpose& p : poses) {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glTranslatef(p[0], p[1], p[2]);
        glRotatef(p[3], 1, 0, 0);
        glRotatef(p[4], 0, 1, 0);
        glRotatef(p[5], 0, 0, 1);
        GLdouble gl[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, gl);
        glPopMatrix();
        const TRigid m = TRigid::Of(p);
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                EXPECT_NEAR(m.R[static_cast<std::size_t>(c * 3 + r)], gl[c * 4 + r], 1e-5) << p[3] << " " << c << r;
        for (int r = 0; r < 3; ++r)
            EXPECT_NEAR(m.T[static_cast<std::size_t>(r)], gl[12 + r], 1e-5);
        const TRigid back = m.Inverse() * m;
        for (int k = 0; k < 9; ++k)
            EXPECT_NEAR(back.R[static_cast<std::size_t>(k)], k % 4 == 0 ? 1 : 0, 1e-9);
    }
}

TEST(CellOnRay, TheNearestBlockTheRayMeetsAndNoneBesideTheBoard)
{
    const auto all = [](int, int) { return true; };
    // Straight down onto the middle of cell (2, 1) of a 3 x 2 board (x = -0.45 + 1 - 1.5 ...).
    const TRay down{{CellX(2, 3), CellY(1, 2), 10}, {0, 0, -1}};
    EXPECT_EQ(CellOnRay(down, 3, 2, all), (TPanelCell{2, 1}));
    const TRay beside{{CellX(3, 3) + 1.2, CellY(1, 2), 10}, {0, 0, -1}};
    EXPECT_FALSE(CellOnRay(beside, 3, 2, all));
    // Along the row from the left: the first block it meets, not a later one.
    const TRay along{{-20, CellY(2, 2), 0.2}, {1, 0, 0}};
    EXPECT_EQ(CellOnRay(along, 3, 2, all), (TPanelCell{1, 2}));
    // A hole lets the ray through to the block behind it.
    EXPECT_EQ(CellOnRay(along, 3, 2, [](int c, int) { return c != 1; }), (TPanelCell{2, 2}));
    // A chip on the nearer cell stands in the way of the block behind it; without it the ray passes over.
    const TRay low{{-20, CellY(2, 2), 0.6}, {1, 0, 0}};
    EXPECT_FALSE(CellOnRay(low, 3, 2, all));
    const auto chipOn = [](int c, int r) -> std::optional<TBall> {
        if (c == 2 && r == 2)
            return TBall{{CellX(2, 3), CellY(2, 2), 0.4}, 0.4};
        return std::nullopt;
    };
    EXPECT_EQ(CellOnRay(low, 3, 2, all, chipOn), (TPanelCell{2, 2}));
    // Above the chips, going away.
    const TRay up{{CellX(2, 3), CellY(1, 2), 10}, {0, 0, 1}};
    EXPECT_FALSE(CellOnRay(up, 3, 2, all));
}

// An 11 x 9 board on the headless context, its view turned as a drag of the right button turns it.
class RayPointer : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.stars = false;
        host.view.CometsOn = false;
        host.view.TexturesOn = false;
        host.view.GridPointer = false;
        host.SetField(11, 9, {{1, 1, 1}, {11, 9, 1}, {6, 5, 2}, {1, 9, 2}, {11, 1, 1}});
        host.Redraw();
    }
    void Turn(float ax, float ay)
    {
        host.view.RotationOn = true;
        host.view.ViewAngleX = ax;
        host.view.ViewAngleY = ay;
        host.Redraw();
    }
    // Where the chip on (c, r) shows, through GL's own projection of the frame.
    std::pair<int, int> Projected(int c, int r)
    {
        const tglobj& root = *host.view.SceneRoot;
        const tglobj* chip = FindSafe(host.view.SceneRoot.get(), ChipId(c, r));
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glTranslatef(root.X, root.Y, root.Z);
        glRotatef(host.view.ViewAngleX, 1, 0, 0);
        glRotatef(host.view.ViewAngleY, 0, 1, 0);
        GLdouble model[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glPopMatrix();
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        GLdouble wx = 0, wy = 0, wz = 0;
        gluProject(chip->X, chip->Y, chip->Z, model, projection, viewport, &wx, &wy, &wz);
        return {static_cast<int>(wx), static_cast<int>(viewport[3] - wy)};
    }

    ScriptedRandom random;
    FakeHost host;
};

TEST_F(RayPointer, TheProjectedCentreOfEachChipPicksItsCellAtEveryTurn)
{
    const std::pair<float, float> turns[] = {{0, 0}, {0, 30}, {30, 0}, {-25, 0}, {20, -40}, {-45, 60}};
    const std::pair<int, int> chips[] = {{1, 1}, {11, 9}, {6, 5}, {1, 9}, {11, 1}};
    for (const auto& [ax, ay] : turns) {
        Turn(ax, ay);
        for (const auto& [c, r] : chips) {
            const auto [x, y] = Projected(c, r);
            const auto cell = PointerCell(host.view, 11, 9, x, y);
            ASSERT_TRUE(cell) << ax << "/" << ay << " chip " << c << "," << r;
            EXPECT_EQ(*cell, (TPanelCell{c, r})) << ax << "/" << ay;
        }
    }
}

// The screen points the board dump gives for the play-through: where GL itself projects each chip's middle, one for
// every cell with a cube, at any turn of the view.
TEST_F(RayPointer, TheCellPointsAreWhereGLProjectsTheChipsAtEveryTurn)
{
    const std::pair<float, float> turns[] = {{0, 0}, {0, 30}, {-25, 0}, {20, -40}};
    const std::pair<int, int> chips[] = {{1, 1}, {11, 9}, {6, 5}, {1, 9}, {11, 1}};
    for (const auto& [ax, ay] : turns) {
        Turn(ax, ay);
        const std::vector<TCellPoint> points = CellPoints(host.view);
        ASSERT_EQ(points.size(), 99u) << ax << "/" << ay;
        for (const auto& [c, r] : chips) {
            const auto at = std::find_if(points.begin(), points.end(),
                                         [&](const TCellPoint& p) { return p.Column == c && p.Row == r; });
            ASSERT_NE(at, points.end());
            const auto [x, y] = Projected(c, r);
            EXPECT_NEAR(at->X, x, 1.0) << ax << "/" << ay << " chip " << c << "," << r;
            EXPECT_NEAR(at->Y, y, 1.0) << ax << "/" << ay << " chip " << c << "," << r;
        }
    }
}

// None where the board is not still or not the board game's: a point told then would not stay where it is told.
TEST_F(RayPointer, NoCellPointsWhileTheSceneMovesOrShowsNoBoard)
{
    host.engine.CellExists(6, 6) = 0;
    host.view.Prepare();
    std::vector<TCellPoint> points = CellPoints(host.view);
    EXPECT_EQ(points.size(), 98u);
    EXPECT_TRUE(std::none_of(points.begin(), points.end(),
                             [](const TCellPoint& p) { return p.Column == 6 && p.Row == 6; }));
    host.view.SceneBusy = true;
    EXPECT_TRUE(CellPoints(host.view).empty()) << "during the fly-in";
    host.view.SceneBusy = false;
    host.view.WaitUntil = host.view.Now() + Seconds(1);
    EXPECT_TRUE(CellPoints(host.view).empty()) << "while a display waits for the clock";
    host.view.WaitUntil = 0;
    host.view.SceneKind = 1;
    EXPECT_TRUE(CellPoints(host.view).empty()) << "on the Lines board";
    host.view.SceneKind = 0;
    host.view.LogoMode = true;
    EXPECT_TRUE(CellPoints(host.view).empty()) << "with the logo";
    host.view.LogoMode = false;
    EXPECT_EQ(CellPoints(host.view).size(), 98u);
}

TEST_F(RayPointer, TheHoverCellIsTheClickCellAndTheArrowStandsOverIt)
{
    Turn(15, 30);
    int onBoard = 0;
    for (int x = 0; x < host.width; x += 9)
        for (int y = 0; y < host.height; y += 9) {
            HoverBoard(host.view, 11, 9, x, y);
            const auto click = PointerCell(host.view, 11, 9, x, y);
            if (!click) {
                EXPECT_EQ(host.view.PickColumn, 0);
                continue;
            }
            ++onBoard;
            EXPECT_EQ(host.view.PickColumn, click->Column);
            EXPECT_EQ(host.view.PickRow, click->Row);
            const tglobj* arrow = FindSafe(host.view.SceneRoot.get(), 115);
            EXPECT_FLOAT_EQ(arrow->X, CellX(click->Column, 11));
            EXPECT_FLOAT_EQ(arrow->Y, CellY(click->Row, 9));
            // The pulsing cube is that cell's.
            const tglobj* blinker = FindSafe(host.view.SceneRoot.get(), 11);
            ASSERT_TRUE(blinker->Children->Head);
            EXPECT_EQ(static_cast<tptrLitem*>(blinker->Children->Head)->Target,
                      FindSafe(host.view.BoardRoot, CubeId(click->Column, click->Row)));
        }
    EXPECT_GT(onBoard, 100);
}

TEST_F(RayPointer, AClickBesideTheBoardDoesNothingAndItsHoverDropsThePulse)
{
    Turn(0, 30);
    HoverBoard(host.view, 11, 9, 216, 188);
    ASSERT_NE(host.view.PickColumn, 0);
    host.board.Click(1, 1);
    EXPECT_EQ(host.engine.State, StateAwaitFrom);
    HoverBoard(host.view, 11, 9, 1, 1);
    EXPECT_EQ(host.view.PickColumn, 0);
    EXPECT_FALSE(FindSafe(host.view.SceneRoot.get(), 11)->Children->Head) << "nothing pulses beside the board";
}

TEST_F(RayPointer, WithScrollingTheCellIsTheOneUnderTheArrow)
{
    host.scrolling = true;
    host.Redraw();
    for (const auto& [x, y] : {std::pair{30, 40}, std::pair{216, 188}, std::pair{400, 350}}) {
        HoverBoard(host.view, 11, 9, x, y);
        const tglobj* arrow = FindSafe(host.view.SceneRoot.get(), 115);
        const auto cell = PointerCell(host.view, 11, 9, x, y);
        ASSERT_TRUE(cell);
        // Unturned, the arrow stands over the middle of the screen, straight above its cell.
        EXPECT_NEAR(CellX(cell->Column, 11), arrow->X, 0.5);
        EXPECT_NEAR(CellY(cell->Row, 9), arrow->Y, 0.5);
    }
}

} // namespace
