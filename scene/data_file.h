#pragma once
#include <cstddef>
#include <string>
#include <vector>

// An open file descriptor, closed when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// Reads a whole data file, refusing anything that could hang or flood the game: only a regular
// file (a FIFO of the same name would block the open for ever), at most maxBytes of it. The file
// is closed on every path. GL-free.
struct DataFile {
    enum Status { Read, Missing, NotRegular, TooLarge, Failed };
    Status status = Missing;
    std::vector<unsigned char> bytes;
};

DataFile ReadDataFile(const std::string& path, std::size_t maxBytes);
