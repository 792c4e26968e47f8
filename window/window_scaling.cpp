#include "board_fit.h"
#include "canvas_image.h"
#include "form_layout.h"
#include "tform1.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

QSize TForm1::ScreenSize() const
{
    if (options_.Screen.isValid())
        return options_.Screen;
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    return shown ? shown->size() : size();
}

QMargins TForm1::FrameMargins() const
{
    if (options_.Frame)
        return isVisible() ? *options_.Frame : QMargins();
    const QRect outer = frameGeometry(), inner = geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QSize TForm1::OuterSize() const { return size().grownBy(FrameMargins()); }

namespace {
const QString WindowSection = QStringLiteral("window");
// Below this the controls' texts no longer fit; a smaller screen's start-up fit is smaller still.
constexpr QSize SmallestWindow{640, 420};
} // namespace

void TForm1::validresize()
{
    const bool wasFitting = fitting_;
    fitting_ = true;
    // The fit starts from the start-up layout, whatever size the player has given the window since.
    if (HasBaseLayout(this)) {
        ScaleFromBase(this, 1.0, {});
        setFixedSize(BaseLayoutSize(this));
    }
    const QSize screen = ScreenSize();
    auto scaleTo = [&](int available, int current) {
        if (current > 0)
            ScaleBy(this, available, current);
    };
    scaleTo(screen.width(), OuterSize().width());
    if (OuterSize().width() > screen.width())
        scaleTo(screen.width(), OuterSize().width());
    if (screen.height() - 30 < OuterSize().height())
        scaleTo(screen.height() - 30, OuterSize().height());
    RecordBaseLayout(this);
    fitting_ = wasFitting;
    setMinimumSize(SmallestWindow.boundedTo(size()));
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    for (TImage* board : {kuvek_->Board(), editor_->Field()})
        board->SetArea(board->geometry());
    FitBoards();
    kuvek_->ShowNote(tr("%1X%2").arg(OuterSize().width()).arg(OuterSize().height()));
}

void TForm1::ScaleToWindow()
{
    if (fitting_ || !HasBaseLayout(this))
        return;
    const QSize base = BaseLayoutSize(this);
    const double scale = std::min(static_cast<double>(width()) / base.width(), static_cast<double>(height()) / base.height());
    // The room left beside the scaled layout is shared on both sides.
    ScaleFromBase(this, scale, QPoint(static_cast<int>(std::lround((width() - base.width() * scale) / 2)), 0));
    for (TImage* board : {kuvek_->Board(), editor_->Field()})
        board->SetArea(board->geometry());
    FitBoards();
}

void TForm1::FitBoards()
{
    if (!Engine)
        return;
    PlaceBoard(*kuvek_->Board(), Engine->FieldWidth, Engine->FieldHeight, CellSize, Look.Coordinates);
    editor_->Place(Engine->FieldWidth, Engine->FieldHeight);
    // The 3D presentation owns the engine's events while a 3D tab is shown; the flat board is cleared then.
    if (!View3D && Board2D)
        Board2D->Refit();
    if (PageControl1->currentWidget() == TabSheet3)
        CellSize = editor_->Redraw();
    DrawViewed();
}

void TForm1::RestoreWindowSize()
{
    const QSize stored(Settings->ReadInteger(WindowSection, QStringLiteral("width"), 0),
                       Settings->ReadInteger(WindowSection, QStringLiteral("height"), 0));
    const QSize screen = ScreenSize();
    // A size left on a larger screen, or one the window cannot take, gives way to the fit.
    if (stored.width() >= minimumWidth() && stored.height() >= minimumHeight() && stored.width() <= screen.width() &&
        stored.height() <= screen.height() - 30) {
        restoredSize_ = stored;
        resize(stored);
        ScaleToWindow();
    }
    restoredMaximized_ = Settings->ReadBool(WindowSection, QStringLiteral("maximized"), false);
    if (restoredMaximized_)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TForm1::RememberWindowSize()
{
    if (!Settings || !HasBaseLayout(this))
        return;
    const bool maximized = isMaximized();
    QSize normal = maximized ? normalGeometry().size() : size();
    if (!normal.isValid())
        normal = restoredSize_.value_or(BaseLayoutSize(this));
    // A window never resized keeps the start-up fit, and the store stays untouched.
    if (!restoredSize_ && !restoredMaximized_ && !maximized && normal == BaseLayoutSize(this))
        return;
    if (restoredSize_ == normal && restoredMaximized_ == maximized)
        return;
    Settings->WriteInteger(WindowSection, QStringLiteral("width"), normal.width());
    Settings->WriteInteger(WindowSection, QStringLiteral("height"), normal.height());
    Settings->WriteBool(WindowSection, QStringLiteral("maximized"), maximized);
    Settings->Flush();
}

// Start-up fits the window before it is shown, when it has no frame yet, so the title bar and
// borders were not counted; once the window manager has framed it, it is fitted once more.
void TForm1::FitToFrame()
{
    if (frameFitted_ || !isVisible() || FrameMargins().isNull())
        return;
    frameFitted_ = true;
    // Not inside the event that told of the frame: the fit resizes the window. The size the player left
    // is put back over it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const bool maximized = isMaximized();
            validresize();
            if (restoredSize_)
                resize(*restoredSize_);
            if (maximized) {
                setWindowState(windowState() & ~Qt::WindowMaximized);
                setWindowState(windowState() | Qt::WindowMaximized);
            }
        },
        Qt::QueuedConnection);
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FitToFrame();
}

void TForm1::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    FitToFrame();
}
