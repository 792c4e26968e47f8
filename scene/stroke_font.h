#pragma once
#include "font_file.h"
#include "tglobj.h"

#include <string>
#include <vector>

class tglString;

// A stroke font read from a file. Its X, Y and Z scale the glyph coordinates on the three axes.
// It sits in the scene tree only to be destroyed with it, and draws nothing there.
class tglFont : public tglobj, public FontTable {
public:
    // A missing, refused or broken file gives empty glyphs; no error reaches the caller. Needs
    // no rendering context.
    tglFont(std::int16_t id, const std::string& fileName);
    // Clears DefaultFont if it is this font, and the font of every string that uses it.
    ~tglFont() override;

    // Draws the character with the pen at (penX, penY) and, in a proportional font, moves penX
    // on by its advance.
    virtual void DrawGlyph(unsigned char code, GLfloat& penX, GLfloat& penY);
    // Adds the character's advance to penX, proportional or not; draws nothing.
    virtual void MeasureGlyph(unsigned char code, GLfloat& penX, GLfloat& penY);

private:
    friend class tglString;
    std::vector<tglString*> users_;
};

// The advance of the glyph last drawn or measured.
extern GLfloat GlyphAdvance;
// The font of a string made without one; none until the presenter loads one.
extern tglFont* DefaultFont;
