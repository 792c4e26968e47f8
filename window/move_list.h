#pragma once
#include "player_look.h"

#include <game_history.h>

#include <QString>
#include <QWidget>

#include <cstddef>
#include <optional>
#include <vector>

class QListWidget;
class QPushButton;

// The moves of a game beside the board: row 0 the start, row i the position after move i, numbered in the mover's
// colour with a clone (◆) or jump (↷) marker and the chips it took ("+3"). The current move is bold and selected;
// moves an undo took back, which a redo plays again, are grey. A row clicked, or Left/Right/Home/End on the list,
// asks to view that position; the list itself changes no game.
class TMoveList : public QWidget {
    Q_OBJECT
public:
    explicit TMoveList(QWidget* parent = nullptr);

    // The moves of `history` with its cursor as the current move.
    void Show(const TGameHistory& history, const TPlayerLook& look);
    // Text appended to each move's row (index 0 the first move): an analysis's marks.
    void SetMarks(std::vector<QString> perMove);
    // The position on view (moves from the start), or none: the selection then follows the current move.
    void SetViewed(std::optional<std::size_t> moves, bool canContinue);
    std::optional<std::size_t> Viewed() const { return viewed_; }
    std::size_t Moves() const { return entries_.size(); }
    std::size_t Cursor() const { return cursor_; }

    // The moves on one line that follows the current move, shown only: for a board that has no more room.
    void SetOneLine();

    // Where what asks for an analysis is put, under the moves beside "Continue from here".
    QWidget* AnalysisArea() const { return analysis_; }
    QListWidget* Rows() const { return rows_; }
    QPushButton* ContinueButton() const { return continue_; }

signals:
    // The position after that many moves is asked to be shown.
    void ViewRequested(std::size_t moves);
    // The view is to end (Escape, or End on the current move).
    void ViewEnded();
    void ContinueRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString RowText(std::size_t row) const;
    void Restyle();

    QWidget* analysis_ = nullptr;
    QListWidget* rows_ = nullptr;
    QPushButton* continue_ = nullptr;
    std::vector<THistoryEntry> entries_;
    std::size_t cursor_ = 0;
    std::vector<QString> marks_;
    TPlayerLook look_;
    std::optional<std::size_t> viewed_;
    bool oneLine_ = false;
    bool filling_ = false;
};
