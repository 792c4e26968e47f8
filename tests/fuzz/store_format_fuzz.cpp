// The store's reader and writer: any bytes parse without a crash, and what the writer makes of them
// reads back to the same text when written again.
#include <store_format.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto entries = ParseStore(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!entries)
        return size > StoreMaxFileBytes ? 0 : (std::abort(), 0);
    const std::string written = FormatStore(*entries);
    const auto again = ParseStore(written);
    if (written.size() <= StoreMaxFileBytes && (!again || FormatStore(*again) != written))
        std::abort();
    return 0;
}
