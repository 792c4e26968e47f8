#pragma once
#include <atomic>
#include <cstdint>

// Proven bounds of the fast search's positions, shared by all the threads of one owner's search. For one computer on one field
// a position's value depends only on the chips, the side to move and the plies left, so a bound proven once
// holds wherever the position comes again. The key is 128 bits of hash over all of that and the set-up;
// entries are two words (key xor data, data), so a torn or foreign entry is never taken for a hit.
struct BoundKey {
    std::uint64_t a = 0, b = 0;
};

// What a search knows of a position's value: lower <= value <= upper.
struct Bounds {
    std::int32_t lower, upper;
};

class BoundTable {
public:
    static constexpr std::int32_t Unbounded = 127;
    BoundTable() = default;
    BoundTable(const BoundTable&) = delete;
    BoundTable& operator=(const BoundTable&) = delete;

    // A new search: the entries of earlier ones no longer count (each search costs the same, whatever ran
    // before it), and they give way first.
    void NextGeneration() { generation_.fetch_add(1, std::memory_order_relaxed); }
    bool Probe(const BoundKey& key, Bounds& out) const;
    // `plies` ranks the entry: deeper ones are kept before shallower ones of this generation.
    void Store(const BoundKey& key, Bounds bounds, int plies);

private:
    static constexpr int BucketBits = 18;
    static constexpr int Ways = 4;
    struct Entry {
        std::atomic<std::uint64_t> check{0}, data{0};
    };
    struct alignas(64) Bucket {
        Entry way[Ways];
    };
    static std::uint64_t Pack(const BoundKey& key, Bounds bounds, int plies, std::uint8_t generation);
    const Bucket& BucketOf(const BoundKey& key) const { return buckets_[key.b >> (64 - BucketBits)]; }

    Bucket buckets_[std::size_t{1} << BucketBits];
    std::atomic<std::uint8_t> generation_{0};
};
