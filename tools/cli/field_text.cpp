/*
 * Reads a field from text in one pass, row by row, filling the board, the chips of each player and
 * the number of cells together. Row 1 sets the width that the others must match. Whatever breaks a
 * rule is thrown as an OptionError, so a returned field is complete: "1.#/.2." gives width 3,
 * height 2, 5 cells and one chip each for players 1 and 2.
 */
#include "field_text.h"

#include <number_option.h>

#include <string>

FieldText ParseFieldText(std::string_view option, std::string_view text)
{
    const std::string name(option);
    // Throws and so never returns; the code after each call relies on the rule being kept.
    auto refuse = [&](const std::string& why) { throw OptionError(name + ": " + why); };
    FieldText field;
    std::size_t at = 0;
    for (;;) {
        const std::size_t slash = text.find('/', at);
        const std::string_view row = text.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at);
        // Checked before any cell of the row is written, so no row beyond MaxRows reaches the
        // boards.
        if (++field.Height > MaxRows)
            refuse("more than " + std::to_string(MaxRows) + " rows");
        if (field.Height == 1) {
            if (row.size() < 2 || row.size() > MaxColumns)
                refuse("row 1 has " + std::to_string(row.size()) + " cells; a row has 2 to " +
                       std::to_string(MaxColumns));
            field.Width = static_cast<int>(row.size());
        } else if (static_cast<int>(row.size()) != field.Width) {
            refuse("row " + std::to_string(field.Height) + " has " + std::to_string(row.size()) + " cells, row 1 has " +
                   std::to_string(field.Width));
        }
        for (int c = 1; c <= field.Width; ++c) {
            const char ch = row[c - 1];
            if (ch == '#')
                continue;
            field.Exists(c, field.Height) = 1;
            ++field.Cells;
            if (ch >= '1' && ch <= '0' + MaxPlayers) {
                field.Owner(c, field.Height) = static_cast<std::uint8_t>(ch - '0');
                ++field.Counts[ch - '0'];
            } else if (ch != '.') {
                refuse(std::string("'") + ch + "' in row " + std::to_string(field.Height) +
                       " is no cell: use 1-4 for a chip, . for an empty cell, # for a hole, / between rows");
            }
        }
        if (slash == std::string_view::npos)
            break;
        // After a final slash this is the end of the text, and the next pass finds an empty row,
        // which the width check refuses.
        at = slash + 1;
    }
    if (field.Height < 2)
        refuse("one row; a field has 2 to " + std::to_string(MaxRows) + " rows separated by /");
    int players = 0;
    for (int p = 1; p <= MaxPlayers; ++p)
        players += field.Counts[p] > 0;
    if (players < 2)
        refuse("chips of at least two players are needed (1-4)");
    return field;
}
