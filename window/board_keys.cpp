/*
 * Filters the board's events to keep a cursor cell, shown by a frame widget laid over the board.
 * Arrow keys and mouse presses change the cell, and confirming keys turn it back into a pixel for
 * the click handler. ShowFrame clamps the cell and places the frame, so it runs after each change
 * of the cell, the focus or the geometry.
 */
#include "board_keys.h"

#include "canvas_image.h"

#include <tgkuvek.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Black outside, white inside: seen on every cell, chip and mark.
class TCellFrame final : public QWidget {
public:
    explicit TCellFrame(QWidget* parent) : QWidget(parent)
    {
        // The frame lies over the cell, so without this it would catch the clicks meant for the
        // board.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
        painter.setPen(QPen(Qt::white, 1));
        // The black pen covers the two outermost pixels on each side, and this line falls on the
        // third.
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
};

} // namespace

TBoardKeys::TBoardKeys(TImage* board, TGkuvek& engine, const int& cellSize,
                       std::function<void(int, int)> click)
    : QObject(board), board_(board), frame_(new TCellFrame(board->parentWidget())), engine_(engine),
      cellSize_(cellSize), click_(std::move(click))
{
    frame_->setObjectName(QStringLiteral("BoardCursor"));
    frame_->hide();
    board_->setFocusPolicy(Qt::StrongFocus);
    board_->installEventFilter(this);
    ShowFrame();
    // The board may already have the focus, in which case no FocusIn would come to show the frame.
    frame_->setVisible(board_->hasFocus());
}

bool TBoardKeys::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys with Shift, Ctrl or Alt pass on to the window; the keypad flag is ignored, so the
        // keypad's keys work too.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        return Key(key->key());
    }
    case QEvent::MouseButtonPress: {
        // The keyboard goes on from the cell the mouse played.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // At least 1, as it divides below.
        const int s = std::max<int>(cellSize_, 1);
        col_ = at.x() / s + 1;
        row_ = at.y() / s + 1;
        ShowFrame();
        // The press is only observed: the board still handles it as a click.
        return false;
    }
    case QEvent::FocusIn:
        // The field may have changed size since the cursor last moved.
        ShowFrame();
        frame_->show();
        frame_->raise();
        return false;
    case QEvent::FocusOut:
        frame_->hide();
        return false;
    case QEvent::Move:
    case QEvent::Resize:
        // Scaling the window changes the cell size and moves the board.
        ShowFrame();
        return false;
    default:
        return false;
    }
}

bool TBoardKeys::Key(int key)
{
    switch (key) {
    case Qt::Key_Left:
        --col_;
        break;
    case Qt::Key_Right:
        ++col_;
        break;
    case Qt::Key_Up:
        --row_;
        break;
    case Qt::Key_Down:
        ++row_;
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // The field may have shrunk since the cursor last moved, and the click must land on it.
        Clamp();
        const int s = std::max<int>(cellSize_, 1);
        // The middle of the cell: column 3 at size 30 gives 2 * 30 + 15 = 75.
        click_((col_ - 1) * s + s / 2, (row_ - 1) * s + s / 2);
        return true;
    }
    case Qt::Key_Escape:
        // Only a selection is dropped: elsewhere the engine's state is not the keyboard's to change.
        if (engine_.State == StateAwaitTo)
            engine_.CancelSelection();
        // Escape is consumed even when nothing is selected.
        return true;
    default:
        return false;
    }
    ShowFrame();
    return true;
}

void TBoardKeys::Clamp()
{
    // An empty field would give an upper bound of 0, below the lower one, which std::clamp does
    // not allow.
    col_ = std::clamp(col_, 1, std::max(engine_.FieldWidth, 1));
    row_ = std::clamp(row_, 1, std::max(engine_.FieldHeight, 1));
}

void TBoardKeys::ShowFrame()
{
    Clamp();
    const int s = std::max<int>(cellSize_, 1);
    // The frame shares the board's parent, so the board's own position is added to the cell's
    // offset.
    frame_->setGeometry(QRect(board_->pos() + QPoint((col_ - 1) * s, (row_ - 1) * s), QSize(s, s)));
}
