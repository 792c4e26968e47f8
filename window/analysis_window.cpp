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
    const QRect screen = main.screen() ? main.screen()->availableGeometry() : QRect();
    const int width = frameGeometry().width();
    QPoint at(frame.right() + 1, frame.top());
    if (screen.isValid() && at.x() + width - 1 > screen.right())
        at.setX(std::max(screen.left(), screen.right() + 1 - width));
    move(at);
}
