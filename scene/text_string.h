#pragma once
#include "display_lists.h"

#include <string>

class tglFont;

// A text laid out line by line in a stroke font and compiled once into a display list. A
// carriage return puts the pen back to the left, a line feed one line down; the first line's
// pen line is at y = 0. Needs a current context from construction to destruction.
class tglString : public tgllist {
public:
    std::string Text;
    GLfloat ScaleX = 1;
    GLfloat ScaleY = 1;
    // The widest pen position reached, times ScaleX; set by Build.
    GLfloat TextWidth = 0;
    // The height of the block of lines, lines times ScaleY (0 for no text); set by Build.
    GLfloat TextHeight = 0;

    // In font, or DefaultFont when font is none; "NO FONTS AVAIL" when both are none.
    tglString(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, const std::string& text, tglFont* font = nullptr);
    ~tglString() override;

    // None once the font has been freed: the string then builds empty.
    tglFont* Font() const { return font_; }
    // Compiles a new list only for a text that differs from Text.
    void SetText(const std::string& text);
    void Build() override;

private:
    friend class tglFont;
    tglFont* font_;
};
