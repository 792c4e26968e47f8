/*
 * Finds a suggested move by running the expert search on a second engine object: HintSearchCopy
 * fills it with the game's field, slots and position, and SearchMoveHint gives it a time limit and
 * takes the first move of the resulting choice.
 */
#include "move_hint.h"

#include "expert_search.h"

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
    search->CurLevel = ExpertLevel;
    search->CurLightened = false;
    search->SearchThreads = 1;
    return search;
}

TMoveHint FindMoveHint(const TGkuvek& game, std::chrono::steady_clock::duration budget)
{
    return SearchMoveHint(*HintSearchCopy(game), budget);
}

TMoveHint SearchMoveHint(TGkuvek& copy, std::chrono::steady_clock::duration budget)
{
    TMoveHint hint;
    // Current is checked before HasMove is asked about it; with nobody to move, the hint goes back
    // with Found false.
    if (copy.Current < 1 || copy.Current > MaxPlayers || !copy.HasMove(copy.Owner, copy.Current))
        return hint;
    // The expert may go on to 1.3 times its time and 5 ms (ExpertOverrun): the budget less those keeps it inside.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(budget).count();
    // For a budget of 900 ms this gives (900 - 5) * 10 / 13 = 688 ms, and 688 * 1.3 + 5 stays just
    // under 900. A budget too small for the overrun still gives 1 ms.
    copy.MoveTimeMs = static_cast<std::int32_t>(
        std::clamp<std::int64_t>((ms - ExpertOverrunMs) * 10 / ExpertOverrunTenths, 1, 3'600'000));
    const TRootChoice choice = ChooseExpertMove(copy);
    if (choice.Aborted || choice.Count == 0)
        return hint;
    return {true, choice.Moves[0], ExpertLevel};
}
