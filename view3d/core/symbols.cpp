/*
 * Puts a digit on top of the chips or balls of the scene, chosen at each draw from the colour a
 * sphere has at that moment. DrawSymbols picks the palette for the scene kind, enters the root's
 * matrix and walks its children, then the preview's. For each sphere DrawOn gets a number from
 * NearestDigit and its string from Digit. Font and strings are built on first use and stay in
 * view.Symbols until ReleaseSymbols drops them.
 */
#include "symbols.h"

#include "cells3d.h"
#include "lines_look.h"
#include "view3d.h"

#include <tgkuvek.h>
#include <shapes.h>
#include <stroke_font.h>
#include <text_string.h>

#include <GL/gl.h>

#include <limits>

namespace {

// A glyph spans x 0.1 .. 0.6 and y -0.85 .. -0.15 of its cell: its middle goes to the sphere's top.
constexpr GLfloat GlyphMiddleX = 0.35f, GlyphMiddleY = -0.5f;
// Of the sphere's radius: the digit's cell.
constexpr GLfloat DigitScale = 1.1f;

tglString* Digit(T3DView& view, int digit)
{
    TSymbols& s = view.Symbols;
    // NearestDigit answers 0 for an empty palette; the null returned here makes DrawOn skip the
    // ball.
    if (digit < 1 || digit > 9)
        return nullptr;
    if (!s.Font) {
        const std::string file = view.Host.DataFile("electro.fnt");
        s.Font = std::make_unique<tglFont>(0, file.empty() ? std::string("electro.fnt") : file);
    }
    auto& d = s.Digits[static_cast<std::size_t>(digit)];
    if (!d)
        d = std::make_unique<tglString>(0, 0, 0, 0, std::to_string(digit), s.Font.get());
    return d.get();
}

// The palettes as platform colours: the players' chips, the Lines balls.
std::array<std::uint32_t, MaxPlayers> PlayerPalette(const TGkuvek& engine)
{
    std::array<std::uint32_t, MaxPlayers> p{};
    // Engine colours start at index 1 and the palette at 0: player 1 goes to p[0], and
    // NearestDigit adds the 1 back.
    for (int k = 1; k <= MaxPlayers; ++k)
        p[static_cast<std::size_t>(k - 1)] = PlatformColour(engine.PlayerColors[static_cast<std::size_t>(k)]);
    return p;
}

void DrawOn(T3DView& view, const tglsphere& ball, const std::uint32_t* palette, int count)
{
    tglString* digit = Digit(view, NearestDigit(ball.Color, palette, count));
    if (!digit || !ball.Visible || ball.Dying)
        return;
    const GLfloat scale = ball.Size * DigitScale;
    glPushMatrix();
    // The calls act on the glyph from last to first: its middle goes to the origin, it is scaled,
    // then lifted just above the sphere. A ball of Size 0.4 gets scale 0.44 and its digit at Z +
    // 0.42.
    glTranslatef(ball.X, ball.Y, ball.Z + ball.Size + 0.02f);
    glScalef(scale, scale, scale);
    glTranslatef(-GlyphMiddleX, -GlyphMiddleY, 0);
    digit->Render();
    glPopMatrix();
}

// What PushPose does, from outside the object.
void Posed(const tglobj& o)
{
    glTranslatef(o.X, o.Y, o.Z);
    glRotatef(o.AngleX, 1, 0, 0);
    glRotatef(o.AngleY, 0, 1, 0);
    glRotatef(o.AngleZ, 0, 0, 1);
}

} // namespace

// Defined here because unique_ptr needs the complete font and string types, which the header only
// declares.
TSymbols::TSymbols() = default;
TSymbols::~TSymbols() = default;

int NearestDigit(const tglcolor& colour, const std::uint32_t* palette, int count)
{
    int best = 0;
    float nearest = std::numeric_limits<float>::infinity();
    for (int k = 0; k < count; ++k) {
        const std::uint32_t p = palette[k];
        const float dr = colour[0] - RedOf(p), dg = colour[1] - GreenOf(p), db = colour[2] - BlueOf(p);
        const float d = dr * dr + dg * dg + db * db;
        // Strictly nearer only, so of two equally distant entries the lower digit wins.
        if (d < nearest) {
            nearest = d;
            best = k + 1;
        }
    }
    return best;
}

void DrawSymbols(T3DView& view)
{
    tglobj* root = view.SceneRoot.get();
    if (!view.Symbols.On || !root || view.LogoMode)
        return;
    const std::array<std::uint32_t, MaxPlayers> players = PlayerPalette(view.Host.Engine());
    // Entry 0 of LinesColors is skipped, so that palette[k] means digit k + 1 in both cases.
    const std::uint32_t* palette = view.SceneKind == 1 ? LinesColors.data() + 1 : players.data();
    const int count = view.SceneKind == 1 ? static_cast<int>(LinesColors.size()) - 1 : MaxPlayers;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glColor4f(0, 0, 0, 1);
    glPushMatrix();
    Posed(*root);
    for (TLItem* i = root->Children->Head; i; i = i->Next) {
        const auto* ball = dynamic_cast<const tglsphere*>(static_cast<tptrLitem*>(i)->Target);
        // Spheres with ids outside the chip range get no digit.
        if (ball && ball->Id > ChipBase && ball->Id <= ChipId(MaxColumns, MaxRows))
            DrawOn(view, *ball, palette, count);
    }
    T3DSceneKind* kind = view.Kinds[view.SceneKind];
    // Posed inside the root's matrix, so the preview's digits follow the root's pose too.
    if (tglobj* preview = kind ? kind->PreviewRoot() : nullptr) {
        glPushMatrix();
        Posed(*preview);
        for (TLItem* i = preview->Children->Head; i; i = i->Next)
            if (const auto* ball = dynamic_cast<const tglsphere*>(static_cast<tptrLitem*>(i)->Target))
                DrawOn(view, *ball, palette, count);
        glPopMatrix();
    }
    glPopMatrix();
    glPopAttrib();
}

void ReleaseSymbols(T3DView& view)
{
    // The strings were given a plain pointer to the font, so they go first.
    for (auto& d : view.Symbols.Digits)
        d.reset();
    view.Symbols.Font.reset();
}
