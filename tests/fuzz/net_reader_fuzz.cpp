// The NURBS net reader over arbitrary bytes, with the logo's counts and with counts taken from
// the input: a net is read whole or refused with a SceneError.
#include "net_file.h"
#include "scene_error.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

void Read(const std::string& bytes, int rows, int perRow)
{
    std::istringstream in(bytes);
    try {
        const auto net = ReadNet(in, rows, perRow, "fuzz.sfc");
        if (net.size() != std::size_t(rows) * std::size_t(perRow) * 3 || bytes.size() < net.size() * 4)
            std::abort();
    } catch (const SceneError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Read(bytes, 10, 3);
    if (size >= 2)
        Read(bytes.substr(2), static_cast<std::int8_t>(data[0]), data[1]);
    return 0;
}
