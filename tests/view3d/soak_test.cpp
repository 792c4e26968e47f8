#include "fake_host.h"

#include <random.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// The user's side of the window, reduced to what reaches the 3D presenter: clicks, hover and
// drags on the panel, "Stop the game", "New game", tab changes and timer ticks, some of them
// arriving between the frames of a display.
class Soak {
public:
    Soak(FakeHost& host, std::uint32_t seed) : host_(host), events_(seed) {}

    void Act(bool nested)
    {
        TGkuvek& engine = host_.engine;
        const int kind = Pick(nested ? 10 : 12);
        const int x = Pick(host_.width + 40) - 20, y = Pick(host_.height + 40) - 20;
        if (kind <= 4) {
            ClickSensibly();
        } else if (kind == 5) {
            host_.view.GLPanel1MouseDown(true, x, y);
        } else if (kind == 6) {
            host_.view.GLPanel1MouseMove(Pick(3) == 0, x, y);
        } else if (kind == 7) {
            host_.view.TimerTick();
        } else if (kind == 8) {
            // "Stop the game".
            engine.Stop();
            Raise(engine.OnClear, &engine);
        } else if (kind == 9) {
            // Away to another tab and back to "3D Kuvek".
            engine.Stop();
            Raise(engine.OnClear, &engine);
            host_.board.Bind3D();
        } else if (engine.TraceDepth == 0 && (engine.State == StateIdle || Pick(4) == 0)) {
            // A new game starts from the timer only, when no engine call runs.
            engine.FieldWidth = 2 + Pick(4);
            engine.FieldHeight = 2 + Pick(4);
            engine.StartGame();
        }
    }

    // A click in the middle of a cell a player would choose: one of the mover's chips, or a
    // cell up to two away from the selection.
    void ClickSensibly()
    {
        const TGkuvek& engine = host_.engine;
        const int w = std::max(1, engine.FieldWidth), h = std::max(1, engine.FieldHeight);
        int c = 1 + Pick(w), r = 1 + Pick(h);
        if (engine.State == StateAwaitFrom) {
            for (int tries = 0; tries < 40 && engine.Owner(c, r) != engine.Current; ++tries) {
                c = 1 + Pick(w);
                r = 1 + Pick(h);
            }
        } else if (engine.State == StateAwaitTo) {
            c = std::clamp(engine.SelCol + Pick(5) - 2, 1, w);
            r = std::clamp(engine.SelRow + Pick(5) - 2, 1, h);
        }
        const int x = (2 * c - 1) * host_.width / (2 * w);
        const int y = host_.height - (2 * r - 1) * host_.height / (2 * h);
        host_.view.GLPanel1MouseDown(true, x, y);
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(events_); }

private:
    FakeHost& host_;
    std::mt19937 events_;
};

TEST(PresenterSoak, ClicksStopsNewGamesAndTabChanges)
{
    SeriesRandomSource series(20261222);
    SetRandomSource(&series);
    FakeHost host;
    host.width = 96;
    host.height = 80;
    host.stepPerFrame = Seconds(0.15);
    TGkuvek& engine = host.engine;
    engine.DefaultField = true;
    engine.Delay = false;
    engine.Players[1] = {KindHuman, false, 1};
    engine.Players[2] = {KindComputer, false, 1};
    engine.Players[3] = {KindComputer, true, 1};
    engine.Players[4] = {KindNone, false, 1};
    Soak soak(host, 7);
    int depth = 0;
    host.onFrame = [&](int) {
        if (depth > 0 || soak.Pick(40) != 0)
            return;
        ++depth;
        soak.Act(true);
        --depth;
    };
    host.board.Bind3D();
    for (int step = 0; step < 1500; ++step) {
        soak.Act(false);
        ASSERT_EQ(host.view.DrawDepth, 0);
        ASSERT_TRUE(host.view.TimerRedraw);
        ASSERT_TRUE(host.timer);
        if (!host.view.SceneRoot)
            continue;
        ASSERT_EQ(host.view.BoardRoot != nullptr, host.view.SceneRoot->Find(366) != nullptr);
    }
    const auto played = [&](std::pair<int, int> range) { return std::count(host.sounds.begin(), host.sounds.end(), range); };
    EXPECT_GT(played({0, 1130}), 20) << "fly-ins";
    EXPECT_GT(played({1130, 1950}), 20) << "selections";
    EXPECT_GT(played({2200, 2700}), 50) << "moves";
    EXPECT_GT(played({2700, 7000}), 3) << "winners";
    SetRandomSource(nullptr);
}

} // namespace
