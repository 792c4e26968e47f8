/*
 * Builds font files in memory, byte by byte, and puts them into temporary folders for the loader
 * tests. The FontBytes methods append to one string and return the object, so calls chain in file
 * order. Nothing checks that order, which lets tests write broken records as easily as good ones.
 */
#include "font_bytes.h"

#include <fstream>
#include <stdexcept>
#include <stdlib.h>

FontBytes& FontBytes::Single(float value)
{
    unsigned char b[4];
    EncodeSingle(value, b);
    bytes_.append(reinterpret_cast<const char*>(b), 4);
    return *this;
}

FontBytes& FontBytes::Width(float w)
{
    bytes_ += static_cast<char>(fontop::Width);
    return Single(w);
}

// Each point takes an opcode and three four-byte singles, so a stroke of two points is 2 + 2 * 13
// + 1 = 29 bytes. The record stays open until End.
FontBytes& FontBytes::Stroke(unsigned char mode, const std::vector<Vertex>& points)
{
    bytes_ += static_cast<char>(fontop::Begin);
    bytes_ += static_cast<char>(mode);
    for (const Vertex& p : points) {
        bytes_ += static_cast<char>(fontop::Vertex);
        Single(p[0]).Single(p[1]).Single(p[2]);
    }
    bytes_ += static_cast<char>(fontop::Close);
    return *this;
}

FontBytes& FontBytes::End()
{
    bytes_ += static_cast<char>(fontop::End);
    return *this;
}

FontBytes& FontBytes::Empty(int n)
{
    bytes_.append(static_cast<std::size_t>(n), static_cast<char>(fontop::End));
    return *this;
}

FontBytes& FontBytes::Raw(std::initializer_list<unsigned char> bytes)
{
    for (unsigned char b : bytes)
        bytes_ += static_cast<char>(b);
    return *this;
}

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kuvek-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the string must be writable and is stored
    // only afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Write(const std::string& name, const std::string& bytes) const
{
    const std::string file = Path(name);
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

int OpenDescriptors()
{
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}
