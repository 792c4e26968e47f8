// The texture file reader on arbitrary bytes: from a block, and from a file of those bytes read
// through the path (a memory file, so no disk is touched). Either gives the first image bytes,
// or an I/O error exactly when there are fewer than an image holds.
#include "texture_file.h"

#include <scene_error.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

void CheckImage(const MaterialImage& image, const std::uint8_t* data, std::size_t size)
{
    Check(size >= TextureFileBytes && std::equal(image.begin(), image.end(), data));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        CheckImage(TextureImageFromBytes({data, size}, "fuzz"), data, size);
    } catch (const SceneIoError& e) {
        Check(size < TextureFileBytes && e.File() == "fuzz");
    }

    const int fd = ::memfd_create("drops.teX", MFD_CLOEXEC);
    if (fd < 0)
        return 0;
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, size - written);
        if (n <= 0)
            break;
        written += std::size_t(n);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    try {
        CheckImage(ReadTextureFile(path), data, written);
    } catch (const SceneIoError& e) {
        Check(written < TextureFileBytes && e.File() == path);
    }
    ::close(fd);
    return 0;
}
