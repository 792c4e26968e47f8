/*
 * Shows a game's moves as list rows and turns clicks and keys into requests. Show compares the new
 * history with the copy it kept, makes only the differing rows anew and ends in Restyle, which
 * sets fonts, colours and the selection. The list does not change the view itself: it emits
 * ViewRequested, and the view moves when SetViewed is called. After Show there is one row more
 * than there are moves, so a row's number equals the moves played to reach it; RowText, SetMarks
 * and Restyle rely on that.
 */
#include "move_list.h"

#include <notation.h>

#include <QBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <bit>

TMoveList::TMoveList(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    analysis_ = new QWidget(this);
    analysis_->setObjectName(QStringLiteral("AnalysisArea"));
    auto* chart = new QVBoxLayout(analysis_);
    chart->setContentsMargins(0, 0, 0, 0);
    rows_ = new QListWidget(this);
    rows_->setObjectName(QStringLiteral("MoveRows"));
    // Moves side by side, line after line, as a score sheet: the room beside the board is wide and low.
    rows_->setFlow(QListView::LeftToRight);
    // Wrapping with Adjust lays the lines out again whenever the width changes.
    rows_->setWrapping(true);
    rows_->setResizeMode(QListView::Adjust);
    rows_->setUniformItemSizes(true);
    rows_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The filter sees the keys before the list does, which would otherwise move its own selection
    // with the arrows.
    rows_->installEventFilter(this);
    column->addWidget(rows_, 1);
    continue_ = new QPushButton(tr("Continue from here"), this);
    continue_->setObjectName(QStringLiteral("ContinueButton"));
    continue_->hide();
    // What asks for an analysis shares the bottom line with "Continue from here": the network's controls lie over
    // the list's top at the start-up size.
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(1);
    bottom->addWidget(analysis_);
    bottom->addWidget(continue_, 1);
    column->addLayout(bottom);
    // itemClicked comes from the user's clicks only, so the setCurrentItem call in Restyle does
    // not ask for a view again.
    connect(rows_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        emit ViewRequested(static_cast<std::size_t>(rows_->row(item)));
    });
    connect(continue_, &QPushButton::clicked, this, &TMoveList::ContinueRequested);
    // An empty game puts the "Start" row in, so the list is never without row 0.
    Show(TGameHistory{}, TPlayerLook::Defaults());
}

void TMoveList::SetOneLine()
{
    rows_->setWrapping(false);
    rows_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rows_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A click on a move views it, and the arrows then step on from there (the panel's arrows turn the camera).
    rows_->setFocusPolicy(Qt::ClickFocus);
    // Read by SetViewed, so the "Continue" button follows this setting from the next call on.
    oneLine_ = true;
    rows_->setFrameShape(QFrame::NoFrame);
}

// Row 3 with a jump whose move text is a1-c3 and a mask with three bits set reads "3.↷a1-c3 +3",
// followed by its mark if there is one.
QString TMoveList::RowText(std::size_t row) const
{
    if (row == 0)
        return tr("Start");
    const THistoryEntry& e = entries_[row - 1];
    // The longer of the two steps decides: (1, -1) is a clone, (2, 0) a jump.
    const bool clone = std::max(std::abs(e.DX), std::abs(e.DY)) <= 1;
    QString text = QStringLiteral("%1.%2%3").arg(row).arg(clone ? QStringLiteral("\u25C6") : QStringLiteral("\u21B7"))
                       .arg(QString::fromStdString(FormatMove(e)));
    if (const int taken = std::popcount(e.TurnedMask); taken > 0)
        text += QStringLiteral(" +%1").arg(taken);
    // There may be fewer marks than moves; a row without one goes unmarked.
    if (row - 1 < marks_.size() && !marks_[row - 1].isEmpty())
        text += u' ' + marks_[row - 1];
    return text;
}

void TMoveList::Show(const TGameHistory& history, const TPlayerLook& look)
{
    const std::vector<THistoryEntry>& entries = history.Entries();
    std::size_t same = 0;
    const bool lookSame = look.Colors == look_.Colors;
    // Counts the moves both games begin with. With 5 moves known and a sixth added, same is 5: six
    // rows stay and one is appended.
    while (same < entries.size() && same < entries_.size() && entries[same] == entries_[same])
        ++same;
    filling_ = true;
    if (rows_->count() == 0)
        rows_->addItem(tr("Start"));
    // Only the rows after the moves both games share are made anew: a long game grows by one row a move.
    while (static_cast<std::size_t>(rows_->count()) > same + 1)
        delete rows_->takeItem(rows_->count() - 1);
    // Marks belong to one exact list of moves. An undo or redo that only shifts the cursor leaves
    // them in place.
    if (same < entries_.size() || entries.size() != entries_.size())
        marks_.clear();
    // RowText reads entries_, so the copy must be made before the new rows.
    entries_ = entries;
    cursor_ = history.Cursor();
    look_ = look;
    for (std::size_t row = same + 1; row <= entries_.size(); ++row)
        rows_->addItem(RowText(row));
    if (!lookSame)
        rows_->update();
    filling_ = false;
    Restyle();
}

// Every move's text is made anew, so an empty vector takes all marks off.
void TMoveList::SetMarks(std::vector<QString> perMove)
{
    marks_ = std::move(perMove);
    for (std::size_t row = 1; row <= entries_.size(); ++row)
        rows_->item(static_cast<int>(row))->setText(RowText(row));
}

void TMoveList::SetViewed(std::optional<std::size_t> moves, bool canContinue)
{
    // Held to the last move: asking for 9 in a game of 6 views 6.
    viewed_ = moves ? std::optional(std::min(*moves, entries_.size())) : std::nullopt;
    // The strip has no room for the button: the flat board's list has it.
    continue_->setVisible(viewed_.has_value() && !oneLine_);
    continue_->setEnabled(canContinue);
    Restyle();
}

void TMoveList::Restyle()
{
    for (int row = 0; row < rows_->count(); ++row) {
        QListWidgetItem* item = rows_->item(row);
        const auto moves = static_cast<std::size_t>(row);
        QFont font = item->font();
        font.setBold(moves == cursor_);
        font.setItalic(moves > cursor_);
        item->setFont(font);
        const std::uint8_t player = moves == 0 ? 0 : entries_[moves - 1].Player;
        const bool ahead = moves > cursor_;
        // Row 0 has no mover. The range test also guards the index into Colors.
        if (ahead || player < 1 || player > MaxPlayers)
            item->setForeground(ahead ? QColor(Qt::gray) : QColor(Qt::black));
        else
            item->setForeground(RgbColor(look_.Colors[player]));
    }
    const std::size_t selected = viewed_.value_or(cursor_);
    // The view may point past the end after a shorter game was shown; item() then gives null and
    // nothing is selected here.
    if (QListWidgetItem* item = rows_->item(static_cast<int>(selected))) {
        rows_->setCurrentItem(item);
        rows_->scrollToItem(item);
    }
}

bool TMoveList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != rows_ || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    // The keys step from the position on view, or from the current move when there is none.
    const std::size_t at = viewed_.value_or(cursor_);
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Left:
        // At the start no request goes out, but the key is still swallowed so that the list does
        // not act on it.
        if (at > 0)
            emit ViewRequested(at - 1);
        return true;
    case Qt::Key_Right:
        if (at < entries_.size())
            emit ViewRequested(at + 1);
        return true;
    case Qt::Key_Home: emit ViewRequested(0); return true;
    // With a view on, End goes to the last move, including those a redo would play; without one it
    // asks for the current move.
    case Qt::Key_End: emit ViewRequested(viewed_ ? entries_.size() : cursor_); return true;
    case Qt::Key_Escape: emit ViewEnded(); return true;
    default: return QWidget::eventFilter(watched, event);
    }
}
