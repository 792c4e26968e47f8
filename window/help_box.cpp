#include "help_box.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {
// The text's width in a box of a screen wide enough: the width Qt gives a long message.
constexpr int TextWidth = 500;
// The box's own height beside its text: the title bar, the margins and the row of buttons.
constexpr int BoxChrome = 150;
} // namespace

void FitBoxToScreen(QMessageBox& box)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!label || !grid)
        return;
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int width = std::max(200, std::min(TextWidth, room.width() - 160));
    label->setWordWrap(true);
    const int textHeight = label->heightForWidth(width);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("HelpScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    delete grid->replaceWidget(label, scroll);
    scroll->setWidget(label);
    scroll->setWidgetResizable(true);
    const int bar = scroll->verticalScrollBar()->sizeHint().width();
    scroll->setFixedSize(width + bar, std::max(100, std::min(textHeight + 4, room.height() - BoxChrome)));
}
