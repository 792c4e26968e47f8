/*
 * Keeps scene time as a double, with whole days for the date and the fraction for the time of day.
 */
#include "scene_clock.h"

#include <scene_globals.h>

#include <ctime>

double LocalDays(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    using namespace std::chrono;
    const sys_days date = year_month_day{std::chrono::year{year}, std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
    constexpr sys_days epoch = 1899y / December / 30;
    // Noon on 31 December 1899 gives 1.5.
    const double seconds = hour * 3600.0 + minute * 60.0 + second + millisecond / 1000.0;
    return static_cast<double>((date - epoch).count()) + seconds / SecondsPerDay;
}

TSceneClock::TSceneClock()
{
    using namespace std::chrono;
    const auto wall = system_clock::now();
    // Read right after the wall clock, so that both name practically the same moment.
    origin_ = steady_clock::now();
    const std::time_t t = system_clock::to_time_t(wall);
    std::tm local{};
    localtime_r(&t, &local);
    // The calendar fields stop at whole seconds, so the milliseconds are taken separately; a
    // remainder of -250 becomes 750.
    const auto ms = duration_cast<milliseconds>(wall.time_since_epoch()).count() % 1000;
    start_ = LocalDays(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                       local.tm_sec, static_cast<int>(ms < 0 ? ms + 1000 : ms));
}

double TSceneClock::Now() const
{
    using namespace std::chrono;
    // A duration<double> counts in seconds, whatever the clock's own tick.
    const duration<double> elapsed = steady_clock::now() - origin_;
    return start_ + elapsed.count() / SecondsPerDay;
}
