#pragma once
#include "tgkuvek.h"

#include <chrono>
#include <memory>

// A suggestion for the player to move: the move the strongest computer level would play, searched one level deeper
// at a time while the next level is expected to finish within the time given. The first of the best moves of the
// deepest level searched, so the same position always gets the same hint; it draws nothing from Random.
struct TMoveHint {
    bool Found = false;
    TRootMove Move;
    int Level = 0; // the deepest level searched
};

inline constexpr int StrongestLevel = 5;

// The game's field, slots and position on an engine of their own, with no events and no host: taken on the game's
// thread, searched on another.
std::unique_ptr<TGkuvek> HintSearchCopy(const TGkuvek& game);
TMoveHint SearchMoveHint(TGkuvek& copy, std::chrono::steady_clock::duration budget);
// Both at once, on one thread.
TMoveHint FindMoveHint(const TGkuvek& game, std::chrono::steady_clock::duration budget);
