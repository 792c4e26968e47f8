/*
 * Lays out text with a pen and measures it while drawing the glyphs. The constructor and a changed
 * SetText both go through Rebuild. The string enters itself in its font's users_ and leaves it
 * again on destruction.
 */
#include "text_string.h"

#include "scene_error.h"
#include "stroke_font.h"

#include <algorithm>

namespace {

tglFont* FontOrDefault(tglFont* font)
{
    if (!font)
        font = DefaultFont;
    if (!font)
        throw SceneError("NO FONTS AVAIL");
    return font;
}

}  // namespace

tglString::tglString(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, const std::string& text, tglFont* font)
    : tgllist(id, x, y, z, Unbuilt{}), Text(text), font_(FontOrDefault(font))
{
    font_->users_.push_back(this);
    Rebuild();
}

tglString::~tglString()
{
    if (font_)
        std::erase(font_->users_, this);
}

void tglString::SetText(const std::string& text)
{
    if (text == Text)
        return;
    Text = text;
    Rebuild();
}

void tglString::Build()
{
    TextWidth = 0;
    TextHeight = 0;
    glNormal3f(0, 0, 1);
    if (!font_)
        return;
    // The pen moves in glyph units; the font scales them once, on drawing.
    font_->X = ScaleX;
    font_->Y = ScaleY;
    GLfloat penX = 0, penY = 0, widest = 0, lowest = 0;
    for (const unsigned char c : Text) {
        // Measured before each character, so a carriage return can't lose the width of the line it
        // resets; the line that ends the text is measured after the loop.
        widest = std::max(widest, penX);
        if (c == '\r') {
            penX = 0;
        } else if (c == '\n') {
            penY -= 1;
            lowest = std::min(lowest, penY);
        } else {
            font_->DrawGlyph(c, penX, penY);
            if (!font_->Proportional)
                penX += 1;
        }
    }
    widest = std::max(widest, penX);
    TextWidth = widest * ScaleX;
    // For "a\nb" lowest is -1, which gives 2 * ScaleY.
    TextHeight = Text.empty() ? 0 : (1 - lowest) * ScaleY;
}
