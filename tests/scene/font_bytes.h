#pragma once
#include "font_file.h"
#include "scene_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

// Writes font files byte by byte, for tests of the loader.
class FontBytes {
public:
    FontBytes& Width(float w);
    // 0x01 mode, a 0x03 per point, 0x02.
    FontBytes& Stroke(unsigned char mode, const std::vector<Vertex>& points);
    FontBytes& End();
    // n records that draw nothing.
    FontBytes& Empty(int n);
    FontBytes& Raw(std::initializer_list<unsigned char> bytes);
    FontBytes& Single(float value);

    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// A folder of its own under the system's temporary folder, removed with its files.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    std::string Write(const std::string& name, const std::string& bytes) const;
    std::string Path(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// The descriptors this process holds open.
int OpenDescriptors();
