/*
 * Turns engine state and moves into pixels on the image's canvas and text in the controls beside
 * it. Redraw2D is the full picture: it fits the cells, paints the field, then lays the move frames
 * on top, while Select2D and Move2D paint over what is already there. A computer's move is first
 * held as announced and becomes the last move in a later redraw. Cell size, look and the frame
 * switch are references shared with the owner, so a change to them shows at the next drawing.
 */
#include "board2d.h"

#include "better_move_frame.h"
#include "board_fit.h"
#include "board_labels.h"
#include "canvas_image.h"
#include "cell_painter.h"
#include "engine_texts.h"
#include "move_note.h"
#include "painted_controls.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <cstdlib>
#include <utility>

TBoard2D::TBoard2D(const TGkuvek& engine, const TPlayerLook& look, int& cellSize, const bool& showLastMove,
                   TKuvekTabControls controls)
    : engine_(engine), look_(look), cellSize_(cellSize), showLastMove_(showLastMove), c_(controls)
{
    // The labels are a sibling of the image, not its child, because they reach beyond its top and
    // left edges. Stacked under it, they never cover the picture where the two overlap.
    labels_ = new TBoardLabels(c_.Image1->parentWidget());
    labels_->stackUnder(c_.Image1);
}

bool TBoard2D::CellShown(int c, int r) const
{
    // The range is tested first, so CellExists is only asked about cells within the field.
    return c >= 1 && c <= engine_.FieldWidth && r >= 1 && r <= engine_.FieldHeight && engine_.CellExists(c, r) != 0;
}

void TBoard2D::FrameMove(const TFramedMove& move)
{
    // Player indexes look_.Colors, so a move without a valid player draws nothing.
    if (move.Player < 1 || move.Player > MaxPlayers)
        return;
    for (const auto& [c, r] : {std::pair(move.FromCol, move.FromRow), std::pair(move.ToCol, move.ToRow)})
        if (CellShown(c, r))
            DrawCellFrame2D(c_.Image1->Canvas(), cellSize_, c, r, look_.Colors[move.Player]);
    c_.Image1->Changed();
}

void TBoard2D::SetLastMove(const std::optional<TFramedMove>& move)
{
    last_ = move;
    // An announced move would take precedence in ShowMoveNote and hide the one set here.
    announced_.reset();
    ShowMoveNote();
}

void TBoard2D::ShowMoveNote()
{
    const std::optional<TFramedMove>& move = announced_ ? announced_ : last_;
    const bool named = move && move->Player >= 1 && move->Player <= MaxPlayers;
    const QString note =
        named ? MoveNote(look_.Names[move->Player], move->FromCol, move->FromRow, move->ToCol, move->ToRow) : QString();
    // With the same note the line stays untouched, including any text others have put there.
    if (note == note_)
        return;
    // Text that differs from what this board last wrote came from elsewhere and becomes the new
    // base. Taking the line as base without this test would add a second note to one that already
    // carries the old.
    if (c_.edit3->text() != line_)
        base_ = c_.edit3->text();
    note_ = note;
    line_ = StatusWithMove(base_, note_);
    c_.edit3->setText(line_);
}

void TBoard2D::ShowHint(const TFramedMove& move) { FrameMove(move); }

void TBoard2D::ShowBetterMove(const std::optional<TFramedMove>& move)
{
    if (move == better_)
        return;
    // Frames are painted into the picture, so removing the old one takes a whole redraw. Before a
    // field is shown Refit does nothing, and the move waits for the first Redraw2D.
    better_ = move;
    Refit();
}

void TBoard2D::FrameBetterMove()
{
    if (!better_)
        return;
    const TFramedMove& m = *better_;
    for (const auto& [c, r] : {std::pair(m.FromCol, m.FromRow), std::pair(m.ToCol, m.ToRow)})
        if (CellShown(c, r))
            DrawBetterMoveFrame2D(c_.Image1->Canvas(), cellSize_, c, r);
    c_.Image1->Changed();
}

void TBoard2D::DrawCell2D(int col, int row)
{
    ::DrawCell2D(c_.Image1->Canvas(), cellSize_, col, row);
    c_.Image1->Changed();
}

void TBoard2D::DrawChip2D(int col, int row, std::uint32_t colour, bool raised)
{
    ::DrawChip2D(c_.Image1->Canvas(), cellSize_, col, row, colour, raised);
    // Only the colour is passed in, so the player's number is found by looking that colour up; the
    // first match counts, and a colour of no player gets no number.
    if (look_.Symbols)
        for (int k = 1; k <= MaxPlayers; ++k)
            if (look_.Colors[k] == colour) {
                DrawChipNumber2D(c_.Image1->Canvas(), cellSize_, col, row, k, raised);
                break;
            }
    c_.Image1->Changed();
}

void TBoard2D::PlaceField(int width, int height)
{
    // PlaceBoard writes the new cellSize_ and moves the image; the labels below need both.
    PlaceBoard(*c_.Image1, width, height, cellSize_, look_.Coordinates);
    if (look_.Coordinates)
        labels_->ShowAround(c_.Image1->geometry(), width, height, cellSize_);
    else
        labels_->hide();
}

void TBoard2D::DrawField(int width, int height, const TBoard& exists, const TBoard& owner)
{
    for (int c = 1; c <= width; ++c)
        for (int r = 1; r <= height; ++r) {
            // Holes are left as the canvas has them.
            if (exists(c, r) == 0)
                continue;
            DrawCell2D(c, r);
            if (const int p = owner(c, r); p >= 1 && p <= MaxPlayers)
                DrawChip2D(c, r, look_.Colors[p], false);
        }
}

void TBoard2D::Redraw2D(TGkuvek*)
{
    PlaceField(engine_.FieldWidth, engine_.FieldHeight);
    shown_ = true;
    // An announced move is carried out once its target holds the mover's chip.
    if (announced_ && engine_.Owner(announced_->ToCol, announced_->ToRow) == announced_->Player) {
        // This comes before the drawing, so the frame below already surrounds the move just
        // carried out.
        last_ = announced_;
        announced_.reset();
        ShowMoveNote();
    }
    DrawField(engine_.FieldWidth, engine_.FieldHeight, engine_.CellExists, engine_.Owner);
    // Frames go over the finished cells and chips, which would otherwise paint them out. The
    // better move comes last, further inside the cell, so both stay visible on a shared cell.
    if (last_ && showLastMove_)
        FrameMove(*last_);
    FrameBetterMove();
}

void TBoard2D::Refit()
{
    if (!shown_)
        return;
    Redraw2D(nullptr);
    // The redraw put every chip down flat, so the raised chip and its target marks are painted
    // again.
    if (engine_.State == StateAwaitTo)
        Select2D(engine_.SelCol, engine_.SelRow, nullptr);
}

void TBoard2D::Select2D(int col, int row, TGkuvek*)
{
    DrawChip2D(col, row, look_.Colors[engine_.Current], true);
    // Targets lie at most two cells away. An offset of 2 in either direction counts as a jump,
    // marked grey: (2, 1) is a jump, (1, -1) is not and gets silver.
    for (int i = -2; i <= 2; ++i)
        for (int j = -2; j <= 2; ++j) {
            if (!engine_.IsTarget(engine_.Owner, col, row, i, j))
                continue;
            const bool jump = std::abs(i) > 1 || std::abs(j) > 1;
            const std::uint32_t mark = jump ? Grey : Silver;
            DrawFlatSquare2D(c_.Image1->Canvas(), cellSize_, col + i, row + j, mark);
            if (look_.Symbols)
                DrawTargetSymbol2D(c_.Image1->Canvas(), cellSize_, col + i, row + j, jump, look_.Colors[engine_.Current],
                                   mark);
        }
    c_.Image1->Changed();
}

void TBoard2D::Move2D(std::unique_ptr<TMoveRecord> move)
{
    // The mover is read from the engine now and kept with the move, for the redraw that later
    // compares it with the target's owner.
    const TFramedMove made{move->FromCol, move->FromRow, move->ToCol, move->ToRow, engine_.Current};
    if (move->ByHuman != 0) {
        // Set before the redraw, which frames last_.
        SetLastMove(made);
        Redraw2D(move->Engine);
        return;
    }
    // A computer's move is only previewed here: last_ keeps the earlier move until Redraw2D finds
    // the mover's chip on the target.
    announced_ = made;
    ShowMoveNote();
    const std::uint32_t colour = look_.Colors[engine_.Current];
    DrawChip2D(move->FromCol, move->FromRow, colour, true);
    // The target's ground is painted plain before the chip goes on it.
    DrawFlatSquare2D(c_.Image1->Canvas(), cellSize_, move->ToCol, move->ToRow, ButtonFace);
    DrawChip2D(move->ToCol, move->ToRow, colour, false);
}

void TBoard2D::Clear2D(TGkuvek*)
{
    // A new game, a stop or another tab: the next position shown has no move behind it yet.
    SetLastMove(std::nullopt);
    // Reset directly, since ShowBetterMove would redraw the field that is being cleared.
    better_.reset();
    // From here Refit does nothing, so a resize cannot bring the old field back.
    shown_ = false;
    QImage& canvas = c_.Image1->Canvas();
    CanvasRectangle(canvas, 0, 0, c_.Image1->width(), c_.Image1->height(), ButtonFace, ButtonFace);
    c_.Image1->Changed();
    c_.Shape1->hide();
    c_.Bevel1->hide();
    c_.scrbox->hide();
    c_.Gauge1->hide();
    labels_->hide();
}

void TBoard2D::Turn2D(TGkuvek*)
{
    c_.Bevel1->show();
    c_.Shape1->SetBrushColor(look_.Colors[engine_.Current]);
    c_.Shape1->show();
}

void TBoard2D::Progress2D(TGkuvek*)
{
    c_.Shape1->hide();
    c_.Gauge1->SetForeColor(look_.Colors[engine_.Current]);
    c_.Gauge1->SetRange(0, engine_.ProgressTotal);
    c_.Gauge1->SetProgress(engine_.ProgressPos);
    c_.Gauge1->show();
}

void TBoard2D::Winner2D(int winner, int, TGkuvek*)
{
    c_.Gauge1->hide();
    // Any number outside 1..MaxPlayers counts as a draw and must not index the colours.
    const bool someone = winner >= 1 && winner <= MaxPlayers;
    c_.Shape1->SetBrushColor(someone ? look_.Colors[winner] : DrawIndicatorColor);
    c_.Shape1->show();
}

void TBoard2D::Status2D(TGkuvek*)
{
    // A new engine status replaces the base, while the move's note stays beside it.
    base_ = EngineText(engine_.Status);
    line_ = StatusWithMove(base_, note_);
    c_.edit3->setText(line_);
}

void TBoard2D::Score2D(TGkuvek*)
{
    c_.scrbox->show();
    for (int p = 1; p <= MaxPlayers; ++p) {
        // A seat without a player is greyed and shows a word instead of a count.
        const bool absent = engine_.Players[p].Kind == KindNone;
        c_.ScoreLabels[p]->setEnabled(!absent);
        c_.ScoreEdits[p]->setText(absent ? QCoreApplication::translate("TBoard2D", "no") : QString::number(engine_.Counts[p]));
    }
    ShowMatchesWon();
}

void TBoard2D::ShowMatchesWon()
{
    for (int p = 1; p <= MaxPlayers; ++p)
        c_.WonEdits[p]->setText(QString::number(engine_.MatchesWon[p]));
}
