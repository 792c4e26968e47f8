/*
 * Loads one raw material image from disk and turns each failure into an exception. ReadTextureFile
 * looks the name up, opens it, examines the open descriptor and fills a buffer, then leaves it to
 * TextureImageFromBytes to decide whether enough bytes came. A missing name gets one fixed
 * message; the other failures carry the path and a reason.
 */
#include "texture_file.h"

#include <data_file.h>
#include <scene_error.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

[[noreturn]] void ThrowMissing() { throw SceneError("TEXTURE FILE DOESN'T EXIST"); }

// ENOTDIR means that a leading part of the path is not a directory, so no file of that name can
// exist there either.
bool IsMissing(int error) { return error == ENOENT || error == ENOTDIR; }

}  // namespace

MaterialImage TextureImageFromBytes(std::span<const std::uint8_t> bytes, const std::string& file)
{
    if (bytes.size() < TextureFileBytes)
        throw SceneIoError(file, "read beyond end of file");
    MaterialImage image;
    std::copy_n(bytes.begin(), image.size(), image.begin());
    return image;
}

MaterialImage ReadTextureFile(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (IsMissing(errno))
            ThrowMissing();
        throw SceneIoError(path, std::strerror(errno));
    }
    // Non-blocking, so that opening a FIFO returns at once; fstat then refuses it.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    // The file can vanish between the stat and the open, so a missing name is told apart here a
    // second time.
    if (file.Get() < 0) {
        if (IsMissing(errno))
            ThrowMissing();
        throw SceneIoError(path, std::strerror(errno));
    }
    if (::fstat(file.Get(), &info) != 0)
        throw SceneIoError(path, std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        throw SceneIoError(path, "not a regular file");

    MaterialImage buffer;
    std::size_t got = 0;
    // A read may deliver less than was asked: after 10000 of the 16384 bytes the next call asks
    // for the other 6384 at offset 10000. End of file leaves got short, which
    // TextureImageFromBytes then reports.
    while (got < buffer.size()) {
        const ssize_t n = ::read(file.Get(), buffer.data() + got, buffer.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw SceneIoError(path, std::strerror(errno));
        if (n == 0)
            break;
        got += std::size_t(n);
    }
    return TextureImageFromBytes(std::span(buffer).first(got), path);
}
