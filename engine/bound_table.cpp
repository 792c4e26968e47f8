/*
 * Packs a position's value bounds into one 64-bit word and keeps them in four-way buckets, read
 * and written with relaxed atomics and no lock. The top 18 bits of key.b pick the bucket; key.a,
 * the low 32 bits of key.b and the current generation must then all match. Probe and Store share
 * that test, so an entry of another generation is a miss to one and the first to be replaced by
 * the other.
 */
#include "bound_table.h"

#include <algorithm>

namespace {
// The data word: [check 32][generation 8][plies 8][lower 8][upper 8]; bounds are stored plus 128.
constexpr int CheckShift = 32, GenerationShift = 24, PliesShift = 16, LowerShift = 8;
std::uint64_t Field(std::uint64_t data, int shift) { return data >> shift & 0xFF; }
} // namespace

// Bounds must lie in -128..127, or plus 128 they spill into the neighbouring field: -3 is stored
// as 125.
std::uint64_t BoundTable::Pack(const BoundKey& key, Bounds bounds, int plies, std::uint8_t generation)
{
    return (key.b & 0xFFFFFFFF) << CheckShift | std::uint64_t{generation} << GenerationShift |
           std::uint64_t(plies & 0xFF) << PliesShift | std::uint64_t(bounds.lower + 128) << LowerShift |
           std::uint64_t(bounds.upper + 128);
}

bool BoundTable::Probe(const BoundKey& key, Bounds& out) const
{
    const std::uint8_t generation = generation_.load(std::memory_order_relaxed);
    for (const Entry& e : BucketOf(key).way) {
        const std::uint64_t data = e.data.load(std::memory_order_relaxed);
        if ((e.check.load(std::memory_order_relaxed) ^ data) != key.a || data >> CheckShift != (key.b & 0xFFFFFFFF) ||
            Field(data, GenerationShift) != generation)
            continue;
        out.lower = static_cast<std::int32_t>(Field(data, LowerShift)) - 128;
        out.upper = static_cast<std::int32_t>(Field(data, 0)) - 128;
        return true;
    }
    return false;
}

void BoundTable::Store(const BoundKey& key, Bounds bounds, int plies)
{
    Bucket& bucket = const_cast<Bucket&>(BucketOf(key));
    const std::uint8_t generation = generation_.load(std::memory_order_relaxed);
    Entry* victim = nullptr;
    int victimRank = 1 << 20;
    for (Entry& e : bucket.way) {
        const std::uint64_t data = e.data.load(std::memory_order_relaxed);
        const bool current = Field(data, GenerationShift) == generation;
        if ((e.check.load(std::memory_order_relaxed) ^ data) == key.a && data >> CheckShift == (key.b & 0xFFFFFFFF) &&
            current) {
            // Both bounds are true of the position: keep the narrower of each.
            const auto lower = static_cast<std::int32_t>(Field(data, LowerShift)) - 128;
            const auto upper = static_cast<std::int32_t>(Field(data, 0)) - 128;
            // Stored 2..9 and new 4..12 give 4..9; ranges that do not meet leave the new bounds as
            // they came.
            if (std::max(lower, bounds.lower) <= std::min(upper, bounds.upper))
                bounds = Bounds{std::max(lower, bounds.lower), std::min(upper, bounds.upper)};
            victim = &e;
            break;
        }
        // Ranks run from 0 to 256, below the starting victimRank, so a victim is always found.
        const int rank = current ? 1 + static_cast<int>(Field(data, PliesShift)) : 0;
        if (rank < victimRank) {
            victim = &e;
            victimRank = rank;
        }
    }
    const std::uint64_t data = Pack(key, bounds, plies, generation);
    victim->check.store(key.a ^ data, std::memory_order_relaxed);
    victim->data.store(data, std::memory_order_relaxed);
}
