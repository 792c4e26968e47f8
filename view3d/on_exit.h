#pragma once
#include <utility>

// Runs an action on every way out of a scope, an exception included.
template <class Action>
class TOnExit {
public:
    explicit TOnExit(Action action) : action_(std::move(action)) {}
    ~TOnExit() { action_(); }
    TOnExit(const TOnExit&) = delete;
    TOnExit& operator=(const TOnExit&) = delete;

private:
    Action action_;
};
