#pragma once
#include "board.h"
#include "game_history.h"

#include <optional>
#include <string>
#include <string_view>

// Cells are named by the engine's numbering: column letters a..k from the left, row numbers 1..9 with row 1 the
// flat board's top row (the 3D board draws it at its bottom, so that the name under a cell is the same on both).
std::string CellName(int col, int row);
// "c3" to (3, 3); nothing for anything else (upper case, a row 0, two-digit rows).
std::optional<std::pair<int, int>> ParseCellName(std::string_view text);

// One turn in the notation: a clone by its target ("c3"), a jump by source and target ("a1-c3"), a pass "--".
struct TNotatedMove {
    bool Pass = false;
    bool Clone = false;
    int FromCol = 0, FromRow = 0; // a jump's source; 0 for a clone or a pass
    int ToCol = 0, ToRow = 0;
    bool operator==(const TNotatedMove&) const = default;
};

std::string FormatMove(const TNotatedMove& move);
// The notation of a move from its source and offset, as the engine and the history hold it.
std::string FormatMove(int col, int row, int dx, int dy);
std::string FormatMove(const THistoryEntry& entry);
// Nothing, with the reason in `why`, for text that is not a move in the notation: a jump must go two cells in
// some direction (a move to a neighbour is a clone, written by its target alone).
std::optional<TNotatedMove> ParseMove(std::string_view text, std::string* why = nullptr);
