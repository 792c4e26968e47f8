#pragma once
#include <QWidget>

// Marks a control placed at its design position; ScaleBy moves and sizes exactly these.
void PlaceControl(QWidget* control, const char* name, int x, int y, int width, int height);

template <class Control>
Control* Placed(Control* control, const char* name, int x, int y, int width, int height)
{
    PlaceControl(control, name, x, y, width, height);
    return control;
}

class QLabel;
// A label at its design position; its width leaves room for the longest text it shows.
QLabel* PlacedLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int width);

// value * numerator / denominator rounded to the nearest integer.
int MulDiv(int value, int numerator, int denominator);

// Scales the form's client size, every placed control's position and size and every font.
void ScaleBy(QWidget* form, int numerator, int denominator);

void SetFontPixelSize(QWidget* control, int pixels);

// The layout the window scales from when the player resizes it: every placed control's geometry and
// font and the form's size and font, as they are when recorded (the start-up fit).
void RecordBaseLayout(QWidget* form);
bool HasBaseLayout(const QWidget* form);
QSize BaseLayoutSize(const QWidget* form);
// Every recorded control at its recorded geometry times `scale`, the ones lying right on a tab page
// shifted by `offset`, and every recorded font times `scale`: one scaling from the record, never a
// chain of roundings. The form's own size is left as it is.
void ScaleFromBase(QWidget* form, double scale, QPoint offset);
