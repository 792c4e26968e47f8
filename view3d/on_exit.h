#pragma once
#include <utility>

// Runs an action on every way out of a scope, an exception included, unless dismissed.
template <class Action>
class TOnExit {
public:
    explicit TOnExit(Action action) : action_(std::move(action)) {}
    ~TOnExit()
    {
        if (armed_)
            action_();
    }
    // The scope hands the action on (to a display that runs it when it ends).
    void Dismiss() { armed_ = false; }
    TOnExit(const TOnExit&) = delete;
    TOnExit& operator=(const TOnExit&) = delete;

private:
    Action action_;
    bool armed_ = true;
};
