/*
 * Runs one game's analysis on its own thread and keeps the result under a mutex, with the progress
 * in atomics that other threads can poll.
 */
#include "analysis_runner.h"

TAnalysisRunner::~TAnalysisRunner() { Cancel(); }

void TAnalysisRunner::Start(const TGameRecord& game, int moveTimeMs, Events events)
{
    // The old thread is joined first, so it can't write its result or counters over those reset
    // below.
    Cancel();
    {
        const std::lock_guard lock(mutex_);
        result_ = {};
    }
    done_.store(0, std::memory_order_release);
    total_.store(AnalysisPositions(game), std::memory_order_release);
    running_.store(true, std::memory_order_release);
    thread_ = std::jthread([this, game, moveTimeMs, events = std::move(events)](std::stop_token stop) {
        TGameAnalysis found = AnalyseGame(game, moveTimeMs, stop, [&](std::size_t done, std::size_t total) {
            done_.store(done, std::memory_order_release);
            if (events.Progress)
                events.Progress(done, total);
        });
        const bool complete = found.Complete;
        {
            const std::lock_guard lock(mutex_);
            result_ = std::move(found);
        }
        // Cleared only after the result is stored, so whoever waits for Running() to turn false
        // finds the new result.
        running_.store(false, std::memory_order_release);
        if (events.Done)
            events.Done(complete);
    });
}

void TAnalysisRunner::Cancel()
{
    if (!thread_.joinable())
        return;
    thread_.request_stop();
    thread_.join();
}

void TAnalysisRunner::Wait()
{
    if (thread_.joinable())
        thread_.join();
}

TGameAnalysis TAnalysisRunner::Result() const
{
    const std::lock_guard lock(mutex_);
    return result_;
}
