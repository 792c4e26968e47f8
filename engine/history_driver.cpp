#include "tgkuvek.h"

#include <algorithm>

namespace {

bool IsHuman(const TPlayerRec (&players)[MaxPlayers + 1], std::uint8_t p)
{
    return p >= 1 && p <= MaxPlayers && players[p].Kind == KindHuman;
}

} // namespace

TGamePosition TGkuvek::PositionInPlay() const { return {Owner, Counts, Current, QuietTurns}; }

void TGkuvek::NoteTurn()
{
    // A slot that takes no part never moves: the turn is the next player's.
    if (State != StateIdle && (Current < 1 || Current > MaxPlayers || Players[Current].Kind == KindNone))
        return;
    const TGamePosition now = PositionInPlay();
    const bool changed = !historyOpen_ || pending_.Made;
    if (!historyOpen_) {
        History.Start(now);
        historyOpen_ = true;
        historyField_ = {FieldWidth, FieldHeight, CellExists};
        std::copy(std::begin(Players), std::end(Players), std::begin(historyPlayers_));
    } else if (pending_.Made) {
        History.Record(pending_.Before, pending_.Col, pending_.Row, pending_.DX, pending_.DY, now);
    }
    if (changed)
        repeated_ = History.Occurrences() >= TGameHistory::RepetitionEnd;
    pending_ = {};
    if (changed)
        Raise(OnHistoryChanged, this);
}

void TGkuvek::NoteMove(std::int32_t col, std::int32_t row, std::int32_t dx, std::int32_t dy)
{
    if (!historyOpen_)
        return;
    pending_ = {true, PositionInPlay(), col, row, dx, dy};
}

bool TGkuvek::HistoryFits() const
{
    if (!historyOpen_ || FieldWidth != historyField_.Width || FieldHeight != historyField_.Height ||
        CellExists != historyField_.CellExists)
        return false;
    for (int p = 1; p <= MaxPlayers; ++p)
        if (Players[p].Kind != historyPlayers_[p].Kind)
            return false;
    return true;
}

bool TGkuvek::CanUndo() const
{
    return HistoryFits() && History.StepsBack([this](std::uint8_t p) { return IsHuman(Players, p); }) > 0;
}

bool TGkuvek::CanRedo() const { return HistoryFits() && History.CanRedo(); }

void TGkuvek::PlayFrom(const TGamePosition& position)
{
    CancelSearch();
    Owner = position.Owner;
    Counts = position.Counts;
    QuietTurns = position.QuietTurns;
    lastTotal_ = TotalChips(Counts);
    pending_ = {};
    ResetTurn();
    // The scene is made anew from the field as it stands: no chip flies in.
    Raise(OnClear, this);
    // As at a new game's start: the clear ended every display.
    holds_ = 0;
    Raise(OnBoardChanged, this);
    Raise(OnScore, this);
    // Every position of the history is a turn of a player who has a move, or the end of the game. The end is
    // tested again, and the test counts the turn once more: it is taken off first.
    repeated_ = History.Occurrences() >= TGameHistory::RepetitionEnd;
    if (EndOfGame() != TGameEnd::None) {
        Current = position.Current;
        --QuietTurns;
        CheckWinner();
        return;
    }
    // The next player's step finds the player to move: the one before him is the last to have moved.
    Current = static_cast<std::uint8_t>((position.Current + MaxPlayers - 2) % MaxPlayers + 1);
    Schedule(TStep::NextPlayer);
}

void TGkuvek::Undo() { StepHistory(true); }

void TGkuvek::Redo() { StepHistory(false); }

void TGkuvek::StepHistory(bool back)
{
    if (TraceDepth > 0 || !(back ? CanUndo() : CanRedo()))
        return;
    // The search reads the history: it ends before the history moves.
    CancelSearch();
    const auto human = [this](std::uint8_t p) { return IsHuman(Players, p); };
    const std::size_t steps = back ? History.StepsBack(human) : History.StepsForward(human);
    TGamePosition p = History.Position();
    for (std::size_t k = 0; k < steps; ++k)
        back ? History.Undo(p) : History.Redo(p);
    // A game that ended is open again after an undo: its win no longer counts. A redo to its end ends it again
    // by the same test, and the win counts again.
    if (back && EndedWith > 0 && EndedWith <= MaxPlayers && MatchesWon[EndedWith] > 0)
        --MatchesWon[EndedWith];
    if (back)
        ShowStatus("");
    EndedWith = -1;
    EndedBy = TGameEnd::None;
    Raise(OnHistoryChanged, this);
    {
        const TraceScope trace(*this, back ? "UNDO" : "REDO");
        PlayFrom(p);
    }
    RunSteps();
}

bool TGkuvek::Resume(const THistoryField& field, const TPlayerRec (&players)[MaxPlayers + 1],
                     const TGameHistory& history)
{
    if (TraceDepth > 0 || field.Width < 2 || field.Width > MaxColumns || field.Height < 2 || field.Height > MaxRows)
        return false;
    CancelSearch();
    FieldWidth = field.Width;
    FieldHeight = field.Height;
    CellExists = field.CellExists;
    CellCount = 0;
    for (int c = 1; c <= FieldWidth; ++c)
        for (int r = 1; r <= FieldHeight; ++r)
            CellCount = static_cast<std::uint8_t>(CellCount + (CellExists(c, r) != 0));
    PlayerCount = MaxPlayers;
    std::copy(std::begin(players), std::end(players), std::begin(Players));
    History = history;
    historyOpen_ = true;
    historyField_ = field;
    std::copy(std::begin(Players), std::end(Players), std::begin(historyPlayers_));
    EndedWith = -1;
    EndedBy = TGameEnd::None;
    {
        const TraceScope trace(*this, "RESUME");
        PlayFrom(History.Position());
    }
    RunSteps();
    return true;
}
