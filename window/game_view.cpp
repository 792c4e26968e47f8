#include "analysis_panel.h"
#include "board2d.h"
#include "board_fit.h"
#include "canvas_image.h"
#include "cell_painter.h"
#include "move_list.h"
#include "tform1.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The history as it stood after `moves` of its moves, with its position.
TGameHistory HistoryAt(TGameHistory history, std::size_t moves, TGamePosition& position)
{
    position = history.Position();
    while (history.Cursor() > moves && history.Undo(position)) {
    }
    while (history.Cursor() < moves && history.Redo(position)) {
    }
    return history;
}

bool IsHuman(const TPlayerRec (&players)[MaxPlayers + 1], std::uint8_t p)
{
    return p >= 1 && p <= MaxPlayers && players[p].Kind == KindHuman;
}

} // namespace

void TForm1::ShowMoveList()
{
    // An opened record keeps the list until the view ends; the game in play is paused meanwhile.
    if (!record_)
        kuvek_->MoveList()->Show(Engine->History, Look);
    tabs3d_->MoveList()->Show(Engine->History, Look);
    if (viewed_ && !record_)
        ViewMove(*viewed_);
    ShowAnalysisMarks();
}

bool TForm1::Viewing() const { return viewed_.has_value(); }

bool TForm1::CanContinueView() const
{
    if (!viewed_)
        return false;
    if (record_)
        return Engine->TraceDepth == 0;
    // As an undo: back to a position in which a human is to move, on the field and with the slots it was played with.
    TGamePosition at;
    HistoryAt(Engine->History, *viewed_, at);
    return *viewed_ < Engine->History.Cursor() && Engine->CanUndo() && Engine->TraceDepth == 0 &&
           IsHuman(Engine->Players, at.Current);
}

void TForm1::ViewMove(std::size_t moves)
{
    const TGameHistory& history = record_ ? record_->History : Engine->History;
    moves = std::min(moves, history.Entries().size());
    // The game in play looked at where it stands is the game again.
    if (!record_ && moves == history.Cursor()) {
        EndView();
        return;
    }
    // The 3D board shows the game in play's own field only.
    if (record_ && View3D)
        return;
    if (!viewHold_) {
        // The game waits while one looks back: a computer to move moves once the view has ended.
        Engine->HoldTurn();
        viewHold_ = true;
        // A search on its thread would play its move at once: it is broken off, and made anew at the end.
        if (Engine->Thinking()) {
            Engine->CancelSearch();
            searchCut_ = true;
        }
    }
    viewed_ = moves;
    kuvek_->MoveList()->SetViewed(moves, CanContinueView());
    tabs3d_->MoveList()->SetViewed(moves, false);
    if (analysis_) {
        AnalysisPanel()->SetCurrentMove(static_cast<int>(moves));
        Board2D->ShowBetterMove(BetterMoveOnView());
    }
    DrawViewed();
    const QString note = record_ ? tr("Record: move %1 of %2 — Esc returns to the game")
                                 : tr("Viewing move %1 of %2 — End returns to the game");
    kuvek_->ShowNote(note.arg(moves).arg(history.Entries().size()));
}

void TForm1::DrawViewed()
{
    if (!viewed_)
        return;
    const TGameHistory& history = record_ ? record_->History : Engine->History;
    const THistoryField field =
        record_ ? record_->Field : THistoryField{Engine->FieldWidth, Engine->FieldHeight, Engine->CellExists};
    TGamePosition position;
    const TGameHistory at = HistoryAt(history, *viewed_, position);
    if (View3D) {
        if (Presenter3D)
            Presenter3D->ShowViewed(&position.Owner);
        return;
    }
    TImage& image = *kuvek_->Board();
    Board2D->PlaceField(field.Width, field.Height);
    CanvasRectangle(image.Canvas(), 0, 0, image.width(), image.height(), ButtonFace, ButtonFace);
    Board2D->DrawField(field.Width, field.Height, field.CellExists, position.Owner);
    if (const THistoryEntry* e = at.LastMove(); e && e->Player >= 1 && e->Player <= MaxPlayers)
        for (const auto& [c, r] : {std::pair<int, int>(e->Col, e->Row), std::pair<int, int>(e->Col + e->DX, e->Row + e->DY)})
            DrawCellFrame2D(image.Canvas(), CellSize, c, r, Look.Colors[e->Player]);
    Board2D->FrameBetterMove();
    image.Changed();
    // The counts beside the board are the position's; the game's come back with the end of the view.
    const TKuvekTabControls controls = kuvek_->Controls();
    controls.scrbox->show();
    for (int p = 1; p <= MaxPlayers; ++p) {
        const bool absent = (record_ ? record_->Players[p] : Engine->Players[p]).Kind == KindNone;
        controls.ScoreLabels[p]->setEnabled(!absent);
        controls.ScoreEdits[p]->setText(absent ? QCoreApplication::translate("TBoard2D", "no")
                                               : QString::number(position.Counts[p]));
    }
}

void TForm1::EndView()
{
    const bool was = viewed_.has_value() || record_.has_value();
    viewed_.reset();
    record_.reset();
    kuvek_->MoveList()->SetViewed(std::nullopt, false);
    tabs3d_->MoveList()->SetViewed(std::nullopt, false);
    kuvek_->MoveList()->Show(Engine->History, Look);
    if (!was)
        return;
    if (analysis_) {
        AnalysisPanel()->SetCurrentMove(0);
        Board2D->ShowBetterMove(std::nullopt);
        ShowAnalysisMarks();
    }
    if (View3D && Presenter3D)
        Presenter3D->ShowViewed(nullptr);
    if (!View3D) {
        if (Engine->State != StateIdle || Engine->EndedWith >= 0) {
            Board2D->Redraw2D(Engine.get());
            Board2D->Score2D(Engine.get());
        } else {
            Board2D->Clear2D(Engine.get());
        }
        Board2D->Status2D(Engine.get());
    }
    if (!std::exchange(viewHold_, false))
        return;
    // The computer searches again from the position in play, as after an undo.
    if (std::exchange(searchCut_, false) && Engine->TraceDepth == 0 &&
        Engine->Resume({Engine->FieldWidth, Engine->FieldHeight, Engine->CellExists}, Engine->Players, Engine->History))
        return;
    Engine->ReleaseTurn();
}

void TForm1::ContinueFromView()
{
    if (!CanContinueView())
        return;
    const std::size_t moves = *viewed_;
    if (!record_) {
        EndView();
        // The later moves are taken back as undo takes them, one human's turn after the other.
        while (Engine->History.Cursor() > moves && Engine->CanUndo() && Engine->TraceDepth == 0) {
            const std::size_t before = Engine->History.Cursor();
            DoHistoryStep(true);
            if (Engine->History.Cursor() == before)
                break;
        }
        return;
    }
    // A record goes on as a new game on its own field with its own players; the settings' come back at the next
    // new game.
    const TGameRecord record = *record_;
    EndView();
    if (!ownSetup_)
        ownSetup_ = TOwnSetup{Engine->FieldWidth, Engine->FieldHeight, Engine->CellExists, {}};
    std::copy(std::begin(Engine->Players), std::end(Engine->Players), ownSetup_->Players.begin());
    Button7Click();
    TPlayerRec players[MaxPlayers + 1];
    std::copy(record.Players.begin(), record.Players.end(), std::begin(players));
    TGamePosition position;
    const TGameHistory history = HistoryAt(record.History, moves, position);
    stopped_ = false;
    if (Engine->Resume(record.Field, players, history))
        ShowRestoredPosition();
}

void TForm1::RestoreOwnSetup()
{
    if (!ownSetup_)
        return;
    Engine->FieldWidth = ownSetup_->Width;
    Engine->FieldHeight = ownSetup_->Height;
    Engine->CellExists = ownSetup_->CellExists;
    std::copy(ownSetup_->Players.begin(), ownSetup_->Players.end(), std::begin(Engine->Players));
    ownSetup_.reset();
}
