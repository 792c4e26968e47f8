#include "fast_search.h"
#include "random.h"
#include "tgkuvek.h"

TRootChoice TGkuvek::ChooseMove(SearchKind kind, bool reportProgress)
{
    TRootChoice choice;
    const std::uint8_t me = Current;
    const std::uint8_t next = FollowingPlayer(me);
    FastSearch fast(*this, me);

    if (reportProgress) {
        int total = 0;
        for (int c = 1; c <= FieldWidth; ++c)
            for (int r = 1; r <= FieldHeight; ++r)
                if (Owner(c, r) == me)
                    for (int dx = -2; dx <= 2; ++dx)
                        for (int dy = -2; dy <= 2; ++dy)
                            total += IsTarget(Owner, c, r, dx, dy);
        ProgressTotal = total;
        ProgressPos = 0;
        Raise(OnProgress, this);
        ProcessMessages();
    }

    TBoard cloneMarks = CellExists;
    for (int c = 1; c <= FieldWidth; ++c)
        for (int r = 1; r <= FieldHeight; ++r) {
            if (Owner(c, r) != me)
                continue;
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy) {
                    if (!IsTarget(Owner, c, r, dx, dy))
                        continue;
                    if (reportProgress) {
                        ++ProgressPos;
                        Raise(OnProgress, this);
                        ProcessMessages();
                        if (Terminated() || AbortRequested) {
                            choice.Aborted = true;
                            return choice;
                        }
                    }
                    if (IsClone(dx, dy)) {
                        std::uint8_t& mark = cloneMarks(c + dx, r + dy);
                        if (mark == 0)
                            continue;
                        mark = 0;
                    }
                    TBoard child = Owner;
                    TCounts childCounts = Counts;
                    ApplyMove(c, r, dx, dy, child, childCounts);
                    // The fast search only needs to be exact for values that can still tie or beat the best.
                    const std::int32_t v = kind == SearchKind::Reference
                                               ? Search(child, 1, next, me, childCounts)
                                               : fast.RootMoveValue(child, childCounts, next, choice.Best - 1);
                    const TRootMove move{c, r, dx, dy};
                    if (v == choice.Best && choice.Count < MaxExtraCandidates + 1)
                        choice.Moves[choice.Count++] = move;
                    if (v > choice.Best) {
                        choice.Best = v;
                        choice.Moves[0] = move;
                        choice.Count = 1;
                    }
                }
        }
    return choice;
}

void TGkuvek::ComputerMove()
{
    const TraceScope trace(*this, "CMOV");
    if (Stopped)
        return;
    ShowStatus("I'm thinking");
    const TRootChoice choice = ChooseMove(SearchKind::Fast, true);
    if (choice.Aborted || choice.Best == NothingEvaluated)
        return;
    TRootMove move = choice.Moves[0];
    if (const int extras = choice.Count - 1; extras > 0)
        move = choice.Moves[Random(extras + 1)];
    if (Terminated() || AbortRequested || Stopped || State == StateIdle)
        return;
    AnnounceMove(move.Col, move.Row, move.Col + move.DX, move.Row + move.DY, 0);
    if (AbortRequested)
        return;
    State = StateShowingMove;
    SelCol = move.Col;
    SelRow = move.Row;
    MoveDX = move.DX;
    MoveDY = move.DY;
    ShowStatus("My turn is :");
    if (!Delay)
        CompleteMove();
}
