// The readers of the kept games: any bytes are taken or refused without a crash, and what is taken writes back to
// the same bytes. Each input is tried as it is and with its checksum mended, so that the checks behind the checksum
// are reached too.
#include <kept_game_format.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Try(std::string_view bytes)
{
    if (const auto board = ParseKeptBoardGame(bytes); board && FormatKeptBoardGame(*board) != bytes)
        std::abort();
    if (const auto lines = ParseKeptLines(bytes); lines && FormatKeptLines(*lines) != bytes)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Try(bytes);
    if (size >= 4 && size <= KeptGameMaxBytes) {
        std::string mended(bytes.substr(0, size - 4));
        const std::uint32_t crc = KeptGameChecksum(mended);
        for (int k = 0; k < 4; ++k)
            mended.push_back(static_cast<char>((crc >> (8 * k)) & 0xFF));
        Try(mended);
    }
    return 0;
}
