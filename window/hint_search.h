#pragma once
#include <move_hint.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

// The hint of the board tabs, searched on a thread of its own from a copy of the game taken when it was asked for.
// The game's thread takes the result when it is ready; a search no longer wanted is ended by dropping it, which
// stops the search and waits for its thread (a look at the stop every thousand nodes or so).
class THintSearch {
public:
    // `ready` is called on the search's thread once it has ended, also when it was dropped.
    THintSearch(const TGkuvek& game, std::chrono::steady_clock::duration budget, std::function<void()> ready = {});
    ~THintSearch();
    THintSearch(const THintSearch&) = delete;
    THintSearch& operator=(const THintSearch&) = delete;

    bool Ready() const { return done_.load(std::memory_order_acquire); }
    // After Ready: the hint, once.
    std::optional<TMoveHint> Take();
    // The position it was asked for, to tell whether the game is still there.
    const TGamePosition& AskedAt() const { return askedAt_; }

private:
    std::unique_ptr<TGkuvek> copy_;
    TGamePosition askedAt_;
    TMoveHint result_;
    std::atomic<bool> done_{false};
    bool taken_ = false;
    std::thread worker_;
};
