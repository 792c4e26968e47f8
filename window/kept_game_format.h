#pragma once
#include <game_history.h>
#include <tglines.h>

#include <array>
#include <cstdint>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The files that keep a game in progress over a restart: a mark naming the kind of game, the game in little-endian
// binary, and a CRC-32 of everything before it. A reader takes a file whole or not at all.
inline constexpr std::size_t KeptGameMaxBytes = 1 << 20;

// The board game: the field with its holes, the slots, and the history from the start (the position at its cursor
// is the one in play: whose turn, the turn count of the stall rule).
struct TKeptBoardGame {
    THistoryField Field;
    std::array<TPlayerRec, MaxPlayers + 1> Players{}; // 1..4
    TGamePosition Start;
    std::vector<THistoryEntry> Entries;
    std::size_t Cursor = 0;
};

// Lines or Blocks: the position, the move that can still be taken back and the draws kept for the next move.
struct TKeptLines {
    bool Blocks = false;
    TLinesPosition Position;
    TLinesUndoStep Undo;
    std::vector<TLinesDraw> Redraws;
};

// The CRC-32 (as zlib computes it) that closes a file over the bytes before it.
std::uint32_t KeptGameChecksum(std::string_view bytes);

std::string FormatKeptBoardGame(const TKeptBoardGame& game);
// Nothing for a file that is not one of ours, is damaged, or holds a game the rules could not have reached.
std::optional<TKeptBoardGame> ParseKeptBoardGame(std::string_view bytes);
std::string FormatKeptLines(const TKeptLines& game);
std::optional<TKeptLines> ParseKeptLines(std::string_view bytes);
