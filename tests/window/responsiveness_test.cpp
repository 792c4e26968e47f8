#include <window_fixture.h>

#include <expert_search.h>

#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int Slack = 3; // the sanitizers slow the window's own drawing, not the search's thread alone
#else
constexpr int Slack = 1;
#endif

double MsSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// While level-5 computers and the expert think on the largest field, the window's own timer keeps its pace,
// and "Stop game" ends the search and the game at once.
TEST_F(WindowTest, TheWindowStaysResponsiveWhileTheComputerThinks)
{
    auto form = MakeForm();
    Apply(*form, {.Width = 11, .Height = 9,
                  .Types = {-1, TypeComputer, TypeComputer, TypeComputer, TypeComputer}, .Level = 5,
                  .Levels = {0, 0, 0, 0, ExpertLevel}});
    TGkuvek& e = *form->Engine;
    int moves = 0, searches = 0, thinkingLooks = 0;
    auto move = e.OnMove;
    e.OnMove = [&, move](std::unique_ptr<TMoveRecord> m) {
        ++moves;
        move(std::move(m));
    };
    double worstLateMs = 0;
    Clock::time_point last = Clock::now();
    bool wasThinking = false;
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        const bool thinking = e.Thinking();
        if (thinking && wasThinking) {
            ++thinkingLooks;
            worstLateMs = std::max(worstLateMs, std::chrono::duration<double, std::milli>(now - last).count() - 10);
        }
        if (wasThinking && !thinking)
            ++searches;
        wasThinking = thinking;
        last = now;
    });
    probe.start();
    Child<QPushButton>(*form, "Button1")->click();
    // Three whole searches, then the stop in the middle of the next one, once the probe has watched a
    // search for 20 looks. A level-5 opening search on every core can end between two looks, so the moves
    // count the searches; the expert in the last seat thinks for most of its second whatever the machine.
    ASSERT_TRUE(PumpUntil([&] { return moves >= 3 && thinkingLooks >= 20 && e.Thinking(); }, 120000));
    probe.stop();
    const int movesBefore = moves;
    const Clock::time_point click = Clock::now();
    Child<QPushButton>(*form, "Button7")->click();
    ASSERT_TRUE(PumpUntil([&] { return !e.Thinking() && e.State == StateIdle; }, 5000));
    const double stopMs = MsSince(click);
    std::printf("responsiveness: worst lateness of a 10 ms timer over %d searches and %d looks %.1f ms; stop %.1f ms\n",
                searches, thinkingLooks, worstLateMs, stopMs);
    EXPECT_LE(worstLateMs, 50.0 * Slack);
    EXPECT_LE(stopMs, 100.0 * Slack);
    // A stopped search makes no move, now or later.
    TickCounter ticks(*form);
    ASSERT_TRUE(ticks.Wait(5));
    EXPECT_EQ(moves, movesBefore);
    EXPECT_TRUE(e.Stopped);
}

} // namespace
