#pragma once
#include <board.h>

#include <string_view>

// A field written as text: its rows from the top as on the flat board, separated by '/', one character a
// cell from the left: '1'-'4' a chip of that player, '.' an empty cell, '#' a hole.
struct FieldText {
    int Width = 0;
    int Height = 0;
    TBoard Owner;
    TBoard Exists; // 1 for a cell of the field, 0 for a hole
    TCounts Counts;
    int Cells = 0; // the cells that are no holes
};

// Throws an OptionError naming `option` and saying what is wrong: an unknown character, rows of unequal
// length, a size outside 2x2..11x9, or chips of fewer than two players.
FieldText ParseFieldText(std::string_view option, std::string_view text);
