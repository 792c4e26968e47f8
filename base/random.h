#pragma once
#include <cstdint>
#include <random>

// The one process-wide random generator. Every draw of the game goes through Random(n);
// tests put a scripted source in its place to check the order of the draws.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform integer in 0..n-1; n is at least 1.
    virtual std::uint32_t Next(std::uint32_t n) = 0;
    virtual void Seed(std::uint64_t seed) = 0;
};

// 0..n-1. Every call with n >= 1 draws, Random(1) too; n <= 0 gives 0 without a draw.
int Random(int n);
void Randomize();                 // reseed from the clock
// Replaces the generator; nullptr restores the built-in one. The caller keeps ownership.
void SetRandomSource(RandomSource* source);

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

// A generator whose every reseed takes the next seed of a fixed series instead of the given one,
// so that runs which reseed from the clock at each game start can be replayed.
class SeriesRandomSource final : public RandomSource {
public:
    explicit SeriesRandomSource(std::uint64_t first) : next_(first), rng_(first) {}
    std::uint32_t Next(std::uint32_t n) override;
    void Seed(std::uint64_t) override { rng_.seed(next_++); }

private:
    std::uint64_t next_;
    std::mt19937_64 rng_;
};
