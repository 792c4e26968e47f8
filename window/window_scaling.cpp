#include "form_layout.h"
#include "tform1.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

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

void TForm1::validresize()
{
    const QSize screen = ScreenSize();
    // The cell size follows every scaling step, so that the board keeps filling its image
    // however many steps the fit takes.
    double cell = CellSize;
    auto scaleTo = [&](int available, int current) {
        if (current <= 0)
            return;
        cell = cell * available / current;
        ScaleBy(this, available, current);
    };
    scaleTo(screen.width(), OuterSize().width());
    if (OuterSize().width() > screen.width())
        scaleTo(screen.width(), OuterSize().width());
    if (screen.height() - 30 < OuterSize().height())
        scaleTo(screen.height() - 30, OuterSize().height());
    CellSize = static_cast<std::uint8_t>(std::clamp<long>(std::lround(cell), 0, 255));
    edit3->setText(tr("%1X%2").arg(OuterSize().width()).arg(OuterSize().height()));
}

// Start-up fits the window before it is shown, when it has no frame yet, so the title bar and
// borders were not counted; once the window manager has framed it, it is fitted once more.
void TForm1::FitToFrame()
{
    if (frameFitted_ || !isVisible() || FrameMargins().isNull())
        return;
    frameFitted_ = true;
    // Not inside the event that told of the frame: the fit resizes the window.
    QMetaObject::invokeMethod(this, [this] { validresize(); }, Qt::QueuedConnection);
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
