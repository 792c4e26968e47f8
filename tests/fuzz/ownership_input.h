#pragma once
#include "random.h"
#include "tglobj.h"

#include <cstddef>
#include <cstdint>

// The fuzzer's bytes, read front to back; past the end every read gives 0.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Empty() const { return at_ >= size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    int Below(int n) { return n > 0 ? Byte() % n : 0; }
    // One of 256 steps of lo..hi.
    float Between(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Byte()) / 255; }
    // The small ids children share; objects that may be linked get one of their own (Linkable).
    std::int16_t Id() { return static_cast<std::int16_t>(Below(8)); }
    // 0 .. 2 s in days; 0 is a duration the scene must take too.
    double Duration() { return Below(9) * 0.25 / 86400.0; }
    // Half-cycles of blinkers and faders must be positive.
    double Period() { return (1 + Below(8)) * 0.25 / 86400.0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Random draws of the scene taken from the same bytes, so that an input replays exactly.
class InputRandom : public RandomSource {
public:
    explicit InputRandom(FuzzInput& in) : in_(in) { SetRandomSource(this); }
    ~InputRandom() override { SetRandomSource(nullptr); }
    std::uint32_t Next(std::uint32_t n) override { return n ? (in_.Byte() * 257u + in_.Byte()) % n : 0; }
    void Seed(std::uint64_t) override {}

private:
    FuzzInput& in_;
};

// One scene class the ownership fuzzer creates: a name for reports and a maker that builds and
// starts an object from the input.
struct OwnershipClass {
    const char* name;
    tglobj* (*make)(FuzzInput& in, std::int16_t id);
};

extern const OwnershipClass OwnershipClasses[];
// The root of the tree while an input runs: comets and flames may put their bursts and particles
// there, as the game's comets do into its star root.
extern tglobj* OwnershipHost;
extern const std::size_t OwnershipClassCount;
