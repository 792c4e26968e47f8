/*
 * Searches for a move hint on a worker thread, over a private copy of the game, and hands the
 * result out once.
 */
#include "hint_search.h"

THintSearch::THintSearch(const TGkuvek& game, std::chrono::steady_clock::duration budget, std::function<void()> ready)
    : copy_(HintSearchCopy(game)), askedAt_(game.PositionInPlay())
{
    worker_ = std::thread([this, budget, ready = std::move(ready)] {
        result_ = SearchMoveHint(*copy_, budget);
        // Stored after result_ is written: whoever sees Ready() true also sees the whole hint.
        done_.store(true, std::memory_order_release);
        if (ready)
            ready();
    });
}

THintSearch::~THintSearch()
{
    copy_->CancelSearch();
    worker_.join();
}

std::optional<TMoveHint> THintSearch::Take()
{
    if (!Ready() || taken_)
        return std::nullopt;
    taken_ = true;
    return result_;
}
