/*
 * Places controls at design coordinates and later rescales the whole form from where they stand.
 * PlaceControl sets a property on each control, and ScaleBy looks for it among all descendants of
 * the form. Each call works on the current geometry, so the factors of successive calls multiply.
 */
#include "form_layout.h"

#include <QLabel>

#include <cmath>

namespace {
constexpr const char* PlacedProperty = "kuvekPlaced";
}

void PlaceControl(QWidget* control, const char* name, int x, int y, int width, int height)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(x, y, width, height);
    control->setProperty(PlacedProperty, true);
}

QLabel* PlacedLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int width)
{
    return Placed(new QLabel(text, parent), name, x, y, width, 16);
}

int MulDiv(int value, int numerator, int denominator)
{
    if (denominator == 0)
        return value;
    // Halves round away from zero: 33 * 3 / 2 is 49.5 and gives 50. The product is taken in
    // double, so it cannot overflow int.
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

void SetFontPixelSize(QWidget* control, int pixels)
{
    QFont font = control->font();
    font.setPixelSize(std::max(1, pixels));
    control->setFont(font);
}

void ScaleBy(QWidget* form, int numerator, int denominator)
{
    if (numerator == denominator || denominator == 0)
        return;
    auto scale = [&](int v) { return MulDiv(v, numerator, denominator); };
    const QList<QWidget*> children = form->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (child->property(PlacedProperty).toBool()) {
            const QRect g = child->geometry();
            child->setGeometry(scale(g.x()), scale(g.y()), scale(g.width()), scale(g.height()));
        }
        // Controls with a font of their own keep it in proportion; the others follow the form's.
        if (child->testAttribute(Qt::WA_SetFont))
            SetFontPixelSize(child, scale(child->font().pixelSize()));
    }
    // The form's font comes last: a child font that takes its size from the form would otherwise
    // be scaled twice.
    SetFontPixelSize(form, scale(form->font().pixelSize()));
    form->setFixedSize(scale(form->width()), scale(form->height()));
}
