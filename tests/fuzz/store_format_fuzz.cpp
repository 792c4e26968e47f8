// The store's reader and writer: any bytes parse without a crash, what the writer makes of them reads
// back to the same text when written again, and the writer held to a limit never goes over it, keeps
// every entry it is told is its own, and what it writes reads back the same.
#include <store_format.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Require(bool holds)
{
    if (!holds)
        std::abort();
}

void CheckWithin(const std::vector<TStoreEntry>& entries, const std::string& whole, unsigned char ownMask,
                 std::size_t limit)
{
    // Which entries are the writer's own follows from their key, as the game's own keys do.
    const auto own = [ownMask](const TStoreEntry& e) {
        return !e.Key.empty() && ((static_cast<unsigned char>(e.Key.front()) ^ e.Key.size()) & ownMask) != 0;
    };
    const std::optional<std::string> written = FormatStoreWithin(entries, own, limit);
    std::vector<TStoreEntry> mine;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(mine), own);
    if (!written) {
        Require(FormatStore(mine).size() > limit);
        return;
    }
    Require(written->size() <= limit);
    if (whole.size() <= limit)
        Require(*written == whole);
    const auto back = ParseStore(*written);
    Require(back.has_value());
    Require(FormatStore(*back) == *written);
    for (const TStoreEntry& e : mine)
        Require(std::find(back->begin(), back->end(), e) != back->end());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto entries = ParseStore(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!entries) {
        Require(size > StoreMaxFileBytes);
        return 0;
    }
    const std::string written = FormatStore(*entries);
    const auto again = ParseStore(written);
    if (written.size() <= StoreMaxFileBytes)
        Require(again && FormatStore(*again) == written);
    // The writer's own entries and a limit below the whole follow from the bytes, so that the saved
    // inputs keep being read as the files they are.
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    const auto ownMask = static_cast<unsigned char>(hash >> 24);
    CheckWithin(*entries, written, ownMask, hash % (written.size() + 1));
    CheckWithin(*entries, written, ownMask, StoreMaxFileBytes);
    return 0;
}
