/*
 * Searches the positions of a recorded game with the expert and judges the moves played by what
 * they kept. AnalyseGame first rebuilds the positions by redoing the history, then searches them
 * in order on one engine, and last derives the value of each move played from a later search or
 * from the final chip count. Search values are seen from the player to move, so one taken from a
 * lone opponent's search changes sign. A cancel breaks off the search loop, and what was searched
 * until then is still returned.
 */
#include "game_analysis.h"

#include "expert_search.h"
#include "move_hint.h"

#include <algorithm>
#include <memory>

namespace {

bool SameMove(const TRootMove& a, const TRootMove& b)
{
    if (a.Col + a.DX != b.Col + b.DX || a.Row + a.DY != b.Row + b.DY)
        return false;
    // Clones to one target are one move, whichever neighbour they come from.
    return IsClone(a.DX, a.DY) ? IsClone(b.DX, b.DY) : a == b;
}

// Compares with the strongest single opponent, not with the sum of them: 20 chips against 15 and
// 14 give 19000 + 1000 = 20000, and a tie for the lead gives 0.
int EndValue(const TCounts& counts, std::uint8_t player)
{
    int others = 0;
    for (int p = 1; p <= MaxPlayers; ++p)
        if (p != player)
            others = std::max<int>(others, counts[p]);
    const int mine = counts[player];
    return mine > others ? AnalysisWinValue + 1000 : mine < others ? -AnalysisWinValue - 1000 : 0;
}

int PlayersWithChips(const TCounts& counts)
{
    int n = 0;
    for (int p = 1; p <= MaxPlayers; ++p)
        n += counts[p] > 0;
    return n;
}

TMoveMark MarkOf(const TMoveAnalysis& a)
{
    if (!a.Searched || !a.HasPlayedValue || SameMove(a.Played, a.Best))
        return TMoveMark::None;
    const int loss = a.BestMoveValue - a.PlayedValue;
    if ((a.BestMoveValue >= AnalysisWinValue && a.PlayedValue < AnalysisWinValue) ||
        (a.BestMoveValue > -AnalysisWinValue && a.PlayedValue <= -AnalysisWinValue) || loss >= BlunderLoss)
        return TMoveMark::Blunder;
    return loss >= DubiousLoss ? TMoveMark::Dubious : TMoveMark::None;
}

} // namespace

const char* MarkText(TMoveMark mark)
{
    switch (mark) {
    case TMoveMark::Dubious: return "?";
    case TMoveMark::Blunder: return "??";
    default: return "";
    }
}

std::size_t AnalysisPositions(const TGameRecord& game)
{
    // A finished game of 30 moves gives 30, since its end needs no search; an unfinished one gives
    // 31, and one stepped back to move 20 gives 21.
    return game.History.Cursor() + (game.Result < 0 || game.History.Cursor() < game.History.Entries().size() ? 1 : 0);
}

TGameAnalysis AnalyseGame(const TGameRecord& game, int moveTimeMs, std::stop_token stop,
                          const TAnalysisProgress& progress)
{
    TGameAnalysis analysis;
    const std::size_t count = game.History.Cursor();
    const auto& entries = game.History.Entries();
    const std::size_t total = AnalysisPositions(game);

    // The positions: before each move, and the one the moves end in.
    std::vector<TGamePosition> positions{game.History.StartPosition()};
    TGameHistory walk;
    if (!walk.Load(game.History.StartPosition(), entries, 0, game.Field))
        return analysis;
    // Afterwards positions[k] is the position before move k and positions[k + 1] the one after it.
    for (std::size_t k = 0; k < count; ++k) {
        positions.push_back(positions.back());
        walk.Redo(positions.back());
    }

    TGkuvek setup;
    setup.FieldWidth = game.Field.Width;
    setup.FieldHeight = game.Field.Height;
    setup.CellExists = game.Field.CellExists;
    setup.PlayerCount = MaxPlayers;
    int cells = 0;
    for (int c = 1; c <= game.Field.Width; ++c)
        for (int r = 1; r <= game.Field.Height; ++r)
            cells += game.Field.CellExists(c, r) != 0;
    setup.CellCount = static_cast<std::uint8_t>(cells);
    std::copy(game.Players.begin(), game.Players.end(), std::begin(setup.Players));
    const std::unique_ptr<TGkuvek> expert = HintSearchCopy(setup);
    expert->MoveTimeMs = std::max(1, moveTimeMs);
    // Declared after expert and so destroyed before it: a late stop can't reach an engine that is
    // gone.
    const std::stop_callback cancel(stop, [&expert] { expert->CancelSearch(); });

    // The expert's value for the player to move; nothing when cancelled.
    const auto search = [&expert](const TBoard& owner, const TCounts& counts, std::uint8_t toMove,
                                  TRootChoice& choice) {
        expert->Owner = owner;
        expert->Counts = counts;
        expert->Current = toMove;
        choice = ChooseExpertMove(*expert);
        if (choice.Aborted)
            return false;
        // With no move to choose, the position is valued by its chips as if the game ended there.
        if (choice.Count == 0)
            choice.Best = EndValue(counts, toMove);
        return true;
    };
    // With two players the move played and the expert's best are valued alike: the position after each, searched
    // for whoever moves next (the side to move gains by the search's horizon, so only like compares with like).
    const auto valueAfter = [&](std::uint8_t mover, TBoard owner, TCounts counts, const TRootMove& m, int& value) {
        // owner and counts are copies, so the move leaves the caller's position as it was.
        expert->ApplyMove(m.Col, m.Row, m.DX, m.DY, owner, counts);
        std::uint8_t next = 0;
        // Passes over players without chips or without a move, and may come round to the mover
        // himself.
        for (std::uint8_t p = expert->FollowingPlayer(mover), step = 0; step < MaxPlayers && next == 0;
             ++step, p = expert->FollowingPlayer(p))
            if (counts[p] > 0 && expert->HasMove(owner, p))
                next = p;
        if (next == 0 || PlayersWithChips(counts) < 2 || setup.TotalChips(counts) == setup.CellCount) {
            value = EndValue(counts, mover);
            return true;
        }
        TRootChoice choice;
        if (!search(owner, counts, next, choice))
            return false;
        // A value of 7 for the opponent is -7 for the mover.
        value = next == mover ? choice.Best : -choice.Best;
        return true;
    };

    std::vector<int> values(total, 0), bestMoveValues(total, 0);
    std::vector<bool> bestMoveValued(total, false);
    std::vector<TRootMove> best(total);
    std::size_t searched = 0;
    for (; searched < total && !stop.stop_requested(); ++searched) {
        const TGamePosition& p = positions[searched];
        TRootChoice choice;
        if (!search(p.Owner, p.Counts, p.Current, choice))
            break;
        values[searched] = choice.Best;
        best[searched] = choice.Moves[0];
        if (searched < count && choice.Count > 0 && PlayersWithChips(p.Counts) <= 2) {
            const THistoryEntry& e = entries[searched];
            // When the move played is the best one, its own value serves for both and the second
            // search is saved.
            if (!SameMove(best[searched], {e.Col, e.Row, e.DX, e.DY})) {
                // Breaking off before the increment leaves this position counted as unsearched,
                // although its value is already stored.
                if (!valueAfter(p.Current, p.Owner, p.Counts, best[searched], bestMoveValues[searched]))
                    break;
                bestMoveValued[searched] = true;
            }
        }
        if (progress)
            progress(searched + 1, total);
    }
    analysis.Complete = searched == total;

    const bool ended = game.Result >= 0 && count == entries.size();
    for (std::size_t k = 0; k < count; ++k) {
        const THistoryEntry& e = entries[k];
        TMoveAnalysis a;
        a.Move = k;
        a.Player = e.Player;
        a.Played = {e.Col, e.Row, e.DX, e.DY};
        a.Searched = k < searched;
        a.BestValue = values[k];
        a.Best = best[k];
        const TGamePosition& after = positions[k + 1];
        const int chips = setup.TotalChips(after.Counts);
        a.Chips = chips;
        for (int p = 1; p <= MaxPlayers; ++p)
            a.Share[p] = chips > 0 ? double(after.Counts[p]) / chips : 0.0;
        // This case must come first: a finished game has no searched position after its last move,
        // so values[k + 1] would lie past the end.
        if (k + 1 == count && ended) {
            a.HasPlayedValue = true;
            a.PlayedValue = EndValue(after.Counts, e.Player);
        } else if (after.Current == e.Player) {
            // The others passed and the same player moves again, so the value keeps its sign.
            a.HasPlayedValue = k + 1 < searched;
            a.PlayedValue = values[k + 1];
        } else if (PlayersWithChips(after.Counts) == 2) {
            a.HasPlayedValue = k + 1 < searched;
            a.PlayedValue = -values[k + 1];
        } else {
            // More than two: the opponents' replies are the expert's worst case, so that what the player has at his
            // next turn is what this move kept.
            std::size_t j = k + 1;
            // With players 1, 2 and 3 moving in turn, move 0 of player 1 takes its value from j =
            // 3, his next move.
            while (j < count && entries[j].Player != e.Player)
                ++j;
            if (j < count || !ended) {
                // If the player has no later move, the closing position serves instead, but only
                // when he is the one to move in it.
                a.HasPlayedValue = j < searched && (j < count || positions[j].Current == e.Player);
                a.PlayedValue = values[std::min(j, total - 1)];
            } else {
                a.HasPlayedValue = true;
                a.PlayedValue = EndValue(positions[count].Counts, e.Player);
            }
        }
        // A best move without a search of its own takes the played value if both moves are the
        // same, which makes the loss 0; otherwise it takes the value of the position before the
        // move.
        a.BestMoveValue = bestMoveValued[k] ? bestMoveValues[k] : SameMove(a.Played, a.Best) ? a.PlayedValue : a.BestValue;
        a.Mark = MarkOf(a);
        analysis.Moves.push_back(a);
    }
    return analysis;
}
