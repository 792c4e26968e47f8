/*
 * Tests the stream of comets that LaunchComet adds to a host: the order and ranges of its random
 * draws, the launch chance and the choice of a free id. Scripted draws make each launch
 * predictable, and the recorded ranges show which draws were made. A longer run with a seeded
 * source then watches the size of the object tree, after a small test of the function that
 * measures it.
 */
#include "effects_fixture.h"

#include <recolorers.h>

#include <algorithm>

namespace {

// Launch, class, x, y, r, g, b, speed, x speed, y speed, the 40, the cycler's chance.
const std::vector<std::uint32_t> LaunchRanges{50, 10, 30, 30, 100, 100, 100, 20, 3, 3, 40, 5};

}  // namespace

TEST_F(Effects, CometStreamDrawsInTheGamesOrder)
{
    struct Case {
        std::vector<std::uint32_t> draws;
        bool exploding;
        bool cycled;
    };
    // Each list follows LaunchRanges. In the second row, class draw 4 gives an exploding comet and
    // the last of the twelve, 3, adds a colour cycler, which takes three more draws. The flight
    // times are (55 - 0) / (0 + 7), about 7.86 s, and (55 - 39) / (19 + 7), about 0.62 s.
    const Case cases[] = {
        {{3, 0, 0, 29, 10, 50, 99, 0, 0, 2, 0, 0}, false, false},
        {{3, 4, 15, 15, 0, 0, 0, 19, 1, 1, 39, 3, 10, 20, 30}, true, true},
    };
    for (const Case& c : cases) {
        ScriptedRandom random;
        for (std::uint32_t d : c.draws)
            random.Then(d);
        tglobj host(0, 0, 0, 0);
        tglComet* comet = LaunchComet(host, 55);
        ASSERT_NE(comet, nullptr);
        // Together with the ranges below, this catches a draw that was dropped, added or moved.
        EXPECT_EQ(random.Left(), 0u);
        auto expected = LaunchRanges;
        if (c.cycled)
            expected.insert(expected.end(), {100, 100, 100});
        EXPECT_EQ(random.ranges, expected);
        EXPECT_EQ(host.Find(4000), comet);
        EXPECT_EQ(dynamic_cast<tglExpComet*>(comet) != nullptr, c.exploding);
        EXPECT_EQ(comet->Host, &host);
        EXPECT_EQ(comet->CometRadius, 1.0f);
        // The draw is made signed before the subtraction; as an unsigned value, 0 - 15 would wrap
        // round. Draws 0 to 29 place the comet from -15 to 14.
        EXPECT_EQ(comet->X, static_cast<GLfloat>(static_cast<int>(c.draws[2]) - 15));
        EXPECT_EQ(comet->Y, static_cast<GLfloat>(static_cast<int>(c.draws[3]) - 15));
        EXPECT_FLOAT_EQ(comet->Color[0], c.draws[4] / 100.0f);
        EXPECT_FLOAT_EQ(comet->Color[2], c.draws[6] / 100.0f);
        EXPECT_EQ(comet->AngleY, 180);
        const int v = static_cast<int>(c.draws[7]) + 7;
        EXPECT_EQ(comet->Delta[2], v);
        EXPECT_EQ(comet->Delta[0], static_cast<GLfloat>(static_cast<int>(c.draws[8]) - 1));
        EXPECT_EQ(comet->Delta[1], static_cast<GLfloat>(static_cast<int>(c.draws[9]) - 1));
        EXPECT_NEAR(comet->Duration / Second, (55.0 - c.draws[10]) / v, 1e-6);
        auto* cycler = dynamic_cast<tglAnYcolor*>(comet->Find(5));
        EXPECT_EQ(cycler != nullptr, c.cycled);
        if (cycler) {
            // The cycler is a child of the comet and also lists the comet under the comet's own
            // id.
            EXPECT_EQ(cycler->Find(comet->Id), comet);
        }
    }
}

TEST_F(Effects, CometStreamLaunchesOnlyOnItsChanceAndBelowIdTwenty)
{
    ScriptedRandom random;
    tglobj host(0, 0, 0, 0);
    // A draw of 2 launches nothing and ends the call after one draw, while 3 launches.
    random.Then(2);
    EXPECT_EQ(LaunchComet(host, 55), nullptr);
    EXPECT_EQ(host.ChildCount, 0);
    // Takes all twenty ids, 4000 to 4019, that a comet may have.
    for (std::int16_t id = 4000; id < 4020; ++id)
        host.AddOwned(new tglobj(id, 0, 0, 0));
    // The chance succeeds but no id is free, so the call stops before drawing the comet's
    // properties: the two calls together record just two ranges of 50.
    random.Then(3);
    EXPECT_EQ(LaunchComet(host, 55), nullptr);
    EXPECT_EQ(random.ranges, (std::vector<std::uint32_t>{50, 50}));
    EXPECT_EQ(host.ChildCount, 20);
    // One id of the twenty free again: the next comet takes it.
    host.Remove(4007);
    random.Then({3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_NE(LaunchComet(host, 55), nullptr);
    EXPECT_NE(dynamic_cast<tglComet*>(host.Find(4007)), nullptr);
}

TEST_F(Effects, TreeSizeCountsEveryItemButEntersOnlyOwnedOnes)
{
    tglobj root(0, 0, 0, 0);
    auto* a = new tglobj(1, 0, 0, 0);
    a->AddOwned(new tglobj(1, 0, 0, 0));
    a->AddOwned(new tglobj(2, 0, 0, 0));
    root.AddOwned(a);
    auto* b = new tglobj(2, 0, 0, 0);
    // `a` now hangs in two places, owned by the root and shared by `b`. Entering it through both
    // would count its children twice.
    b->AddShared(a);
    root.AddOwned(b);
    // The root's two items, the two inside `a`, and the shared entry in `b`, which counts as one
    // without being entered: 5.
    EXPECT_EQ(TreeSize(root), 2 + 2 + 1);
}

TEST_F(Effects, ShortCometStreamStaysBoundedAndBalanced)
{
    // The fixed seed makes the run repeatable.
    SeriesRandomSource random(3);
    SetRandomSource(&random);
    {
        tglobj stars(0, 0, 0, -90);
        int largest = 0;
        // 2000 frames of 0.01 s make twenty seconds, with one launch attempt before each frame.
        for (int f = 1; f <= 2000; ++f) {
            LaunchComet(stars, 55);
            Frame(stars, 0.01 * f);
            largest = std::max(largest, TreeSize(stars));
        }
        // Twenty seconds of the stream: a comet lives at most 55 / 7 s, two start a second.
        EXPECT_GT(largest, 0);
        EXPECT_LT(largest, 6000);
    }
    SetRandomSource(nullptr);
}
