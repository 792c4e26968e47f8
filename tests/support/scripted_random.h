#pragma once
#include "random.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <vector>

// Thrown by a draw past the end of the script, out of the code under test and into the test,
// which then fails: any made-up value could send a draw loop round for ever.
struct UnscriptedDraw : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The one scripted random source of the tests: every draw comes from the script, in order, and
// is recorded with the range it was asked for. It replaces the game's generator while it lives.
// Lowest and Highest answer every draw with the lowest or highest value instead, for draws too
// many to script (a search's thinning).
class ScriptedRandom : public RandomSource {
public:
    enum class Mode { Script, Lowest, Highest };
    explicit ScriptedRandom(Mode mode = Mode::Script, std::initializer_list<std::uint32_t> script = {})
        : mode_(mode), script_(script)
    {
        SetRandomSource(this);
    }
    ~ScriptedRandom() override { SetRandomSource(nullptr); }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    // A draw beyond the script, or a scripted value not below n, fails the test.
    std::uint32_t Next(std::uint32_t n) override;
    void Seed(std::uint64_t) override { ranges.push_back(Reseeded); }

    ScriptedRandom& Then(std::uint32_t value);
    ScriptedRandom& Then(std::initializer_list<std::uint32_t> values);
    ScriptedRandom& Repeat(std::uint32_t value, std::size_t count);
    std::size_t Left() const { return script_.size(); }

    static constexpr std::uint32_t Reseeded = 0;  // stands in ranges where the generator was reseeded
    std::vector<std::uint32_t> ranges;             // the n of every draw, in order

private:
    Mode mode_;
    std::deque<std::uint32_t> script_;
};
