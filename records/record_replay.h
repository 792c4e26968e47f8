#pragma once
#include "game_history.h"
#include "notation.h"
#include "tgkuvek.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

using TPlayerSlots = std::array<TPlayerRec, MaxPlayers + 1>; // 1..4; entry 0 unused

// What a game starts from: the field, its start position and the slots.
struct TRecordSetup {
    int Width = 7, Height = 7;
    TBoard CellExists;       // 1 for a cell, 0 for a hole; all cells when not custom
    bool CustomStart = false; // StartOwners holds the chips; otherwise the corners the engine sets up
    TBoard StartOwners;
    // 0: the turns start with the first slot, as the engine starts a game. Otherwise with this player (a game that
    // started from a position played before it, as kuvek-cli match --openings plays); who has no move passes.
    std::uint8_t ToMove = 0;
    TPlayerSlots Players{};
};

// A game replayed move by move through the engine's own turn driver, every slot played as a human clicks, so that
// passes, the stall rule and the end of the game come out as in play. It draws nothing from Random.
class TRecordReplay {
public:
    TRecordReplay();
    ~TRecordReplay();
    TRecordReplay(const TRecordReplay&) = delete;
    TRecordReplay& operator=(const TRecordReplay&) = delete;

    // The game's first turn; the reason when the rules cannot start a game on the setup (empty when they can).
    std::string Start(const TRecordSetup& setup);
    // The players whose turns pass, in order, before the next move: they have chips and no move.
    const std::vector<std::uint8_t>& Passes() const { return passes_; }
    // Takes the first of Passes for a pass; the reason when the move is not legal here (and nothing changed).
    std::string Play(const TNotatedMove& move);

    bool Over() const;
    // -1 while the game goes on, 0 a draw, else the winner.
    int Result() const;
    std::uint8_t ToMove() const;
    const TGameHistory& History() const;
    TGamePosition Position() const;
    const TGkuvek& Rules() const { return *engine_; }

private:
    void NotePasses(std::uint8_t after);
    std::unique_ptr<TGkuvek> engine_;
    std::vector<std::uint8_t> passes_;
};

// The players with chips whose turns come strictly between `from` and `to` in the turn order of `rules`' slots
// (all the others when from is to): those that pass when `to` is the next to move.
std::vector<std::uint8_t> PassesBetween(const TGkuvek& rules, std::uint8_t from, std::uint8_t to, const TCounts& counts);
// The turn after which `first` (0: the first slot) is the next.
std::uint8_t TurnBefore(std::uint8_t first);
// The chips the engine sets up on an empty field of that size for those slots.
TBoard DefaultStart(int width, int height, const TPlayerSlots& players);
