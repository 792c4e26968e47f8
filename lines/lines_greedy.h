#pragma once
#include "tglines.h"

#include <cstdint>
#include <optional>
#include <random>

struct LinesCell {
    int x = 0;
    int y = 0;
    bool operator==(const LinesCell&) const = default;
};

struct LinesMove {
    LinesCell from;
    LinesCell to;
};

// A greedy player, one move deep. A move is worth what the moved ball gains at its destination less what it
// leaves at its source. Lines: a finished line beats everything, else the most balls of its colour in five open
// cells in a row; Blocks: the size of its group. Best worth wins, then the larger gain, remaining ties at random
// from its own generator (the game's Random is left alone).
class TLinesGreedyPlayer {
public:
    TLinesGreedyPlayer(bool blocks, std::uint64_t seed);
    // None when no ball can move.
    std::optional<LinesMove> Choose(const tgLines& game);
    // For a player who asks: a move that removes balls now (the one that removes the most, the first of those),
    // otherwise Choose's move.
    std::optional<LinesMove> Hint(const tgLines& game);

private:
    bool blocks_;
    std::mt19937_64 ties_;
};
