#pragma once
#include "little_endian.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// Byte output shared by the generators of the binary data files.

inline void AppendSingle(std::vector<unsigned char>& out, float value)
{
    unsigned char b[4];
    EncodeSingle(value, b);
    out.insert(out.end(), b, b + 4);
}

// False, with a message, when the file could not be written whole.
inline bool WriteAsset(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (out.flush())
        return true;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
}
