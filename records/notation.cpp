/*
 * Converts between board coordinates, history entries and the short text of cells and moves.
 * Formatting and parsing share one cell syntax, a letter and a digit, so text made from a valid
 * move reads back as the same move. Parsing checks only the shape of a move; whether it is legal
 * on a board is left to the caller.
 */
#include "notation.h"

#include <algorithm>
#include <cstdlib>

std::string CellName(int col, int row)
{
    // Out of range gives a text that ParseCellName refuses, so a bad cell cannot read back as
    // another one.
    if (col < 1 || col > MaxColumns || row < 1 || row > MaxRows)
        return "??";
    return {static_cast<char>('a' + col - 1), static_cast<char>('0' + row)};
}

std::optional<std::pair<int, int>> ParseCellName(std::string_view text)
{
    // The length is tested first, since the indexing after it needs both characters.
    if (text.size() != 2 || text[0] < 'a' || text[0] >= 'a' + MaxColumns || text[1] < '1' || text[1] >= '1' + MaxRows)
        return std::nullopt;
    return std::pair{text[0] - 'a' + 1, text[1] - '0'};
}

std::string FormatMove(const TNotatedMove& move)
{
    if (move.Pass)
        return "--";
    if (move.Clone)
        return CellName(move.ToCol, move.ToRow);
    return CellName(move.FromCol, move.FromRow) + "-" + CellName(move.ToCol, move.ToRow);
}

std::string FormatMove(int col, int row, int dx, int dy)
{
    if (IsClone(dx, dy))
        return CellName(col + dx, row + dy);
    return CellName(col, row) + "-" + CellName(col + dx, row + dy);
}

std::string FormatMove(const THistoryEntry& entry) { return FormatMove(entry.Col, entry.Row, entry.DX, entry.DY); }

std::optional<TNotatedMove> ParseMove(std::string_view text, std::string* why)
{
    auto refuse = [&](std::string reason) -> std::optional<TNotatedMove> {
        if (why)
            *why = std::move(reason);
        return std::nullopt;
    };
    // Must come before the search for a dash, which would split this into two empty cell names and
    // refuse it.
    if (text == "--")
        return TNotatedMove{true, false, 0, 0, 0, 0};
    if (const auto to = ParseCellName(text))
        return TNotatedMove{false, true, 0, 0, to->first, to->second};
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos)
        return refuse("'" + std::string(text) + "' is not a move (c3, a1-c3 or --)");
    const auto from = ParseCellName(text.substr(0, dash));
    const auto to = ParseCellName(text.substr(dash + 1));
    if (!from || !to)
        return refuse("'" + std::string(text) + "' is not a move (c3, a1-c3 or --)");
    const int dx = to->first - from->first, dy = to->second - from->second;
    // The longer of the two distances counts: a1-c2 (2 and 1) is a jump, a1-b2 (1 and 1) a
    // neighbour, a1-d1 (3 and 0) neither.
    if (std::max(std::abs(dx), std::abs(dy)) != 2) {
        if (std::max(std::abs(dx), std::abs(dy)) == 1)
            return refuse(std::string(text) + " goes to a neighbour: a clone is written by its target alone (" +
                          CellName(to->first, to->second) + ")");
        return refuse(std::string(text) + " is no jump: a jump goes two cells");
    }
    return TNotatedMove{false, false, from->first, from->second, to->first, to->second};
}
