#pragma once
#include "game_history.h"
#include "record_replay.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A game as a record: its field and slots, its moves and how it ended.
struct TGameRecord {
    THistoryField Field;
    TPlayerSlots Players{};
    // From the position in which the first player was to move; the moves up to the cursor are the game.
    TGameHistory History;
    int Result = -1; // -1 the game goes on, 0 a draw, else the winner
    std::string Date; // as it was written, e.g. "2027-01-04"; empty for none
};

// The game on the engine's field as it stands: its field, slots, history and end.
TGameRecord RecordOfGame(const TGkuvek& engine, std::string date);

inline constexpr std::size_t RecordMaxBytes = 1 << 20;
inline constexpr std::string_view RecordFirstLine = "kuvek game record 1";

// The record as text (the format is in the README). Nothing when the history cannot be written so that it reads
// back: it starts from a position the setup lines cannot give.
std::optional<std::string> FormatGameRecord(const TGameRecord& game);

struct TRecordError {
    int Line = 0; // 1-based; 0 for the text as a whole
    std::string Reason;
};
struct TRecordReading {
    std::optional<TGameRecord> Game;
    TRecordError Error; // when there is no game
};
// Reads a record and replays its moves by the rules; any fault refuses the whole record with its line.
TRecordReading ParseGameRecord(std::string_view text);

// A result as the record's header writes it: "unfinished", "draw", "player 2 won".
std::string ResultText(int result);

// The same start and the same moves, with the same turns and passes. A clone is written by its target alone, so
// that which neighbour of the target it came from is not compared.
bool SameGame(const TGameHistory& a, const TGameHistory& b);
