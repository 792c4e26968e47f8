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
    scaleTo(screen.width(), frameGeometry().width());
    if (frameGeometry().width() > screen.width())
        scaleTo(screen.width(), frameGeometry().width());
    if (screen.height() - 30 < frameGeometry().height())
        scaleTo(screen.height() - 30, frameGeometry().height());
    CellSize = static_cast<std::uint8_t>(std::clamp<long>(std::lround(cell), 0, 255));
    edit3->setText(QStringLiteral("%1X%2").arg(frameGeometry().width()).arg(frameGeometry().height()));
}
