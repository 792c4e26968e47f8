#include "move_hint.h"

#include <algorithm>

std::unique_ptr<TGkuvek> HintSearchCopy(const TGkuvek& game)
{
    // TGkuvek is large: the copy lives on the heap.
    auto search = std::make_unique<TGkuvek>();
    search->FieldWidth = game.FieldWidth;
    search->FieldHeight = game.FieldHeight;
    search->CellExists = game.CellExists;
    search->CellCount = game.CellCount;
    search->PlayerCount = game.PlayerCount;
    for (int p = 1; p <= MaxPlayers; ++p)
        search->Players[p] = game.Players[p];
    search->Owner = game.Owner;
    search->Counts = game.Counts;
    search->Current = game.Current;
    search->CurLightened = false;
    return search;
}

TMoveHint FindMoveHint(const TGkuvek& game, std::chrono::steady_clock::duration budget)
{
    return SearchMoveHint(*HintSearchCopy(game), budget);
}

TMoveHint SearchMoveHint(TGkuvek& copy, std::chrono::steady_clock::duration budget)
{
    using Clock = std::chrono::steady_clock;
    TMoveHint hint;
    TGkuvek* search = &copy;
    if (search->Current < 1 || search->Current > MaxPlayers || !search->HasMove(search->Owner, search->Current))
        return hint;
    const Clock::time_point start = Clock::now();
    Clock::duration previous{};
    for (int level = 1; level <= StrongestLevel; ++level) {
        const Clock::time_point begun = Clock::now();
        search->CurLevel = level;
        const TRootChoice choice = search->ChooseMove(TGkuvek::SearchKind::Fast, false);
        if (choice.Aborted || choice.Count == 0)
            break;
        hint = {true, choice.Moves[0], level};
        const Clock::duration took = Clock::now() - begun;
        // Each level costs about as many times the one before as that one cost the one before it.
        const double growth = previous.count() > 0 ? std::max(2.0, static_cast<double>(took.count()) / previous.count()) : 8.0;
        previous = took;
        const auto next = std::chrono::duration_cast<Clock::duration>(took * growth);
        if (Clock::now() - start + next > budget)
            break;
    }
    return hint;
}
