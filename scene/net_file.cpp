/*
 * Reads a NURBS control net from a stream as one block of bytes and decodes it into floats, once
 * the counts have passed the range check.
 */
#include "net_file.h"

#include "little_endian.h"
#include "scene_error.h"

#include <string>

void CheckNetCounts(int rows, int perRow)
{
    if (rows < 3 || perRow < 3 || rows > MaxNetCount || perRow > MaxNetCount)
        throw SceneError("NURBS net of " + std::to_string(rows) + " x " + std::to_string(perRow) +
                         " points: each count must lie in 3.." + std::to_string(MaxNetCount));
}

std::vector<float> ReadNet(std::istream& in, int rows, int perRow, std::string_view file)
{
    // Must precede the multiplication: a negative count cast to size_t would ask for a huge
    // buffer.
    CheckNetCounts(rows, perRow);
    const std::size_t values = std::size_t(rows) * std::size_t(perRow) * 3;
    std::vector<unsigned char> bytes(values * 4);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A stream that had already failed gives a count of 0 and is caught here too.
    if (static_cast<std::size_t>(in.gcount()) != bytes.size())
        throw SceneIoError(std::string(file), "the NURBS net is shorter than " + std::to_string(bytes.size()) + " bytes");
    std::vector<float> net(values);
    for (std::size_t i = 0; i < values; ++i)
        net[i] = DecodeSingle(&bytes[4 * i]);
    return net;
}
