#pragma once
#include <cstdint>
#include <random>

// The 64-bit Mersenne Twister of std::mt19937_64 with the draw of libstdc++'s uniform_int_distribution
// (Lemire's), the same numbers from the same seed, inline: the lightened search draws once for every move
// of every node it visits.
class MersenneDraws {
public:
    explicit MersenneDraws(std::uint64_t seed = 5489) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t Next64() { return Run(*this).Next64(); }
    // 0..n-1; n is at least 1.
    std::uint32_t Below(std::uint32_t n) { return Run(*this).Below(n); }

    // Draws in a loop with the place in the state kept out of memory; it goes back when the run ends.
    class Run {
    public:
        explicit Run(MersenneDraws& draws) : draws_(draws), index_(draws.index_) {}
        ~Run() { draws_.index_ = index_; }
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;
        std::uint64_t Next64()
        {
            if (index_ == StateWords) {
                draws_.Refill();
                index_ = 0;
            }
            std::uint64_t x = draws_.state_[index_++];
            x ^= (x >> 29) & 0x5555555555555555ull;
            x ^= (x << 17) & 0x71D67FFFEDA60000ull;
            x ^= (x << 37) & 0xFFF7EEE000000000ull;
            return x ^ (x >> 43);
        }
        std::uint32_t Below(std::uint32_t n) { return Below(n, static_cast<unsigned __int128>(Next64()) * n); }
        // Below(n) once the first number has been drawn and multiplied by n: the draw may take more.
        std::uint32_t Below(std::uint32_t n, unsigned __int128 product)
        {
            if (static_cast<std::uint64_t>(product) < n) [[unlikely]] {
                const std::uint64_t threshold = (0 - std::uint64_t{n}) % n;
                while (static_cast<std::uint64_t>(product) < threshold)
                    product = static_cast<unsigned __int128>(Next64()) * n;
            }
            return static_cast<std::uint32_t>(product >> 64);
        }

    private:
        MersenneDraws& draws_;
        int index_;
    };

private:
    static constexpr int StateWords = 312;
    void Refill();
    std::uint64_t state_[StateWords];
    int index_ = StateWords;
};

// The one process-wide random generator. Every draw of the game goes through Random(n);
// tests put a scripted source in its place to check the order of the draws.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform integer in 0..n-1; n is at least 1.
    virtual std::uint32_t Next(std::uint32_t n) = 0;
    virtual void Seed(std::uint64_t seed) = 0;
    // The generator behind Next when it is a MersenneDraws, for drawing inline; nullptr otherwise.
    virtual MersenneDraws* Inline() { return nullptr; }
};

// 0..n-1. Every call with n >= 1 draws, Random(1) too; n <= 0 gives 0 without a draw.
int Random(int n);
void Randomize();                 // reseed from the clock
// Replaces the generator; nullptr restores the built-in one. The caller keeps ownership.
void SetRandomSource(RandomSource* source);
// What Random(n) on this thread draws from, when that is a MersenneDraws: drawing n from it is Random(n).
// nullptr for a scripted source. Valid until the source is replaced or lent.
MersenneDraws* InlineRandom();

// A computer that thinks on its own thread draws exactly what it would draw on the engine's: between
// LendRandom and ReturnRandom (both on the engine's thread) the game's generator serves only the thread
// that holds a RandomBorrower, and every other thread draws from a generator of its own.
void LendRandom();
void ReturnRandom();
class RandomBorrower {
public:
    RandomBorrower();
    ~RandomBorrower();
    RandomBorrower(const RandomBorrower&) = delete;
    RandomBorrower& operator=(const RandomBorrower&) = delete;
};

// Draws from another source through Next alone, so that no search draws from it inline: for checking the inline
// draws against the plain ones.
class PlainDrawsOf final : public RandomSource {
public:
    explicit PlainDrawsOf(RandomSource& inner) : inner_(inner) {}
    std::uint32_t Next(std::uint32_t n) override { return inner_.Next(n); }
    void Seed(std::uint64_t seed) override { inner_.Seed(seed); }

private:
    RandomSource& inner_;
};

// A generator whose every reseed takes the next seed of a fixed series instead of the given one,
// so that runs which reseed from the clock at each game start can be replayed.
class SeriesRandomSource final : public RandomSource {
public:
    explicit SeriesRandomSource(std::uint64_t first) : next_(first), rng_(first) {}
    std::uint32_t Next(std::uint32_t n) override { return rng_.Below(n); }
    void Seed(std::uint64_t) override { rng_.Seed(next_++); }
    MersenneDraws* Inline() override { return &rng_; }

private:
    std::uint64_t next_;
    MersenneDraws rng_;
};
