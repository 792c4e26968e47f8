/*
 * Draws and measures single characters of a stroke font: WalkGlyph feeds a glyph's commands to
 * GLStrokes, which turns them into GL calls at the pen position.
 */
#include "stroke_font.h"

#include "text_string.h"

GLfloat GlyphAdvance = 1;
tglFont* DefaultFont = nullptr;

namespace {

struct GLStrokes {
    void Begin(GLenum mode) { glBegin(mode); }
    void End() { glEnd(); }
    // The pen is added before scaling, so it counts in glyph units: x 1 with penX 3 and font.X 2
    // lands at 8.
    void Vertex(GLfloat x, GLfloat y, GLfloat z) { glVertex3f((x + penX) * font.X, (y + penY) * font.Y, z * font.Z); }
    const tglFont& font;
    GLfloat penX, penY;
};

}  // namespace

tglFont::tglFont(std::int16_t id, const std::string& fileName) : tglobj(id, 1, 1, 1), FontTable(LoadFontFile(fileName)) {}

tglFont::~tglFont()
{
    if (DefaultFont == this)
        DefaultFont = nullptr;
    // Strings point to the font without owning it, so their pointers must not outlive it.
    for (tglString* user : users_)
        user->font_ = nullptr;
}

void tglFont::DrawGlyph(unsigned char code, GLfloat& penX, GLfloat& penY)
{
    GLStrokes strokes{*this, penX, penY};
    WalkGlyph(*this, code, strokes);
    GlyphAdvance = Glyphs[code].Advance;
    if (Proportional)
        penX += GlyphAdvance;
}

void tglFont::MeasureGlyph(unsigned char code, GLfloat& penX, GLfloat&)
{
    GlyphAdvance = Glyphs[code].Advance;
    penX += GlyphAdvance;
}
