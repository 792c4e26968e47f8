/*
 * Paints the form's small controls and reports presses on the shapes and panels. Setters store a
 * value and call update(), which schedules a repaint; paintEvent then draws from the stored fields
 * alone, so several changes in a row can end in one repaint.
 */
#include "painted_controls.h"

#include "cell_painter.h"
#include "player_look.h"

#include <QPainter>

#include <algorithm>

TShape::TShape(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {}

void TShape::SetBrushColor(std::uint32_t rgb)
{
    brush_ = rgb;
    update();
}

void TShape::SetHatched(bool hatched)
{
    hatched_ = hatched;
    update();
}

void TShape::SetPenStyle(Qt::PenStyle style)
{
    pen_ = style;
    update();
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1, pen_));
    // Hatching takes the place of the brush colour, which is kept for when it is switched off.
    painter.setBrush(hatched_ ? QBrush(Qt::black, Qt::BDiagPattern) : QBrush(RgbColor(brush_)));
    // Half a pixel inward keeps the whole 1-pixel outline inside the widget: at 49 pixels the box
    // runs from 0.5 to 48.5 and the pen covers 0 to 49.
    QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    switch (kind_) {
    case Kind::Ellipse: painter.drawEllipse(box); break;
    case Kind::Circle: {
        // The shorter side sets the diameter, and the circle is centred along the longer one.
        const double side = std::min(box.width(), box.height());
        painter.drawEllipse(QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side));
        break;
    }
    case Kind::RoundSquare: {
        const double radius = std::min(box.width(), box.height()) / 4;
        painter.drawRoundedRect(box, radius, radius);
        break;
    }
    }
}

void TShape::mousePressEvent(QMouseEvent*) { emit MouseDown(); }

// A bevel is decoration: presses go through to the widget beneath it.
TBevel::TBevel(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void TBevel::SetLowered(bool lowered)
{
    lowered_ = lowered;
    update();
}

void TBevel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect box = rect().adjusted(0, 0, -1, -1);
    const QColor light = RgbColor(White), dark = RgbColor(Grey);
    painter.setPen(lowered_ ? dark : light);
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.topLeft(), box.bottomLeft());
    // Drawn second, so the two corners shared with the first pair of lines take this colour.
    painter.setPen(lowered_ ? light : dark);
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomRight());
}

// Undoes the bevel's transparency; otherwise mousePressEvent would not be called.
TPanel::TPanel(QWidget* parent) : TBevel(parent) { setAttribute(Qt::WA_TransparentForMouseEvents, false); }

void TPanel::mousePressEvent(QMouseEvent*) { emit MouseDown(); }

TGauge::TGauge(QWidget* parent) : QWidget(parent) {}

void TGauge::SetForeColor(std::uint32_t rgb)
{
    fore_ = rgb;
    update();
}

void TGauge::SetBackColor(std::uint32_t rgb)
{
    back_ = rgb;
    update();
}

void TGauge::SetRange(int minValue, int maxValue)
{
    min_ = minValue;
    // A reversed range collapses to its minimum, since std::clamp needs ordered bounds: (10, 5)
    // becomes 10..10.
    max_ = std::max(minValue, maxValue);
    progress_ = std::clamp(progress_, min_, max_);
    update();
}

void TGauge::SetProgress(int progress)
{
    progress_ = std::clamp(progress, min_, max_);
    update();
}

void TGauge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gauge has no border: only the pie and its back colour are drawn.
    const QRectF box(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(RgbColor(back_));
    painter.drawEllipse(box);
    // Covers the empty pie and keeps the division below from having a zero divisor.
    if (max_ <= min_ || progress_ <= min_)
        return;
    // Qt measures angles in sixteenths of a degree, and negative spans run clockwise: 25 of 0..100
    // gives -1440, a quarter turn.
    const int span = static_cast<int>(-5760.0 * (progress_ - min_) / (max_ - min_));
    painter.setBrush(RgbColor(fore_));
    painter.drawPie(box, 90 * 16, span);
}
