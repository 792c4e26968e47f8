/*
 * Draws whole numbers from one replaceable source, at first a built-in Mersenne Twister with a
 * fixed seed. Random and Randomize both go to whichever source is active.
 */
#include "random.h"

#include <chrono>
#include <random>

namespace {

class MersenneSource final : public RandomSource {
public:
    std::uint32_t Next(std::uint32_t n) override
    {
        // Both ends are included, hence n - 1. An n of 0 would wrap round, which Random prevents.
        return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(engine_);
    }
    void Seed(std::uint64_t seed) override { engine_.seed(seed); }

private:
    std::mt19937_64 engine_{20091};
};

MersenneSource builtIn;
RandomSource* active = &builtIn;

} // namespace

int Random(int n)
{
    if (n <= 0)
        return 0;
    return static_cast<int>(active->Next(static_cast<std::uint32_t>(n)));
}

void Randomize()
{
    active->Seed(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

void SetRandomSource(RandomSource* source) { active = source ? source : &builtIn; }


std::uint32_t SeriesRandomSource::Next(std::uint32_t n)
{
    return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(rng_);
}
