#pragma once
#include <array>
#include <cstdint>
#include <string>

// Cells are 1-based: column 1..11, row 1..9; (1, 1) is the top-left cell of the flat board.
inline constexpr int MaxColumns = 11;
inline constexpr int MaxRows = 9;
inline constexpr int BoardBytes = MaxColumns * MaxRows;
inline constexpr int MaxPlayers = 4;

// Byte of cell (c, r) at (c - 1) * 9 + (r - 1): column by column.
constexpr int CellIndex(int col, int row) { return (col - 1) * MaxRows + (row - 1); }

struct TBoard {
    std::array<std::uint8_t, BoardBytes> bytes{};

    std::uint8_t& operator()(int col, int row) { return bytes[CellIndex(col, row)]; }
    std::uint8_t operator()(int col, int row) const { return bytes[CellIndex(col, row)]; }
    void Fill(std::uint8_t value) { bytes.fill(value); }
    bool operator==(const TBoard&) const = default;
};

// Chips per player; indexed by player 1..4.
struct TCounts {
    std::array<std::uint8_t, MaxPlayers> n{};

    std::uint8_t& operator[](int player) { return n[player - 1]; }
    std::uint8_t operator[](int player) const { return n[player - 1]; }
    bool operator==(const TCounts&) const = default;
};

enum TPlayerKind : std::uint8_t { KindComputer = 0, KindHuman = 1, KindNone = 2 };

struct TPlayerRec {
    std::uint8_t Kind = KindComputer;
    bool Lightened = false;
    std::uint8_t Level = 1;
};

// Indexed 1..4; entry 0 is unused so that player numbers index directly. Colours are 24-bit RGB, red in
// the high byte. Each engine starts from these; the window puts in the names and colours of its store.
inline constexpr std::array<const char*, MaxPlayers + 1> DefaultPlayerNames{"", "Red", "Blue", "Green", "Yellow"};
inline constexpr std::array<std::uint32_t, MaxPlayers + 1> DefaultPlayerColors{0, 0xDD4444, 0x4444DD, 0x22DD44,
                                                                               0xCCCC44};

// S chips and E empty cells (S + E <= 99) give at most 24 * min(S, E) legal moves.
inline constexpr int MaxLegalMoves = 24 * (BoardBytes / 2);

// A move is a source cell and one of 24 offsets; the offsets are always tried dx -2..2, dy -2..2.
constexpr bool IsClone(int dx, int dy) { return dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1; }
