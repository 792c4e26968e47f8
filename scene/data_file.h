#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Reads a whole data file, refusing anything that could hang or flood the game: only a regular
// file (a FIFO of the same name would block the open for ever), at most maxBytes of it. The file
// is closed on every path. GL-free.
struct DataFile {
    enum Status { Read, Missing, NotRegular, TooLarge, Failed };
    Status status = Missing;
    std::vector<unsigned char> bytes;
};

DataFile ReadDataFile(const std::string& path, std::size_t maxBytes);
