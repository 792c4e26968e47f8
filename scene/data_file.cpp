/*
 * Reads a whole file into memory under a size limit and reports file trouble as a status instead
 * of an exception. ReadDataFile tests the name, opens it, repeats the test on the descriptor and
 * reads to the end of the file. Bytes are handed back only with the status Read; the other
 * outcomes leave the vector empty.
 */
#include "data_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileDescriptor::~FileDescriptor()
{
    // A failed open is held as a negative number, and there is nothing to close then.
    if (fd_ >= 0)
        close(fd_);
}

DataFile ReadDataFile(const std::string& path, std::size_t maxBytes)
{
    DataFile file;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        file.status = errno == ENOENT || errno == ENOTDIR ? DataFile::Missing : DataFile::Failed;
        return file;
    }
    if (!S_ISREG(info.st_mode)) {
        file.status = DataFile::NotRegular;
        return file;
    }
    // Non-blocking, in case the name has become a FIFO since the stat.
    const FileDescriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
        file.status = errno == ENOENT ? DataFile::Missing : DataFile::Failed;
        return file;
    }
    if (fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        file.status = DataFile::NotRegular;
        return file;
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        file.status = DataFile::TooLarge;
        return file;
    }
    // One byte more than expected shows a file that grew after the fstat.
    file.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t got = 0;
    while (got < file.bytes.size()) {
        const ssize_t n = read(fd.Get(), file.bytes.data() + got, file.bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            file.bytes.clear();
            file.status = DataFile::Failed;
            return file;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
        // A full buffer means the file outgrew its reported size. It doubles up to maxBytes + 1,
        // where the extra byte proves the excess: with a limit of 100 and a reported 40, the
        // buffer goes 41, 82, 101, and 101 bytes read give TooLarge.
        if (got == file.bytes.size() && got <= maxBytes)
            file.bytes.resize(std::min(maxBytes + 1, 2 * got));
    }
    if (got > maxBytes) {
        file.bytes.clear();
        file.status = DataFile::TooLarge;
        return file;
    }
    // Cuts off the unfilled tail, at least the one spare byte. An empty file ends here too, as
    // Read with no bytes.
    file.bytes.resize(got);
    file.bytes.shrink_to_fit();
    file.status = DataFile::Read;
    return file;
}
