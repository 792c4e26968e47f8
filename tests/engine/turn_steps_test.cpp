#include "engine_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// A host with a loop of its own, as the window has: steps are asked for and run from the loop, the
// computer thinks on its own thread, and its result comes back through a queue the loop empties.
class SteppingHost : public TTurnHost {
public:
    bool RunsSteps() const override { return true; }
    void ScheduleStep() override { ++scheduled; }
    void Post(std::function<void()> call) override
    {
        const std::lock_guard lock(mutex_);
        posted_.push_back(std::move(call));
        ready_.notify_one();
    }
    void ShowError(const std::string& text) override { errors.push_back(text); }

    // One turn of the loop: a posted call, else a step asked for, else (while a search runs) a short
    // wait for its result with the progress polled. False when nothing is left to do.
    bool RunOnce(TGkuvek& engine)
    {
        std::function<void()> call;
        {
            std::unique_lock lock(mutex_);
            if (posted_.empty() && scheduled == 0 && engine.Thinking())
                ready_.wait_for(lock, std::chrono::milliseconds(1));
            if (!posted_.empty()) {
                call = std::move(posted_.front());
                posted_.pop_front();
            }
        }
        if (call) {
            call();
            return true;
        }
        if (scheduled > 0) {
            --scheduled;
            engine.RunStep();
            return true;
        }
        if (engine.Thinking()) {
            engine.PollProgress();
            return true;
        }
        return false;
    }
    void Drive(TGkuvek& engine)
    {
        while (RunOnce(engine)) {
        }
    }
    std::size_t Posted()
    {
        const std::lock_guard lock(mutex_);
        return posted_.size();
    }

    int scheduled = 0;
    std::vector<std::string> errors;

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> posted_;
};

struct TurnSteps : ::testing::Test {
    EngineGlobalsReset reset;
    SteppingHost host;
    TGkuvek e;
    EventLog log{e};
    TurnSteps() { e.SetHost(&host); }

    void StartDefault(TGkuvek& engine, int w, int h, const std::string& players)
    {
        engine.DefaultField = true;
        engine.FieldWidth = w;
        engine.FieldHeight = h;
        SetPlayers(engine, players);
        engine.StartGame();
    }
};

std::vector<std::array<int, 4>> MovesOf(const EventLog& log)
{
    std::vector<std::array<int, 4>> moves;
    for (const TMoveRecord& m : log.moves)
        moves.push_back({m.FromCol, m.FromRow, m.ToCol, m.ToRow});
    return moves;
}

TEST_F(TurnSteps, EachEntryPointReturnsAfterItsOwnStep)
{
    StartDefault(e, 5, 5, "h,h");
    // The start shows the field and asks for the first turn; the turn itself is the next step.
    EXPECT_THAT(log.events, ::testing::ElementsAre("Break", "Clear", "FieldInit", "Score"));
    EXPECT_EQ(host.scheduled, 1);
    EXPECT_TRUE(e.StepPending());
    host.Drive(e);
    EXPECT_EQ(log.events.back(), "Turn");
    EXPECT_EQ(e.State, StateAwaitFrom);
    log.Clear();
    e.Click(1, 1);
    e.Click(2, 2);
    EXPECT_THAT(log.events, ::testing::ElementsAre("Select(1,1)", "Move(human)"));
    // Clicks while the move is shown find the turn done.
    e.Click(5, 5);
    EXPECT_EQ(log.events.size(), 2u);
    host.Drive(e);
    EXPECT_THAT(log.events, ::testing::ElementsAre("Select(1,1)", "Move(human)", "Score", "Turn"));
    EXPECT_EQ(e.Current, 2);
}

TEST_F(TurnSteps, AHeldTurnWaitsForTheLastRelease)
{
    StartDefault(e, 5, 5, "c1,h");
    e.HoldTurn();
    e.HoldTurn();
    host.Drive(e);
    // The first turn waits while the display of the field is held.
    EXPECT_EQ(log.Count("Turn"), 0);
    e.ReleaseTurn();
    host.Drive(e);
    EXPECT_EQ(log.Count("Turn"), 0);
    e.ReleaseTurn();
    EXPECT_EQ(host.scheduled, 1);
    host.Drive(e);
    EXPECT_EQ(log.Count("Move(computer)"), 1);
    EXPECT_EQ(e.State, StateAwaitFrom);
    EXPECT_EQ(e.Current, 2);
}

TEST_F(TurnSteps, TheComputerThinksApartAndPlaysTheSameGame)
{
    // The same seeds give the same game whether the computers think inside their steps or on their
    // own thread: the same values, candidates and draws (thinning included).
    auto play = [&](TGkuvek& engine, EventLog& engineLog, bool stepping) {
        SeriesRandomSource series(42);
        SetRandomSource(&series);
        StartDefault(engine, 6, 5, "c2,c1l,c3");
        if (stepping)
            host.Drive(engine);
        SetRandomSource(nullptr);
        return std::pair(MovesOf(engineLog), engine.Status);
    };
    TGkuvek inline_;
    EventLog inlineLog(inline_);
    const auto inside = play(inline_, inlineLog, false);
    const auto apart = play(e, log, true);
    EXPECT_GT(inside.first.size(), 10u);
    EXPECT_EQ(apart, inside);
    EXPECT_FALSE(e.Thinking());
}

TEST_F(TurnSteps, AStopDuringASearchOnItsThreadMakesNoMove)
{
    SetCustomField(e, BigSearchField());
    SetPlayers(e, "c5,c5");
    e.StartGame();
    while (!e.Thinking() && host.RunOnce(e)) {
    }
    ASSERT_TRUE(e.Thinking());
    // The progress the search publishes, polled as the window's timer does it.
    while (e.ProgressPos < 2 && host.Posted() == 0)
        e.PollProgress();
    e.Stop();
    EXPECT_FALSE(e.Thinking());
    EXPECT_EQ(e.State, StateIdle);
    // The stopped search may have posted its result already: it goes nowhere.
    host.Drive(e);
    EXPECT_EQ(log.Count("Move(computer)"), 0);
    EXPECT_FALSE(e.StepPending());
    // The next game starts afresh and plays.
    StartDefault(e, 5, 5, "c1,h");
    host.Drive(e);
    EXPECT_EQ(log.Count("Move(computer)"), 1);
    EXPECT_EQ(e.State, StateAwaitFrom);
}

TEST_F(TurnSteps, AnEngineGoneBeforeItsResultArrivesIsLeftAlone)
{
    auto engine = std::make_unique<TGkuvek>();
    engine->SetHost(&host);
    StartDefault(*engine, 5, 5, "c3,c3");
    while (!engine->Thinking() && host.RunOnce(*engine)) {
    }
    ASSERT_TRUE(engine->Thinking());
    engine.reset();
    // Whatever the search posted before it was stopped finds the engine gone.
    TGkuvek other;
    host.Drive(other);
    EXPECT_EQ(host.Posted(), 0u);
}

TEST_F(TurnSteps, AComputersGameToTheStallLimitRunsInConstantStack)
{
    // Holes keep the chips apart: only jumps, 1,500 turns until the stall rule ends it.
    const SeededGames seeded(1);
    SetCustomField(e, JumpOnlyField());
    SetPlayers(e, "c1,c1");
    std::vector<const void*> frames;
    const TEngineEvent logged = e.OnTurn;
    e.OnTurn = [&](TGkuvek* sender) {
        logged(sender);
        frames.push_back(__builtin_frame_address(0));
    };
    e.StartGame();
    host.Drive(e);
    EXPECT_EQ(e.QuietTurns, StallTurns);
    EXPECT_EQ(e.Status, "No winner.");
    ASSERT_GT(frames.size(), 1000u);
    // Every turn's handler runs at the one depth of the host's loop.
    EXPECT_EQ(std::count(frames.begin(), frames.end(), frames.front()), static_cast<long>(frames.size()));
}

TEST_F(TurnSteps, DelayWaitsForAClickBeforeTheMoveIsCarriedOut)
{
    e.Delay = true;
    StartDefault(e, 5, 5, "c1,h");
    host.Drive(e);
    ASSERT_EQ(log.Count("Move(computer)"), 1);
    EXPECT_EQ(e.State, StateShowingMove);
    EXPECT_EQ(e.Counts[1], 2);
    e.Click(3, 3);
    host.Drive(e);
    EXPECT_GE(e.Counts[1], 3);
    EXPECT_EQ(e.State, StateAwaitFrom);
    EXPECT_EQ(e.Current, 2);
}

} // namespace
