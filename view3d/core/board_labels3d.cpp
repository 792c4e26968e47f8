#include "board_labels3d.h"

#include "cells3d.h"
#include "view3d.h"

#include <notation.h>
#include <stroke_font.h>
#include <text_string.h>
#include <tgkuvek.h>

#include <GL/gl.h>

#include <algorithm>

namespace {

constexpr std::int16_t FontId = 1;
constexpr std::int16_t LabelId = 2;
// A glyph spans x 0.1 .. 0.6 and y -0.85 .. -0.15 of its cell.
constexpr GLfloat GlyphMiddleX = 0.35f, GlyphMiddleY = -0.5f, GlyphHalfWidth = 0.25f, GlyphHalfHeight = 0.35f;
// From the cube's outer face to the nearest stroke.
constexpr GLfloat Gap = 0.08f;
// On the cubes' top faces' level.
constexpr GLfloat LabelZ = 0.45f;
constexpr GLfloat LabelColour[4] = {0.8f, 0.8f, 0.8f, 1.0f};
constexpr GLfloat LabelStrokeWidth = 2.0f;

// Holds the font and the labels; draws them without light or texture, whatever the board's material is.
class tglBoardLabels final : public tglobj {
public:
    using tglobj::tglobj;
    void Render() override
    {
        if (!Visible)
            return;
        glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
        glLineWidth(LabelStrokeWidth);
        glColor4fv(LabelColour);
        tglobj::Render();
        glPopAttrib();
    }
};

} // namespace

void AddBoardLabels(T3DView& view)
{
    if (!view.Coordinates || !view.BoardRoot || view.SceneKind != 0)
        return;
    const TGkuvek& engine = view.Host.Engine();
    const int w = engine.FieldWidth, h = engine.FieldHeight;
    // The scene stands back by the larger side: a small field leaves a narrow rim beside the board.
    const GLfloat scale = std::clamp(0.06f * static_cast<GLfloat>(std::max(w, h)), 0.15f, 0.4f);
    auto* labels = new tglBoardLabels(BoardLabelsId, 0, 0, 0);
    const std::string fontFile = view.Host.DataFile("electro.fnt");
    auto* font = new tglFont(FontId, fontFile.empty() ? std::string("electro.fnt") : fontFile);
    labels->AddOwned(font);
    auto add = [&](const std::string& text, GLfloat x, GLfloat y) {
        auto* label = new tglString(LabelId, x - GlyphMiddleX * scale, y - GlyphMiddleY * scale, LabelZ, text, font);
        label->ScaleX = label->ScaleY = scale;
        label->Rebuild();
        labels->AddOwned(label);
    };
    const GLfloat below = CellY(1, h) - 0.45f - Gap - GlyphHalfHeight * scale;
    for (int c = 1; c <= w; ++c)
        add(CellName(c, 1).substr(0, 1), CellX(c, w), below);
    const GLfloat left = CellX(1, w) - 0.45f - Gap - GlyphHalfWidth * scale;
    for (int r = 1; r <= h; ++r)
        add(CellName(1, r).substr(1), left, CellY(r, h));
    view.BoardRoot->AddOwned(labels);
}
