#include "fake_host.h"

#include <frame_pacer.h>
#include <scripted_random.h>

#include <gtest/gtest.h>

namespace {

TEST(FramePacer, IntervalOfTheScreenAndSixtyWhereItReportsNone)
{
    EXPECT_DOUBLE_EQ(FrameIntervalFor(60), 1.0 / 60);
    EXPECT_DOUBLE_EQ(FrameIntervalFor(75), 1.0 / 75);
    EXPECT_DOUBLE_EQ(FrameIntervalFor(0), 1.0 / 60);
    EXPECT_DOUBLE_EQ(FrameIntervalFor(-1), 1.0 / 60);
}

TEST(FramePacer, AFrameIsDueOnceTheIntervalHasPassed)
{
    TFramePacer pacer;
    EXPECT_TRUE(pacer.Due(100)) << "unpaced: always";
    pacer.Interval = 1.0 / 60;
    EXPECT_TRUE(pacer.Due(100)) << "nothing drawn yet";
    pacer.Drawn(100);
    EXPECT_FALSE(pacer.Due(100 + Seconds(0.01)));
    EXPECT_TRUE(pacer.Due(100 + Seconds(0.012))) << "within half a timer tick of the interval";
    EXPECT_TRUE(pacer.Due(100 + Seconds(0.02)));
    EXPECT_TRUE(pacer.Due(99)) << "a clock set back draws at once";
}

// The window's timer ticks every 10 ms of the scene clock; a 60 Hz screen gets every other tick.
TEST(FramePacer, TheTimerDrawsNoMoreThanTheScreenShowsAndTheMoveCountsAllItCan)
{
    ScriptedRandom random;
    FakeHost host;
    host.stars = false;
    host.view.CometsOn = false;
    host.view.TexturesOn = false;
    host.SetField(3, 3, {{1, 1, 1}});
    host.stepPerFrame = 0;
    host.Redraw();
    host.view.Pacer.Interval = 1.0 / 60;
    const int before = host.frames;
    for (int tick = 0; tick < 100; ++tick) {
        host.clock += Seconds(0.01);
        host.view.TimerTick();
        // The mouse draws as often as the timer does, no more.
        host.view.GLPanel1MouseMove(false, tick % 2 ? 10 : 20, 10);
    }
    EXPECT_EQ(host.frames - before, 50);
    // The blocking loops are not paced: a second of animation draws a frame per step of the clock.
    host.stepPerFrame = Seconds(0.005);
    int frames = 0;
    host.view.PlayFor(1.0, [&frames](int counted) { frames = counted; }, T3DView::BoardDisplay);
    EXPECT_GT(frames, 150);
}

} // namespace
