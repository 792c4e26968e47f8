/*
 * Supplies the game's random numbers and decides which generator a thread draws from. Random and
 * InlineRandom both ask DrawingSource, which gives the active source, except to a thread without a
 * RandomBorrower while that source is lent.
 */
#include "random.h"

#include <atomic>
#include <chrono>

namespace {

class MersenneSource final : public RandomSource {
public:
    std::uint32_t Next(std::uint32_t n) override { return engine_.Below(n); }
    void Seed(std::uint64_t seed) override { engine_.Seed(seed); }
    MersenneDraws* Inline() override { return &engine_; }

private:
    // The fixed seed gives the same draws in every run until something reseeds it.
    MersenneDraws engine_{20091};
};

MersenneSource builtIn;
RandomSource* active = &builtIn;
std::atomic<bool> lent{false};
thread_local bool borrower = false;

RandomSource& ThreadsOwn()
{
    // Built and seeded from the clock at the thread's first draw here, then kept until the thread
    // ends.
    thread_local MersenneSource own = [] {
        MersenneSource s;
        s.Seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        return s;
    }();
    return own;
}

RandomSource& DrawingSource() { return lent.load(std::memory_order_acquire) && !borrower ? ThreadsOwn() : *active; }

} // namespace

int Random(int n)
{
    if (n <= 0)
        return 0;
    return static_cast<int>(DrawingSource().Next(static_cast<std::uint32_t>(n)));
}

MersenneDraws* InlineRandom() { return DrawingSource().Inline(); }

void MersenneDraws::Seed(std::uint64_t seed)
{
    state_[0] = seed;
    for (int i = 1; i < StateWords; ++i)
        state_[i] = 6364136223846793005ull * (state_[i - 1] ^ (state_[i - 1] >> 62)) + static_cast<std::uint64_t>(i);
    // Marks the state as used up, so that the next draw refills it first.
    index_ = StateWords;
}

void MersenneDraws::Refill()
{
    constexpr int Shift = 156;
    constexpr std::uint64_t Upper = ~0ull << 31, Lower = ~Upper, Twist = 0xB5026F5AA96619E9ull;
    auto mix = [&](int i, int next, int far) {
        const std::uint64_t y = (state_[i] & Upper) | (state_[next] & Lower);
        // 0 - (y & 1) is all ones for an odd y and zero for an even one, so Twist is applied
        // without a branch.
        state_[i] = state_[far] ^ (y >> 1) ^ (Twist & (0 - (y & 1)));
    };
    int i = 0;
    for (; i < StateWords - Shift; ++i)
        mix(i, i + 1, i + Shift);
    // The far word now wraps round: i = 156 reads word 0, which this refill has already renewed.
    for (; i < StateWords - 1; ++i)
        mix(i, i + 1, i + Shift - StateWords);
    mix(StateWords - 1, 0, Shift - 1);
    index_ = 0;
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


