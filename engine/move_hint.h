#pragma once
#include "tgkuvek.h"

#include <chrono>

// A suggestion for the player to move: the move the strongest computer level would play, searched one level deeper
// at a time while the next level is expected to finish within the time given. The first of the best moves of the
// deepest level searched, so the same position always gets the same hint; it draws nothing from Random.
struct TMoveHint {
    bool Found = false;
    TRootMove Move;
    int Level = 0; // the deepest level searched
};

inline constexpr int StrongestLevel = 5;

// Reads the game's field, slots and position and searches on a copy of its own, so that it can run on a thread of
// its own while the game waits.
TMoveHint FindMoveHint(const TGkuvek& game, std::chrono::steady_clock::duration budget);
