#pragma once
#include <game_record.h>

#include <optional>
#include <string>

// kuvek-cli's record files: read whole (at most a record's length), written as one.
std::optional<std::string> ReadRecordFile(const std::string& path, std::string& why);
bool WriteRecordFile(const std::string& path, const std::string& text, std::string& why);
// A finished or broken-off game of the engine as a record, dated today (UTC).
TGameRecord RecordOfGame(const TGkuvek& engine);
