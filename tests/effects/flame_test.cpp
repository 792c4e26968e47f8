/*
 * Checks an emitter that, on a frame later than its interval, adds to a host object a fading group
 * of points rising from a disk. Scripted random draws fix the colour, place and rise of the
 * points, and the tests step SceneTime by hand. The host keeps the groups as children and drops
 * them after their fade; it may be another object or the flame itself. Emission happens while
 * rendering, so without a frame there is no new group.
 */
#include "effects_fixture.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The draws of one emission of n points: three colour factors, then w and the angle per point.
std::vector<std::uint32_t> EmissionRanges(int n)
{
    // The colour is drawn once per group, not per point, so three points take 3 + 3 * 2 = 9 draws.
    std::vector<std::uint32_t> r{40, 40, 40};
    for (int i = 0; i < n; ++i)
        r.insert(r.end(), {100, 360});
    return r;
}

}  // namespace

TEST_F(Effects, FlameStartsWithThreePointsFourIntervalsOfFadeAndTenRadiiOfSpread)
{
    tglobj host(0, 0, 0, 0);
    tglFlame flame(3, 1, 2, 3, 0.5f, 0.05 * Second, &host);
    EXPECT_EQ(flame.ParticleCount, 3);
    EXPECT_FLOAT_EQ(flame.FlameRadius, 0.5f);
    EXPECT_EQ(flame.Host, &host);
    EXPECT_DOUBLE_EQ(flame.LastEmit, Now);
    EXPECT_DOUBLE_EQ(flame.Interval, 0.05 * Second);
    EXPECT_DOUBLE_EQ(flame.FadeTime, 0.2 * Second);
    EXPECT_FLOAT_EQ(flame.Spread, 5);
    EXPECT_EQ(flame.Follow, nullptr);
    EXPECT_TRUE(flame.HasColor);
    EXPECT_EQ(flame.ColorMode, 0);
}

TEST_F(Effects, FlameEmitsAGroupOfFadingRisingPointsIntoItsHost)
{
    ScriptedRandom random;
    tglobj host(0, 0, 0, 0);
    // Occupies id 4000, so the group has to move on to the next free id, 4001.
    host.AddOwned(new tglobj(4000, 0, 0, 0));
    auto* flame = new tglFlame(3, 1, 2, 3, 0.5f, 0.05 * Second, &host);
    flame->SetColor(0.5f, 0.5f, 0.5f, 0.8f);
    host.AddOwned(flame);
    // Factors 1.2, 0.81 and 1.0; a point at the centre, one near the rim at 90 degrees, one
    // half-way out at 180.
    random.Then({0, 39, 20, 0, 0, 99, 90, 50, 180});
    Frame(host, 0.06);
    EXPECT_EQ(random.Left(), 0u);
    EXPECT_EQ(random.ranges, EmissionRanges(3));
    // The time kept is that of the frame, not the moment at 0.05 s when the interval ran out.
    EXPECT_DOUBLE_EQ(flame->LastEmit, Now + 0.06 * Second);

    auto* group = dynamic_cast<tglemifader*>(host.Find(4001));
    ASSERT_NE(group, nullptr);
    // With nothing to follow, the group stays at the host's origin; the flame's own (1, 2, 3) goes
    // into the start pose of each point instead.
    EXPECT_EQ(group->Pose(), (tglpose{}));
    EXPECT_FLOAT_EQ(group->MinLevel, 0.3f);
    EXPECT_DOUBLE_EQ(group->Period, 0.2 * Second);
    // A draw d makes the factor 1.2 - d / 100, so 0, 39 and 20 give 0.5 * 1.2 = 0.6, 0.5 * 0.81 =
    // 0.405 and 0.5 * 1.0 = 0.5. Alpha is passed on unscaled.
    EXPECT_NEAR(group->Color[0], 0.6f, 1e-6);
    EXPECT_NEAR(group->Color[1], 0.405f, 1e-6);
    EXPECT_NEAR(group->Color[2], 0.5f, 1e-6);
    EXPECT_FLOAT_EQ(group->Color[3], 0.8f);
    ASSERT_EQ(group->ChildCount, 3);
    // The distance w from the axis is R * d / 100: draws of 0, 99 and 50 give 0, 0.495 and 0.25.
    // The angle turns it in the xy plane, so 90 degrees adds to y and 180 degrees takes from x.
    struct Expected {
        GLfloat x, y, rise;
    };
    // (R - w) * Spread / R with R 0.5 and Spread 5: 5, 0.05 and 2.5.
    const Expected expected[] = {{1, 2, 5}, {1, 2 + 0.495f, 0.05f}, {1 - 0.25f, 2, 2.5f}};
    for (std::int16_t i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        auto& p = dynamic_cast<tglSpeedPoint&>(*group->Find(i));
        const Expected& e = expected[i - 1];
        EXPECT_NEAR(p.StartPose[0], e.x, 1e-5);
        EXPECT_NEAR(p.StartPose[1], e.y, 1e-5);
        EXPECT_FLOAT_EQ(p.StartPose[2], 3);
        EXPECT_EQ(p.PointSize, 3.0f);
        EXPECT_NEAR(p.Delta[2], e.rise, 1e-5);
        EXPECT_EQ(p.Delta[0], 0);
        EXPECT_EQ(p.Delta[1], 0);
        EXPECT_DOUBLE_EQ(p.Duration, 0.2 * Second);
    }
}

// Frames 0.1 s apart span two intervals of 0.05 s, yet each emits a single group: missed intervals
// are not made up for.
TEST_F(Effects, FlameAtTenFramesASecondEmitsOncePerFrame)
{
    ScriptedRandom random;
    tglobj host(0, 0, 0, 0);
    auto* flame = new tglFlame(3, 0, 0, 0, 0.5f, 0.05 * Second, &host);
    flame->SetColor(1, 1, 1, 1);
    flame->FadeTime = 0.25 * Second;
    host.AddOwned(flame);
    const std::size_t perEmission = EmissionRanges(3).size();
    for (int frame = 1; frame <= 20; ++frame) {
        // Just one emission's worth of draws is queued per frame, so nothing left over and a total
        // of 9 per frame mean exactly one emission.
        random.Repeat(0, perEmission);
        Frame(host, 0.1 * frame);
        ASSERT_EQ(random.Left(), 0u) << "frame " << frame;
        ASSERT_EQ(random.ranges.size(), perEmission * frame) << "frame " << frame;
    }
    // Groups live 0.25 s: those of the last three frames glow; the one before has just ended.
    const auto groups = ChildrenOf<tglemifader>(host);
    // At 2.0 s the groups from 1.8, 1.9 and 2.0 s are at most 0.2 s old, while the one from 1.7 s
    // is already 0.3 s old.
    EXPECT_EQ(std::count_if(groups.begin(), groups.end(), [](tglemifader* g) { return !g->Dying; }), 3);
    // A frame within the interval emits nothing.
    Frame(host, 2.04);
    EXPECT_EQ(random.ranges.size(), perEmission * 20);
}

TEST_F(Effects, FlameGroupsTakeTheFollowedPoseAndTheHostReturnsToItsBaseline)
{
    ScriptedRandom random;
    tglobj host(0, 0, 0, 0);
    tglobj leader(1, 4, 5, 6);
    leader.SetRotation(10, 20, 30);
    auto* flame = new tglFlame(3, 0, 0, 0, 0.5f, 0.05 * Second, &host);
    flame->Follow = &leader;
    host.AddOwned(flame);
    const std::int16_t baseline = host.ChildCount;
    random.Repeat(0, EmissionRanges(3).size());
    Frame(host, 0.06);
    auto* group = dynamic_cast<tglemifader*>(host.Find(4000));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Pose(), leader.Pose());
    // The long interval stops further groups, so the child count depends on the first one alone.
    // Born at 0.06 s with a fade of 0.2 s, it is over at 0.26 s: the frame at 0.27 s marks it and
    // the one at 0.28 s removes it.
    flame->Interval = Second;
    Frame(host, 0.1);
    Frame(host, 0.27);
    EXPECT_TRUE(group->Dying);
    Frame(host, 0.28);
    EXPECT_EQ(host.ChildCount, baseline);
}

// With R = 0 the rise (R - w) * Spread / R would be 0 / 0, so the points must take the whole
// Spread instead.
TEST_F(Effects, FlameOfNoRadiusSendsItsPointsTheWholeSpread)
{
    ScriptedRandom random;
    tglobj host(0, 0, 0, 0);
    auto* flame = new tglFlame(3, 0, 0, 0, 0, 0.05 * Second, &host);
    // The constructor makes this ten radii, which is 0 here, so it is set by hand to give a rise
    // that can be seen.
    flame->Spread = 2;
    host.AddOwned(flame);
    random.Repeat(30, EmissionRanges(3).size());
    Frame(host, 0.06);
    auto& group = *FindSafe(&host, 4000);
    for (TLItem* i = group.Children->Head; i; i = i->Next) {
        const auto& p = dynamic_cast<tglSpeedPoint&>(*static_cast<tptrLitem*>(i)->Target);
        EXPECT_EQ(p.Delta[2], 2);
        EXPECT_EQ(p.X, 0);
        EXPECT_EQ(p.Y, 0);
    }
    // Only 0.04 s after the emission, so no second group and no more draws. This frame moves the
    // points, which is when a NaN in the rise would reach Z.
    Frame(host, 0.1);
    for (TLItem* i = group.Children->Head; i; i = i->Next)
        EXPECT_FALSE(std::isnan(dynamic_cast<tglobj&>(*static_cast<tptrLitem*>(i)->Target).Z));
}

TEST_F(Effects, SelfHostedFlameKeepsItsGroupsAndMovesThem)
{
    ScriptedRandom random;
    tglFlame flame(3, 1, 0, 0, 0.5f, 0.05 * Second, nullptr);
    EXPECT_EQ(flame.Host, &flame);
    random.Repeat(0, EmissionRanges(3).size());
    // Both renders use this one time. The second finds no interval elapsed and adds no group, so
    // the two vertex lists can be compared one to one.
    SceneTime = Now + 0.06 * Second;
    // The disk is drawn too; its points are the polygon vertices, the particles are 3 points.
    const auto at = CapturedVertices([&] { flame.Render(); });
    ASSERT_EQ(ChildrenOf<tglemifader>(flame).size(), 1u);
    flame.X = -1;
    const auto moved = CapturedVertices([&] { flame.Render(); });
    ASSERT_EQ(at.size(), moved.size());
    // Every vertex, disk and particles alike, moved with the flame (the particles' own x is
    // the flame's x at emission, inside the flame's transform).
    for (std::size_t i = 0; i < at.size(); ++i)
        EXPECT_NEAR(moved[i][0], at[i][0] - 2, 1e-4);
}

TEST_F(Effects, FlameDiskGlowsInTheFlameColourOnly)
{
    tglFlame flame(3, 0, 0, 0, 0.5f, 0.05 * Second, nullptr);
    flame.SetColor(0.2f, 0.4f, 0.6f, 1);
    // No time has passed since construction, so no group is emitted and the vertices captured
    // below are those of the disk alone.
    Frame(flame, 0);
    EXPECT_EQ(MaterialOf(GL_EMISSION), Black);
    EXPECT_EQ(MaterialOf(GL_AMBIENT), Black);
    const auto disk = CapturedVertices([&] { flame.Render(); });
    ASSERT_FALSE(disk.empty());
    for (const Vertex& v : disk) {
        EXPECT_LE(std::hypot(v[0], v[1]), 0.5f + 1e-4f);
        EXPECT_NEAR(v[2], 0, 1e-5);
    }
}
