/*
 * Runs a hint search and releases its move only if the game still stands where it was asked.
 */
#include "board_hint.h"

#include <tgkuvek.h>

void TBoardHint::Ask(const TGkuvek& game)
{
    // The old search is destroyed before the new one is built; assignment alone would let both
    // exist at once.
    search_.reset();
    search_ = std::make_unique<THintSearch>(
        game, HintBudget, [this] { QMetaObject::invokeMethod(this, "SearchEnded", Qt::QueuedConnection); });
}

void TBoardHint::DropStale(const TGkuvek& game)
{
    // A finished search is left for Take, which compares the positions itself.
    if (Searching() && search_->AskedAt() != game.PositionInPlay())
        search_.reset();
}

std::optional<TFramedMove> TBoardHint::Take(const TGkuvek& game)
{
    DropStale(game);
    if (!search_ || !search_->Ready())
        return std::nullopt;
    const std::optional<TMoveHint> hint = search_->Take();
    // The game may have moved on while it searched.
    const bool same = search_->AskedAt() == game.PositionInPlay() &&
                      (game.State == StateAwaitFrom || game.State == StateAwaitTo);
    if (!hint || !hint->Found || !same)
        return std::nullopt;
    const TRootMove& m = hint->Move;
    return TFramedMove{m.Col, m.Row, m.Col + m.DX, m.Row + m.DY, game.Current};
}
