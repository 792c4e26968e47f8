/*
 * Drives the colour and size animators with a clock set by hand and checks what reaches their
 * children. A test puts children into an animator, starts a run of length Tick, then sets
 * SceneTime before a Render, so the expected share of the way can be worked out on paper. Random
 * colours come from a scripted or seeded source for the same reason. A child must outlive its
 * animator, because clearing or destroying one in mid-run still writes the target into the child.
 */
#include "animator_fixture.h"
#include "scripted_random.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A child that counts the SetColor calls that reach it.
struct ColorProbe : tglobj {
    // The qualified call gives the probe a colour without counting it, so sets starts at 0.
    // Without a colour the recolorer would pass the probe over.
    explicit ColorProbe(std::int16_t id) : tglobj(id, 0, 0, 0) { tglobj::SetColor(0, 0, 0, 0); }
    void SetColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) override
    {
        ++sets;
        tglobj::SetColor(r, g, b, a);
    }
    int sets = 0;
};

constexpr tglcolor Target{1.0f, 0.5f, 0.25f, 1.0f};

// A share of the way only because the probes start at all zeros, alpha included.
tglcolor Along(double share)
{
    return Scaled(Target, share);
}

bool Finite(const tglcolor& c)
{
    for (GLfloat v : c)
        if (!std::isfinite(v))
            return false;
    return true;
}

struct RunCase {
    const char* name;
    std::vector<double> frames;   // in durations since the start
    std::vector<double> shares;   // the share of the way to the target after each frame
};

}  // namespace

using Recolorers = AnimatorGL;

// Each step covers the time since the last one over the time still to go from now: with N equal
// frames per run the colour is n/(N-1) of the way after frame n, and a frame later than the time
// that was left moves it 0.6 of the way. The first frame past the end gives the exact target.
class RecolorTable : public AnimatorGL, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RecolorTable, TimeToColour)
{
    const RunCase& c = GetParam();
    ColorProbe child(1);
    tglrecolorer recolorer(5);
    recolorer.AddShared(&child);
    recolorer.StartRecolor(Target[0], Target[1], Target[2], Target[3], Tick);
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
        SceneTime = Now + c.frames[i] * Tick;
        ASSERT_TRUE(RendersBalanced(recolorer));
        ExpectColorNear(child.Color, Along(c.shares[i]), 2e-6f);
        EXPECT_EQ(recolorer.Active, c.frames[i] <= 1) << c.frames[i];
    }
    recolorer.Clear();
}

INSTANTIATE_TEST_SUITE_P(
    Frames, RecolorTable,
    ::testing::Values(RunCase{"Quarters", {0.25, 0.5, 0.75, 1.0, 1.25}, {1 / 3.0, 2 / 3.0, 1, 1, 1}},
                      RunCase{"Half", {0.5, 1.5}, {1, 1}},
                      RunCase{"LongPause", {0.6, 0.7}, {0.6, 0.6 + 0.4 / 3}},
                      RunCase{"AtTheEnd", {1.0, 1.0, 1.001}, {0.6, 0.6, 1}},
                      RunCase{"RepeatedFrame", {0.25, 0.25, 0.5}, {1 / 3.0, 1 / 3.0, 2 / 3.0}},
                      RunCase{"OnePastTheEnd", {2.0}, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Step n is 1 / (N - n) of the rest, which adds up to n / (N - 1). Halfway that is 512 / 1023 =
// 0.50049, and the tolerance is tight enough to tell it from a plain 0.5.
TEST_F(Recolorers, ManyFramesMoveTheColourAlmostLinearly)
{
    ColorProbe child(1);
    tglrecolorer recolorer(5);
    recolorer.AddShared(&child);
    recolorer.StartRecolor(1, 1, 1, 1, Tick);
    constexpr int N = 1024;
    for (int n = 1; n <= N / 2; ++n) {
        SceneTime = Now + Tick * n / N;
        recolorer.Render();
    }
    EXPECT_NEAR(child.Color[0], (N / 2.0) / (N - 1), 1e-5);
    recolorer.Clear();
}

TEST_F(Recolorers, EveryStepReachesTheChildThroughItsSetColor)
{
    ColorProbe child(1);
    tglobj plain(2, 0, 0, 0);  // no HasColor: never recoloured
    tglrecolorer recolorer(5);
    recolorer.AddShared(&child);
    recolorer.AddShared(&plain);
    recolorer.StartRecolor(1, 1, 1, 1, Tick);
    for (double t : {0.25, 0.5, 1.5}) {
        SceneTime = Now + t * Tick;
        recolorer.Render();
    }
    EXPECT_EQ(child.sets, 3);
    EXPECT_FALSE(plain.HasColor);
    EXPECT_EQ(plain.Color, (tglcolor{0, 0, 0, 0}));
    recolorer.Clear();
}

TEST_F(Recolorers, ADelayedStartMakesNoStepBeforeItAndArrivesAtStartPlusDuration)
{
    ColorProbe child(1);
    tglrecolorer recolorer(5);
    recolorer.AddShared(&child);
    recolorer.StartRecolor(1, 1, 1, 1, Tick);
    // LastTime moves along with StartTime, so the first step counts from the delayed start: 0.25 /
    // 0.75 = 1/3 at 4.25.
    recolorer.StartTime = recolorer.LastTime = Now + 4 * Tick;
    for (double t : {0.5, 1.5, 3.0, 4.0}) {
        SceneTime = Now + t * Tick;
        recolorer.Render();
        EXPECT_EQ(child.Color, (tglcolor{0, 0, 0, 0})) << t;
        EXPECT_TRUE(recolorer.Active);
    }
    SceneTime = Now + 4.25 * Tick;
    recolorer.Render();
    EXPECT_NEAR(child.Color[0], 1 / 3.0, 1e-6);
    SceneTime = Now + 5.0 * Tick;
    recolorer.Render();
    // At 5.0 no time is left, but the run ends only in a frame later than its end.
    EXPECT_TRUE(recolorer.Active);
    SceneTime = Now + 5.25 * Tick;
    recolorer.Render();
    EXPECT_EQ(child.Color, (tglcolor{1, 1, 1, 1}));
    EXPECT_FALSE(recolorer.Active);
    recolorer.Clear();
}

// In the first frame no time has passed and none is left, and a plain 0 / 0 would put NaN into the
// colour. The second frame is past the end and gives the target.
TEST_F(Recolorers, AZeroDurationGivesNoNaN)
{
    ColorProbe child(1);
    tglrecolorer recolorer(5);
    recolorer.AddShared(&child);
    recolorer.StartRecolor(1, 1, 1, 1, 0);
    recolorer.Render();
    EXPECT_TRUE(Finite(child.Color));
    SceneTime = Now + Tick;
    recolorer.Render();
    EXPECT_EQ(child.Color, (tglcolor{1, 1, 1, 1}));
    recolorer.Clear();
}

// Dying is only a mark: the root still holds the recolorer after the frame that ends the run and
// frees it in its next Render, after which the pointer must not be used. At 0.5 the step is 0.5 /
// 0.5 = 1, so reaching the target does not by itself end the run.
TEST_F(Recolorers, AutoFreeDiesInTheFrameThatEndsTheRun)
{
    tglobj root(0, 0, 0, 0);
    ColorProbe child(1);
    auto* recolorer = new tglrecolorer(5);
    recolorer->AutoFree = true;
    recolorer->AddLinked(&child);
    recolorer->StartRecolor(1, 1, 1, 1, Tick);
    root.AddOwned(recolorer);
    SceneTime = Now + 0.5 * Tick;
    root.Render();
    EXPECT_FALSE(recolorer->Dying);
    SceneTime = Now + 1.5 * Tick;
    root.Render();
    EXPECT_TRUE(recolorer->Dying);
    root.Render();
    EXPECT_EQ(root.ChildCount, 0);
    EXPECT_EQ(child.Color, (tglcolor{1, 1, 1, 1}));
}

TEST_F(Recolorers, ClearingOrFreeingInMidRunSnapsToTheTarget)
{
    for (const bool byClear : {true, false}) {
        ColorProbe child(1);
        auto recolorer = std::make_unique<tglrecolorer>(5);
        recolorer->AddShared(&child);
        recolorer->StartRecolor(Target[0], Target[1], Target[2], Target[3], Tick);
        SceneTime = Now + 0.25 * Tick;
        recolorer->Render();
        if (byClear)
            recolorer->Clear();
        else
            recolorer.reset();
        EXPECT_EQ(child.Color, Target) << byClear;
        // Does nothing if the recolorer is already freed. After Clear it frees it here, once the
        // check has shown that Clear alone was enough.
        recolorer.reset();
    }
}

// A recolorer that was never started must not write a target when it is destroyed.
TEST_F(Recolorers, AnIdleRecolorerLeavesItsChildrenAlone)
{
    ColorProbe child(1);
    child.SetColor(0.2f, 0.3f, 0.4f, 1);
    {
        tglrecolorer never(5);
        never.AddShared(&child);
    }
    EXPECT_EQ(child.Color, (tglcolor{0.2f, 0.3f, 0.4f, 1}));
}

// A channel is a draw divided by 100, so 99 gives 0.99. This colour has a length of about 1.40,
// above the upper limit of 1.0, and is kept: the limits apply from the second colour on.
TEST_F(Recolorers, AnYcolorDrawsItsFirstColourUnbounded)
{
    ScriptedRandom random;
    random.Then({99, 99, 0});
    tglAnYcolor any(116, Tick, 0.5f, 1.0f);
    EXPECT_EQ(random.ranges, (std::vector<std::uint32_t>{100, 100, 100}));
    EXPECT_EQ(any.Color, (tglcolor{0.99f, 0.99f, 0, 1}));
    EXPECT_TRUE(any.Active);
    EXPECT_EQ(any.Duration, Tick);
    EXPECT_EQ(any.StartTime, Now);
}

// Brightness is the length of the red, green and blue vector, without alpha. Three equal channels
// of g have length g * sqrt(3), so the lower limit 0.5 gives 0.289 each. Three draws of 99 have
// length 1.71 and come down to 0.577 each.
TEST_F(Recolorers, AnYcolorBoundsTheBrightnessOfEveryLaterColour)
{
    struct Case {
        std::uint32_t r, g, b;
        tglcolor chosen;
    };
    const float grey = 0.5f / std::sqrt(3.0f);
    const float unit = 1 / std::sqrt(3.0f);
    const Case cases[] = {
        {0, 0, 0, {grey, grey, grey, 0.7f}},        // no direction: a grey of MinBright
        {10, 10, 10, {grey, grey, grey, 0.7f}},     // too dark: scaled up to MinBright
        {99, 99, 99, {unit, unit, unit, 0.7f}},     // too bright: scaled down to MaxBright
        {60, 0, 0, {0.6f, 0, 0, 0.7f}},             // within the bounds: kept
    };
    ScriptedRandom random;
    random.Then({20, 40, 60});
    ColorProbe child(1);
    tglAnYcolor any(116, Tick, 0.5f, 1.0f);
    any.Color[3] = 0.7f;  // the alpha of the animator's own colour stays
    any.AddShared(&child);
    double t = 0;
    tglcolor previous = any.Color;
    // A frame 1.5 durations after the last is past the end of the run that began there. It lands
    // the child on the old target, draws three numbers and starts the next run at its own time.
    for (const Case& c : cases) {
        random.Then({c.r, c.g, c.b});
        t += 1.5;
        SceneTime = Now + t * Tick;
        ASSERT_TRUE(RendersBalanced(any));
        EXPECT_EQ(child.Color, previous);  // snapped to the run that ended
        ExpectColorNear(any.Color, c.chosen, 1e-6f);
        EXPECT_EQ(any.StartTime, SceneTime);
        previous = any.Color;
    }
    EXPECT_EQ(random.Left(), 0u);
    any.Clear();
}

TEST_F(Recolorers, AnYcolorMovesHalfWayAfterALongPause)
{
    ScriptedRandom random;
    random.Then({100 - 1, 0, 0});
    ColorProbe child(1);
    tglAnYcolor any(116, Tick, 0, 2);
    any.AddShared(&child);
    SceneTime = Now + 0.75 * Tick;  // 0.75 since the start, 0.25 left: k = 3
    any.Render();
    EXPECT_NEAR(child.Color[0], 0.99f / 2, 1e-6);
    EXPECT_NEAR(child.Color[3], 0.5f, 1e-6);
    any.Clear();
}

// The series must outlive the animator that draws from it, and the global source is reset before
// the series goes out of scope. Frames 1.01 durations apart each end a run and so draw a new
// colour.
TEST_F(Recolorers, AnYcolorSoakStaysWithinItsBounds)
{
    SeriesRandomSource series(7);
    SetRandomSource(&series);
    ColorProbe child(1);
    {
        tglAnYcolor any(116, Tick, 0.5f, 1.0f);
        any.AddShared(&child);
        for (int run = 1; run <= 2000; ++run) {
            SceneTime = Now + run * 1.01 * Tick;
            any.Render();
            const float length = std::sqrt(any.Color[0] * any.Color[0] + any.Color[1] * any.Color[1] +
                                           any.Color[2] * any.Color[2]);
            ASSERT_GE(length, 0.5f - 1e-6f) << run;
            ASSERT_LE(length, 1.0f + 1e-6f) << run;
            ASSERT_TRUE(Finite(child.Color));
        }
        any.Clear();
    }
    SetRandomSource(nullptr);
}

namespace {

struct SizeCase {
    const char* name;
    std::vector<double> frames;
    std::vector<double> sizes;  // sphere radius / cube edge after each frame, from 1 towards 3
};

}  // namespace

// Step fractions as the recolorer's, but a long pause goes the whole way. A cube's size is its
// whole edge, whatever its SetSize takes.
class ResizeTable : public AnimatorGL, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ResizeTable, TimeToSize)
{
    const SizeCase& c = GetParam();
    tglsphere sphere(1, 0, 0, 0, 1);
    tglcube cube(2, 0, 0, 0, 1);
    tglresizer resizer(6);
    resizer.AddShared(&sphere);
    resizer.AddShared(&cube);
    resizer.StartResize(3, Tick);
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
        SceneTime = Now + c.frames[i] * Tick;
        ASSERT_TRUE(RendersBalanced(resizer));
        EXPECT_NEAR(sphere.GetSize(), c.sizes[i], 1e-5) << c.frames[i];
        EXPECT_NEAR(cube.GetSize(), c.sizes[i], 1e-5) << c.frames[i];
    }
    resizer.Clear();
}

// The way from 1 to 3 is 2: a third of it at 0.25 gives 1.667, and half of the remaining 1.333 at
// 0.5 gives 2.333. At 0.6 the step 0.6 / 0.4 is over 1 and counts as the whole way. A clock before
// the start leaves the size alone.
INSTANTIATE_TEST_SUITE_P(
    Frames, ResizeTable,
    ::testing::Values(SizeCase{"Quarters", {0.25, 0.5, 0.75, 1.25, 2}, {1 + 2 / 3.0, 1 + 4 / 3.0, 3, 3, 3}},
                      SizeCase{"LongPause", {0.6}, {3}},
                      SizeCase{"RepeatedFrame", {0.25, 0.25, 1.0, 1.0}, {1 + 2 / 3.0, 1 + 2 / 3.0, 3, 3}},
                      SizeCase{"ClockBeforeTheStart", {-0.5, 0, 1.5}, {1, 1, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Recolorers, ResizerSkipsWhatIsNotResizeableAndSnapsWhenFreed)
{
    tglsphere sphere(1, 0, 0, 0, 1);
    Probe plain(2);
    plain.X = 7;
    {
        tglresizer resizer(6);
        resizer.AddShared(&sphere);
        resizer.AddShared(&plain);
        resizer.StartResize(2, Tick);
        SceneTime = Now + 0.5 * Tick;
        resizer.Render();
        EXPECT_NEAR(sphere.GetSize(), 2, 1e-6);  // one frame at half time: k = 1
    }
    EXPECT_EQ(sphere.GetSize(), 2);
    EXPECT_EQ(plain.X, 7);
    EXPECT_EQ(plain.draws, 0);

    tglcube cube(3, 0, 0, 0, 1);
    // The clock goes back so that the second run starts at Now. Left at 0.5, the frame at 0.75
    // would step 0.25 / 0.75 of the way and leave the cube at 2.
    SceneTime = Now;
    {
        tglresizer resizer(6);
        resizer.AddShared(&cube);
        resizer.StartResize(4, Tick);
        SceneTime = Now + 0.75 * Tick;
        resizer.Render();
        EXPECT_NEAR(cube.GetSize(), 4, 1e-6);
        // The new run gets no frame, so only the destructor can bring the cube to 5.
        resizer.StartResize(5, Tick);
    }
    EXPECT_EQ(cube.GetSize(), 5);
}

TEST_F(Recolorers, ResizerWithAutoFreeDiesAtTheEnd)
{
    tglobj root(0, 0, 0, 0);
    tglsphere sphere(1, 0, 0, 0, 1);
    auto* resizer = new tglresizer(6);
    resizer->AutoFree = true;
    resizer->AddLinked(&sphere);
    resizer->StartResize(0.5f, Tick);
    root.AddOwned(resizer);
    SceneTime = Now + 1.5 * Tick;
    root.Render();
    EXPECT_TRUE(resizer->Dying);
    EXPECT_FALSE(resizer->Active);
    EXPECT_EQ(sphere.GetSize(), 0.5f);
    root.Render();
    EXPECT_EQ(root.ChildCount, 0);
}
