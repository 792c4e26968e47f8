#pragma once
#include <chrono>

// Days since 30 December 1899 of a local calendar date and time.
double LocalDays(int year, int month, int day, int hour, int minute, int second, int millisecond);

// The scene clock: the local date and time read once, at construction, plus the elapsed time
// of a steady clock, in days. It never goes back, so a daylight-saving change or a stepped
// system clock cannot hold an animation loop for an hour.
class TSceneClock {
public:
    TSceneClock();
    double Now() const;

private:
    double start_;
    std::chrono::steady_clock::time_point origin_;
};
