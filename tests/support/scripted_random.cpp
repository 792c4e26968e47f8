/*
 * Serves draws from the front of a queue that Then and Repeat extend at the back, so a test may
 * add values between draws.
 */
#include "scripted_random.h"

#include <gtest/gtest.h>

std::uint32_t ScriptedRandom::Next(std::uint32_t n)
{
    // Recorded before anything can fail, so the size is this draw's number in the messages below.
    ranges.push_back(n);
    if (mode_ == Mode::Lowest)
        return 0;
    if (mode_ == Mode::Highest)
        return n - 1;
    if (script_.empty()) {
        ADD_FAILURE() << "unscripted draw " << ranges.size() << " of Random(" << n << ")";
        throw UnscriptedDraw("unscripted draw");
    }
    const std::uint32_t value = script_.front();
    script_.pop_front();
    EXPECT_LT(value, n) << "scripted value out of range for draw " << ranges.size();
    // A scripted 7 for n = 5 fails the test but returns 2.
    return value % n;
}

ScriptedRandom& ScriptedRandom::Then(std::uint32_t value)
{
    script_.push_back(value);
    return *this;
}

ScriptedRandom& ScriptedRandom::Then(std::initializer_list<std::uint32_t> values)
{
    script_.insert(script_.end(), values);
    return *this;
}

ScriptedRandom& ScriptedRandom::Repeat(std::uint32_t value, std::size_t count)
{
    script_.insert(script_.end(), count, value);
    return *this;
}
