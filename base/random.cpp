#include "random.h"

#include <atomic>
#include <chrono>
#include <random>

namespace {

class MersenneSource final : public RandomSource {
public:
    std::uint32_t Next(std::uint32_t n) override
    {
        return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(engine_);
    }
    void Seed(std::uint64_t seed) override { engine_.seed(seed); }

private:
    std::mt19937_64 engine_{20091};
};

MersenneSource builtIn;
RandomSource* active = &builtIn;
std::atomic<bool> lent{false};
thread_local bool borrower = false;

RandomSource& ThreadsOwn()
{
    thread_local MersenneSource own = [] {
        MersenneSource s;
        s.Seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        return s;
    }();
    return own;
}

} // namespace

int Random(int n)
{
    if (n <= 0)
        return 0;
    RandomSource& source = lent.load(std::memory_order_acquire) && !borrower ? ThreadsOwn() : *active;
    return static_cast<int>(source.Next(static_cast<std::uint32_t>(n)));
}

void LendRandom() { lent.store(true, std::memory_order_release); }
void ReturnRandom() { lent.store(false, std::memory_order_release); }
RandomBorrower::RandomBorrower() { borrower = true; }
RandomBorrower::~RandomBorrower() { borrower = false; }

void Randomize()
{
    active->Seed(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

void SetRandomSource(RandomSource* source) { active = source ? source : &builtIn; }


std::uint32_t SeriesRandomSource::Next(std::uint32_t n)
{
    return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(rng_);
}
