/*
 * Moves record text between disk and memory in binary mode, so bytes pass unchanged, and supplies
 * the date. Failures come back as an empty result or false, with the reason in why.
 */
#include "record_file.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>

std::optional<std::string> ReadRecordFile(const std::string& path, std::string& why)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    // The last, short block makes read fail but still counts: 5000 bytes arrive as 4096 and then
    // 904.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checking after each block stops an oversized file early.
        if (text.size() > RecordMaxBytes) {
            why = "longer than a record can be";
            return std::nullopt;
        }
    }
    return text;
}

bool WriteRecordFile(const std::string& path, const std::string& text, std::string& why)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Flushing here brings out a late write error while it can still be reported.
    if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush()) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

std::string TodaysDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    char date[16] = "";
    if (!gmtime_r(&now, &utc) || std::strftime(date, sizeof date, "%Y-%m-%d", &utc) == 0)
        return {};
    return date;
}
