#pragma once
#include "tgkuvek.h"

#include <chrono>
#include <memory>

// A suggestion for the player to move: the move the expert would play, searched on one thread so that the same
// position always gets the same hint (its time is counted in nodes). It draws nothing from Random.
struct TMoveHint {
    bool Found = false;
    TRootMove Move;
    int Level = 0; // the level that found it: the expert's
};

// About a second, as a player waits for a suggestion.
inline constexpr auto HintBudget = std::chrono::milliseconds(900);

// The game's field, slots and position on an engine of their own, with no events and no host: taken on the game's
// thread, searched on another. Its CancelSearch, called from any thread, ends the search early without a hint.
std::unique_ptr<TGkuvek> HintSearchCopy(const TGkuvek& game);
// Within the time given: the expert's clock fuse is kept inside it.
TMoveHint SearchMoveHint(TGkuvek& copy, std::chrono::steady_clock::duration budget);
// Both at once, on one thread.
TMoveHint FindMoveHint(const TGkuvek& game, std::chrono::steady_clock::duration budget);
