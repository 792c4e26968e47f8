#include "analysis_window.h"

#include <QScreen>
#include <QVBoxLayout>

TAnalysisWindow::TAnalysisWindow(const TPlayerLook& look, QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("AnalysisWindow"));
    setWindowTitle(tr("Analysis"));
    panel_ = new TAnalysisPanel(look, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(panel_);
    resize(480, 240);
}

void TAnalysisWindow::ShowBeside(const QWidget& main)
{
    const bool placed = isVisible();
    show();
    raise();
    if (placed)
        return;
    const QRect frame = main.frameGeometry();
    const QScreen* screen = main.screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    const QSize size = frameGeometry().size();
    // Beside the window where the screen has room, else in the screen's lower right corner: over "Matches won:"
    // of a window that fills the screen, and never over its board at the left.
    for (const QPoint at : {QPoint(frame.right() + 1, frame.top()), QPoint(frame.left() - size.width(), frame.top()),
                            QPoint(frame.left(), frame.bottom() + 1)})
        if (!room.isValid() || room.contains(QRect(at, size))) {
            move(at);
            return;
        }
    move(std::max(room.left(), room.right() + 1 - size.width()), std::max(room.top(), room.bottom() + 1 - size.height()));
}
