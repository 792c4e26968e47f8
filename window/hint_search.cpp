/*
 * Runs the hint search in a worker thread on its own copy of the game.
 */
#include "hint_search.h"

THintSearch::THintSearch(const TGkuvek& game, std::chrono::steady_clock::duration budget)
    : copy_(HintSearchCopy(game)), askedAt_(game.PositionInPlay())
{
    worker_ = std::thread([this, budget] {
        result_ = SearchMoveHint(*copy_, budget);
        // Stored after result_, so that a thread seeing Ready also sees the whole hint.
        done_.store(true, std::memory_order_release);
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
