#pragma once
#include "tglines.h"

#include <functional>
#include <memory>
#include <utility>

// The Lines game in play, held in one place: the window keeps it over a restart, the "3D Lines" presentation
// plays it, and both reach it here by reference. A game of the other type takes the old one's place.
class TLinesGameSlot {
public:
    TLinesGameSlot() = default;
    explicit TLinesGameSlot(std::unique_ptr<tgLines> game) : game_(std::move(game)) {}
    TLinesGameSlot(const TLinesGameSlot&) = delete;
    TLinesGameSlot& operator=(const TLinesGameSlot&) = delete;

    // Read anew at every event: the game may have been replaced since the last.
    tgLines* Game() const { return game_.get(); }
    void Replace(std::unique_ptr<tgLines> game) { game_ = std::move(game); }
    // The game kept over the restart, handed over once at the start: the first entry of "3D Lines" goes on
    // with it instead of waiting for "New game".
    void Resume(std::unique_ptr<tgLines> game)
    {
        game_ = std::move(game);
        resumed_ = true;
    }
    bool Resumed() const { return resumed_; }

    // The player changed the game (a move shown, an undo, a new game, a swap): the keeper hears of it.
    void Changed() const
    {
        if (OnChanged)
            OnChanged();
    }
    std::function<void()> OnChanged;

private:
    std::unique_ptr<tgLines> game_;
    bool resumed_ = false;
};
