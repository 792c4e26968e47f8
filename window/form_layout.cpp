/*
 * Scales a form whose controls sit at fixed design positions, together with their fonts.
 * PlaceControl marks each such control with a dynamic property, and both scalings look for the
 * mark on all the form's descendants. ScaleBy multiplies the current values, so its rounding adds
 * up over calls. ScaleFromBase starts from the values RecordBaseLayout stored on the widgets, so
 * it does nothing before a record but can be repeated without drift.
 */
#include "form_layout.h"

#include <QLabel>

#include <cmath>

namespace {
constexpr const char* PlacedProperty = "kuvekPlaced";
constexpr const char* BaseGeometry = "kuvekBaseGeometry";
constexpr const char* BaseFont = "kuvekBaseFont";
constexpr const char* BaseSize = "kuvekBaseSize";

int Scaled(int value, double scale) { return static_cast<int>(std::lround(value * scale)); }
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

// The product is taken in double, so a large value cannot overflow int before the division: 15 * 5
// / 4 is 18.75 and gives 19. A zero denominator returns the value unchanged.
int MulDiv(int value, int numerator, int denominator)
{
    if (denominator == 0)
        return value;
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

void SetFontPixelSize(QWidget* control, int pixels)
{
    QFont font = control->font();
    // Qt takes no pixel size below 1, which a small font scaled far down could round to.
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
    // The form's font goes after the children's: a child whose own font sets only the weight
    // inherits its size from the form, and would be scaled twice if the form changed first.
    SetFontPixelSize(form, scale(form->font().pixelSize()));
    form->setFixedSize(scale(form->width()), scale(form->height()));
}

void RecordBaseLayout(QWidget* form)
{
    const QList<QWidget*> children = form->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (child->property(PlacedProperty).toBool())
            child->setProperty(BaseGeometry, child->geometry());
        // An invalid QVariant removes the property, so recording again also forgets the font of a
        // control that no longer has one of its own.
        child->setProperty(BaseFont, child->testAttribute(Qt::WA_SetFont) ? QVariant(child->font().pixelSize())
                                                                           : QVariant());
    }
    form->setProperty(BaseFont, form->font().pixelSize());
    form->setProperty(BaseSize, form->size());
}

bool HasBaseLayout(const QWidget* form) { return form->property(BaseSize).isValid(); }

QSize BaseLayoutSize(const QWidget* form) { return form->property(BaseSize).toSize(); }

void ScaleFromBase(QWidget* form, double scale, QPoint offset)
{
    if (!HasBaseLayout(form))
        return;
    SetFontPixelSize(form, Scaled(form->property(BaseFont).toInt(), scale));
    const QList<QWidget*> children = form->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (const QVariant base = child->property(BaseGeometry); base.isValid()) {
            const QRect g = base.toRect();
            const QWidget* parent = child->parentWidget();
            // Controls inside a placed box move with the box; only a page's own controls are shifted.
            const QPoint shift = parent && parent->property(PlacedProperty).toBool() ? QPoint() : offset;
            // Edges scaled, not sizes: controls that touch at the record still touch.
            const int left = Scaled(g.left(), scale), top = Scaled(g.top(), scale);
            // left + width, as QRect::right() is one less. At scale 1.5 a control at 3 with width
            // 3 runs from 5 (4.5 rounded) to 9, and its neighbour at 6 starts at 9; a width scaled
            // by itself would be 5 and overlap it by one pixel.
            const int right = Scaled(g.left() + g.width(), scale), bottom = Scaled(g.top() + g.height(), scale);
            child->setGeometry(QRect(QPoint(left, top) + shift, QSize(right - left, bottom - top)));
        }
        if (const QVariant font = child->property(BaseFont); font.isValid())
            SetFontPixelSize(child, Scaled(font.toInt(), scale));
    }
}
