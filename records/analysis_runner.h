#pragma once
#include "game_analysis.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

// The analysis of one game on a thread of its own, for a window that goes on meanwhile. It tells its progress and
// its end through the callbacks, which run on the analysis thread: a window hands them over to its own thread, and
// they never call the runner itself (its Cancel and Start wait for that thread).
class TAnalysisRunner {
public:
    struct Events {
        TAnalysisProgress Progress;               // after each position
        std::function<void(bool complete)> Done; // once, at the end; complete unless cancelled
    };

    TAnalysisRunner() = default;
    ~TAnalysisRunner(); // cancels and waits
    TAnalysisRunner(const TAnalysisRunner&) = delete;
    TAnalysisRunner& operator=(const TAnalysisRunner&) = delete;

    // Cancels any analysis that runs, then starts one of `game` (copied).
    void Start(const TGameRecord& game, int moveTimeMs, Events events = {});
    // Ends the search that runs and waits for the thread; the moves searched so far stay in Result.
    void Cancel();
    // Waits for the analysis to end by itself.
    void Wait();
    bool Running() const { return running_.load(std::memory_order_acquire); }
    std::size_t Done() const { return done_.load(std::memory_order_acquire); }
    std::size_t Total() const { return total_.load(std::memory_order_acquire); }
    // What the last analysis found; taken once it has ended.
    TGameAnalysis Result() const;

private:
    mutable std::mutex mutex_;
    TGameAnalysis result_;
    std::atomic<bool> running_{false};
    std::atomic<std::size_t> done_{0}, total_{0};
    std::jthread thread_;
};
