#pragma once
#include "board.h"
#include "field_rules.h"

#include <array>
#include <cstdint>

inline constexpr int MaxExtraCandidates = 30;
inline constexpr int NothingEvaluated = -32000;

// The candidate list of a computer turn: the best move and the moves of equal value after it.
struct TRootMove {
    std::int32_t Col = 0, Row = 0, DX = 0, DY = 0;
    bool operator==(const TRootMove&) const = default;
};
struct TRootChoice {
    std::int32_t Best = NothingEvaluated;
    TRootMove Moves[MaxExtraCandidates + 1];
    int Count = 0; // best move plus extras; 0 when nothing was evaluated
    bool Aborted = false;
};

// What a computer's search is given, by value: the position, the player to move, the field, the slots and the
// limits, taken from the game on its own thread. A search reads nothing else of the game, so the game may go on
// changing while it runs elsewhere.
struct TSearchSnapshot {
    TBoard Owner;
    TCounts Counts;
    std::uint8_t ToMove = 0;
    std::int32_t FieldWidth = 0, FieldHeight = 0;
    TBoard CellExists;
    std::int32_t CellCount = 0;
    std::int32_t PlayerCount = 0;
    TPlayerRec Players[MaxPlayers + 1]{};
    std::int32_t Level = 0;
    bool Lightened = false;
    std::int32_t Threads = 1;
    std::int32_t MoveTimeMs = 1000;
    // The game's positions with the chips of this one (back to its last clone, this one first), hashed with the
    // player to move (Zobrist): those the search's could repeat. None when the game's history does not lead here
    // (SeenTotal -1).
    static constexpr int SeenCapacity = 2048;
    std::int32_t SeenTotal = -1;
    std::int32_t SeenCount = 0;
    std::array<std::uint64_t, SeenCapacity> Seen{};

    std::uint8_t FollowingPlayer(std::uint8_t player) const { return field_rules::FollowingPlayer(Players, player); }
    bool IsTarget(const TBoard& board, std::int32_t col, std::int32_t row, std::int32_t dx, std::int32_t dy) const
    {
        return field_rules::IsTarget(FieldWidth, FieldHeight, CellExists, board, col, row, dx, dy);
    }
    template <typename Visit>
    void ForEachMove(const TBoard& board, std::uint8_t player, Visit&& visit) const
    {
        field_rules::ForEachMove(FieldWidth, FieldHeight, CellExists, board, player, visit);
    }
    void ApplyMove(std::int32_t col, std::int32_t row, std::int32_t dx, std::int32_t dy, TBoard& board,
                   TCounts& counts) const
    {
        field_rules::ApplyMove(FieldWidth, FieldHeight, col, row, dx, dy, board, counts);
    }
    bool HasMove(const TBoard& board, std::uint8_t player) const
    {
        bool found = false;
        ForEachMove(board, player, [&](int, int, int, int) { return !(found = true); });
        return found;
    }
};
