/*
 * Formats the engine's game as a record and writes it into a folder, which is made if needed.
 */
#include "match_records.h"

#include "record_file.h"

#include <cstdio>
#include <filesystem>

bool WriteMatchRecord(const std::string& dir, int game, const TGkuvek& engine)
{
    std::error_code error;
    // This overload reports through error instead of throwing; a folder that could not be made
    // shows when the write fails.
    std::filesystem::create_directories(dir, error);
    char name[32];
    std::snprintf(name, sizeof name, "game-%04d.kuvek", game);
    const std::string path = (std::filesystem::path(dir) / name).string();
    // Without a text the write is skipped and why keeps its preset message.
    const std::optional<std::string> text = FormatGameRecord(RecordOfGame(engine, TodaysDate()));
    std::string why = "the game cannot be written as a record";
    if (!text || !WriteRecordFile(path, *text, why)) {
        std::fprintf(stderr, "kuvek-cli match: %s: %s\n", path.c_str(), why.c_str());
        return false;
    }
    return true;
}
