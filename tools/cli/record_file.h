#pragma once
#include <game_record.h>

#include <optional>
#include <string>

// kuvek-cli's record files: read whole (at most a record's length), written as one.
std::optional<std::string> ReadRecordFile(const std::string& path, std::string& why);
bool WriteRecordFile(const std::string& path, const std::string& text, std::string& why);
// Today's date (UTC) as a record writes it: "2027-01-04".
std::string TodaysDate();
