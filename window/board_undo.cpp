#include "board2d.h"
#include "board_hint.h"
#include "net_play.h"
#include "tform1.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

std::optional<TFramedMove> Framed(const THistoryEntry* e)
{
    if (!e)
        return std::nullopt;
    return TFramedMove{e->Col, e->Row, e->Col + e->DX, e->Row + e->DY, e->Player};
}

// A move is on show until the engine has passed the turn: the 3D board holds it while a chip flies, and the history
// knows the move only from then on. A step taken before that would go back from the position before the move.
bool MoveOnShow(const TGkuvek& engine) { return engine.TurnHolds() > 0 || engine.StepPending(); }

} // namespace

void TForm1::ConnectBoardButtons(QPushButton* undo, QPushButton* redo, QPushButton* hint)
{
    undo->setEnabled(false);
    redo->setEnabled(false);
    hint->setEnabled(false);
    connect(undo, &QPushButton::clicked, this, [this] { BoardUndo(); });
    connect(redo, &QPushButton::clicked, this, [this] { BoardRedo(); });
    connect(hint, &QPushButton::clicked, this, [this] { BoardHint(); });
}

void TForm1::BoardUndo()
{
    if (Net && Net->Undo())
        return;
    RequestHistoryStep(THistoryStep::Undo);
}

void TForm1::BoardRedo()
{
    if (Net && Net->Active())
        return;
    RequestHistoryStep(THistoryStep::Redo);
}

void TForm1::RequestHistoryStep(THistoryStep step)
{
    EndView();
    if (!(step == THistoryStep::Undo ? Engine->CanUndo() : Engine->CanRedo()))
        return;
    // Asked for from inside an engine operation (a box's loop): done once that has returned (EngineUnwound). A
    // search on its thread or a move's display the engine stops itself.
    if (Engine->TraceDepth > 0) {
        historyStep_ = step;
        return;
    }
    DoHistoryStep(step == THistoryStep::Undo);
}

void TForm1::DoHistoryStep(bool undo)
{
    // The step goes from the position after the move on show, as the flat board's does: the show ends, and the
    // engine's steps run until it has passed the turn (a computer then searches, and the step stops it).
    for (int k = 0; k < 8 && MoveOnShow(*Engine); ++k) {
        if (View3D && Presenter3D)
            Presenter3D->EndShow();
        Engine->RunStep();
    }
    // Whatever still holds it (a box's loop): the step is taken again when the engine tells that it has returned.
    if (MoveOnShow(*Engine)) {
        historyStep_ = undo ? THistoryStep::Undo : THistoryStep::Redo;
        return;
    }
    historyStep_ = THistoryStep::None;
    DropHint();
    if (undo)
        Engine->Undo();
    else
        Engine->Redo();
    ShowRestoredPosition();
}

void TForm1::ShowRestoredPosition()
{
    // The position shown is the one restored: its last move is the history's, not the last one carried out. A
    // computer to move then shows its own.
    if (!View3D) {
        Board2D->SetLastMove(Framed(Engine->History.LastMove()));
        Board2D->Redraw2D(Engine.get());
    }
    Board2D->ShowMatchesWon();
    ShowBoardButtons();
    // A history resumed whole tells no change of it.
    ShowMoveList();
}

void TForm1::BoardHint()
{
    if (Net && Net->Active())
        return;
    if (!Engine->HumanToMove() || Engine->TraceDepth > 0 || HintSearching() || Viewing())
        return;
    DropHint();
    // The search tells when it has its move (HintFound, on the window's thread).
    kuvek_->HintSearch().Ask(*Engine);
    ShowBoardButtons();
}

void TForm1::HintFound()
{
    ShowFoundHint();
    ShowBoardButtons();
}

bool TForm1::HintSearching() const { return kuvek_->HintSearch().Searching(); }

void TForm1::DropStaleHint() { kuvek_->HintSearch().DropStale(*Engine); }

void TForm1::ShowFoundHint()
{
    const std::optional<TFramedMove> framed = kuvek_->HintSearch().Take(*Engine);
    if (!framed)
        return;
    if (View3D) {
        if (Presenter3D)
            Presenter3D->ShowHint(framed->FromCol, framed->FromRow, framed->ToCol, framed->ToRow, framed->Player);
    } else {
        Board2D->ShowHint(*framed);
    }
    hintShown_ = true;
}

void TForm1::DropHint()
{
    if (!hintShown_)
        return;
    hintShown_ = false;
    if (View3D) {
        if (Presenter3D)
            Presenter3D->DropHint();
    } else if (Engine->State != StateIdle) {
        // The frames go with the next picture of the board.
        Board2D->Redraw2D(Engine.get());
    }
}

void TForm1::ShowBoardButtons()
{
    if (Net && Net->Active())
        return Net->ShowButtons();
    const bool undo = Engine->CanUndo();
    const bool redo = Engine->CanRedo();
    const bool hint = Engine->HumanToMove() && !HintSearching();
    for (QPushButton* b : {kuvek_->UndoButton(), tabs3d_->UndoButton()})
        b->setEnabled(undo);
    for (QPushButton* b : {kuvek_->RedoButton(), tabs3d_->RedoButton()})
        b->setEnabled(redo);
    for (QPushButton* b : {kuvek_->HintButton(), tabs3d_->HintButton()})
        b->setEnabled(hint);
}
