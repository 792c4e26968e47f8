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
    // A board of another size is drawn afresh at its new cell size (PlaceBoard and its callers); a piece
    // of the old picture kept would show through where the new cells leave the background.
    picture_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    picture_.fill(QColor::fromRgb(ButtonFace));
}
