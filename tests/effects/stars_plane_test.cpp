/*
 * Checks a plane of point stars scattered over a rectangle centred on its own origin. The
 * constructor takes two draws per star and stores the places; rendering puts them through the
 * object's position and rotation and shows them by emission. Scripted draws make the places exact,
 * so they can be compared in memory, as captured vertices and as a pixel read back.
 */
#include "effects_fixture.h"

#include <algorithm>

TEST_F(Effects, StarsFillTheHundredByHundredGridInDrawOrder)
{
    ScriptedRandom random;
    // x then y for each star: the lowest and the highest places, then a middle one.
    random.Then({0, 0, 99, 99, 50, 25});
    tglStarsPlane plane(1, 0, 0, 0, 3, 40, 30);
    EXPECT_EQ(random.Left(), 0u);
    EXPECT_EQ(random.ranges, (std::vector<std::uint32_t>(6, 100)));
    ASSERT_EQ(plane.Stars.size(), 3u);
    // A place is size * (d / 100 - 0.5): across the width of 40, draws of 0, 99 and 50 give -20,
    // 19.6 and 0. Draws stop at 99, so the upper edge itself is not reached.
    EXPECT_FLOAT_EQ(plane.Stars[0][0], -20.0f);
    EXPECT_FLOAT_EQ(plane.Stars[0][1], -15.0f);
    EXPECT_NEAR(plane.Stars[1][0], 19.6f, 1e-5f);
    EXPECT_NEAR(plane.Stars[1][1], 14.7f, 1e-5f);
    EXPECT_FLOAT_EQ(plane.Stars[2][0], 0.0f);
    EXPECT_FLOAT_EQ(plane.Stars[2][1], -7.5f);
    EXPECT_EQ(plane.ColorMode, 0);
}

TEST_F(Effects, FiveHundredStarsStayInsideThePlane)
{
    ScriptedRandom random;
    // 37 shares no factor with 100, so the draws run through all 100 values; as x and y alternate,
    // x gets the even ones and y the odd ones.
    for (int i = 0; i < 1000; ++i)
        random.Then(static_cast<std::uint32_t>((i * 37) % 100));
    tglStarsPlane plane(1, 0, 0, 0, 500, 40, 30);
    ASSERT_EQ(plane.StarCount, 500);
    for (const auto& star : plane.Stars) {
        EXPECT_GE(star[0], -20.0f);
        EXPECT_LE(star[0], 19.6f + 1e-5f);
        EXPECT_GE(star[1], -15.0f);
        EXPECT_LE(star[1], 14.7f + 1e-5f);
    }
}

TEST_F(Effects, NegativeOrZeroStarCountsMakeAnEmptyPlane)
{
    // A negative count has to become 0 before it sizes the list, where it would turn into a huge
    // unsigned number.
    for (int count : {0, -1, -100000}) {
        ScriptedRandom random;
        tglStarsPlane plane(1, 0, 0, 0, count, 40, 30);
        EXPECT_EQ(plane.StarCount, 0);
        EXPECT_TRUE(plane.Stars.empty());
        plane.SetColor(1, 1, 1, 1);
        EXPECT_TRUE(CapturedVertices([&] { plane.Render(); }).empty());
    }
}

TEST_F(Effects, StarsArePlacedAndTurnedLikeAnyObject)
{
    ScriptedRandom random;
    // On a plane of 2 by 2, draws of 0, 99 and 50 give -1, 0.98 and 0.
    random.Then({0, 0, 99, 50});
    tglStarsPlane plane(1, 1, 0.5f, -3, 2, 2, 2);
    plane.SetColor(1, 1, 1, 1);
    // A quarter turn takes (x, y) to (-y, x), so (-1, -1) becomes (1, -1) and (0.98, 0) becomes
    // (0, 0.98).
    plane.SetRotation(0, 0, 90);
    const auto points = CapturedVertices([&] { plane.Render(); });
    ASSERT_EQ(points.size(), 2u);
    // (-1, -1) and (0.98, 0) turned a quarter about z, then moved to (1, 0.5, -3).
    const Vertex expected[] = {{1 + 1, 0.5f - 1, -3}, {1 + 0, 0.5f + 0.98f, -3}};
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(points[i][k], expected[i][k], 1e-4f) << "star " << i << " axis " << k;
}

TEST_F(Effects, StarsGlowInThePlaneColourAndLeaveTheEmissionBlack)
{
    glViewport(0, 0, 64, 64);
    glEnable(GL_LIGHTING);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ScriptedRandom random;
    random.Then({50, 50});
    // One star at the origin, moved onto the centre of pixel (32, 32) of the 64 x 64 surface.
    tglStarsPlane plane(1, 0.5f / 32, 0.5f / 32, 0, 1, 2, 2);
    plane.SetColor(0.25f, 0.5f, 0.75f, 1);
    plane.Render();
    std::array<GLubyte, 4> pixel{};
    // The centre of pixel 32 lies at 2 * 32.5 / 64 - 1 = 1 / 64, which is the 0.5 / 32 the plane
    // was moved by.
    glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    glDisable(GL_LIGHTING);
    // No light is on: what shows is the emission alone.
    EXPECT_NEAR(pixel[0], 64, 2);
    // Each channel is the colour times 255, so 0.25, 0.5 and 0.75 come to about 64, 128 and 191;
    // the tolerance covers rounding.
    EXPECT_NEAR(pixel[1], 128, 2);
    EXPECT_NEAR(pixel[2], 191, 2);
    EXPECT_EQ(MaterialOf(GL_EMISSION), Black);
    // Colour mode 0: the base material step blackens the other properties.
    EXPECT_EQ(MaterialOf(GL_DIFFUSE), Black);
    GLfloat size = 0;
    glGetFloatv(GL_POINT_SIZE, &size);
    EXPECT_EQ(size, 1.0f);
}

TEST_F(Effects, StarPlaneRenderKeepsTheStacksBalanced)
{
    ScriptedRandom random;
    // Ten stars take two draws each.
    random.Repeat(7, 20);
    tglobj root(0, 0, 0, 0);
    auto* plane = new tglStarsPlane(1, 0, 0, -10, 10, 4, 4);
    plane->SetColor(1, 1, 1, 1);
    root.AddOwned(plane);
    Frame(root, 0);
    Frame(root, 1);
}
