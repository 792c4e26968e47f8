#pragma once
#include "board.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// A position of the board game between turns: the chips, whose turn it is and the turns since the number of chips
// last changed (the stall rule counts them).
struct TGamePosition {
    TBoard Owner;
    TCounts Counts;
    std::uint8_t Current = 0;
    std::int32_t QuietTurns = 0;
    bool operator==(const TGamePosition&) const = default;
};

// What is needed of a position besides the move to take it back.
struct THistoryTurn {
    std::uint8_t Current = 0;
    std::int32_t QuietTurns = 0;
    bool operator==(const THistoryTurn&) const = default;
};

// One move of a game with what it turned: the neighbours of its target, numbered 0..7 with the column offset
// outer and the row offset inner (-1..1 each, the target itself skipped), and the owner each had before.
struct THistoryEntry {
    std::uint8_t Player = 0;
    std::int8_t Col = 0, Row = 0, DX = 0, DY = 0;
    std::uint8_t TurnedMask = 0;
    std::array<std::uint8_t, 8> TurnedFrom{};
    THistoryTurn Before;
    THistoryTurn After; // whose turn it was once the move was made and any passes after it
    bool operator==(const THistoryEntry&) const = default;
};

// The field a history is played on, to check a history read back.
struct THistoryField {
    int Width = 0;
    int Height = 0;
    TBoard CellExists;
};

// The moves of one game from its start, with a cursor: undo steps back, redo forward, a new move drops what could
// still be redone. Undo and redo change a position exactly as the moves did, in both directions.
class TGameHistory {
public:
    static constexpr std::size_t MaxEntries = 20000;
    // The same position with the same player to move coming round this often ends the game as if the field were
    // full: chips that only jump to and fro would otherwise shuffle on for ever.
    static constexpr int RepetitionEnd = 3;

    void Start(const TGamePosition& start);
    // The move (col, row) by (dx, dy) took `before` to `after` (the next player to move already set up).
    void Record(const TGamePosition& before, int col, int row, int dx, int dy, const TGamePosition& after);

    bool CanUndo() const { return cursor_ > 0; }
    bool CanRedo() const { return cursor_ < entries_.size(); }
    // One move back or forward on `position`, which must be the position at the cursor.
    bool Undo(TGamePosition& position);
    bool Redo(TGamePosition& position);
    // Moves back to the latest position in which a player for whom `human` holds was to move; 0 when there is none.
    std::size_t StepsBack(const std::function<bool(std::uint8_t player)>& human) const;
    // Moves forward up to the next position in which such a player is to move, or to the end.
    std::size_t StepsForward(const std::function<bool(std::uint8_t player)>& human) const;

    const TGamePosition& StartPosition() const { return start_; }
    const std::vector<THistoryEntry>& Entries() const { return entries_; }
    std::size_t Cursor() const { return cursor_; }
    // The position at the cursor, replayed from the start.
    TGamePosition Position() const;
    // How often the position at the cursor, its chips with the player to move, has come round since the start,
    // itself included. Only jumps keep the number of chips, so only the run of jumps before it is looked at.
    int Occurrences() const;
    // Calls visit(position) for the position at the cursor and each one before it up to the last move that added a
    // chip: the positions the cursor's could still repeat.
    void ForEachSameChipsPosition(const std::function<void(const TGamePosition&)>& visit) const;
    // The entry that led to the position at the cursor, if any.
    const THistoryEntry* LastMove() const { return cursor_ > 0 ? &entries_[cursor_ - 1] : nullptr; }

    // A history read back: taken only when every move is legal on the field, turns exactly what the rules turn,
    // leaves the turn where the next entry takes it up and follows no position that ended the game by coming round
    // the third time. The history stays as it was otherwise.
    bool Load(const TGamePosition& start, std::vector<THistoryEntry> entries, std::size_t cursor,
              const THistoryField& field);

private:
    TGamePosition start_;
    std::vector<THistoryEntry> entries_;
    std::size_t cursor_ = 0;
};

// Calls visit(k, col, row) for the neighbours of (col, row) inside width x height, k numbered as in THistoryEntry.
template <typename Visit>
void ForEachNeighbourOf(int col, int row, int width, int height, Visit visit)
{
    int k = 0;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j) {
            if (i == 0 && j == 0)
                continue;
            if (col + i >= 1 && col + i <= width && row + j >= 1 && row + j <= height)
                visit(k, col + i, row + j);
            ++k;
        }
}
