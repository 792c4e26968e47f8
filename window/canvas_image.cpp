/*
 * Drawing persists in an off-screen picture that painting merely copies to the screen, and presses
 * are passed on as a signal in pixel coordinates.
 */
#include "canvas_image.h"

#include "cell_painter.h"

#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    // The picture covers the whole control, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit MouseDown(event->button(), at.x(), at.y());
}

void TImage::resizeEvent(QResizeEvent*)
{
    // Keep what is drawn when the control grows or shrinks; new parts show button face.
    QImage resized(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    resized.fill(QColor::fromRgb(ButtonFace));
    if (!picture_.isNull()) {
        QPainter painter(&resized);
        painter.drawImage(0, 0, picture_);
    }
    picture_ = resized;
}
