/*
 * Renders strings with a tiny font written to a temporary folder and checks where the glyphs land,
 * how large the text is and what happens when fonts are missing or freed. The helpers build the
 * font file, load it, capture the vertices of a string and reduce them to one point per glyph.
 * Strings read text and scale only when they are built, so tests that change a scale rebuild
 * before looking. Fonts and strings refer to each other, and the last tests destroy them in
 * different orders.
 */
#include "font_bytes.h"

#include <memory>

namespace {

// 'A': a line from (0, 0) to (0, 0.5); 'B': from (0.2, 0) to (0.2, 0.5); code 200: from (0.1, 0)
// to (0.1, 0.25). With width, A and B advance by 0.6 and 0.4 and the font is proportional.
std::string TwoGlyphs(bool widths)
{
    FontBytes f;
    // Glyphs are stored by code from 0, so the codes before a letter need empty entries.
    f.Empty('A');
    if (widths)
        f.Width(0.6f);
    f.Stroke(GL_LINES, {{0, 0, 0}, {0, 0.5f, 0}}).End();
    if (widths)
        f.Width(0.4f);
    f.Stroke(GL_LINES, {{0.2f, 0, 0}, {0.2f, 0.5f, 0}}).End();
    // After B the next code is 'C', 67, so 133 empty glyphs lead up to code 200.
    f.Empty(200 - 'C');
    f.Stroke(GL_LINES, {{0.1f, 0, 0}, {0.1f, 0.25f, 0}}).End();
    return f.Bytes();
}

class Text : public SceneGL {
protected:
    void TearDown() override
    {
        // The default font is global and must not carry over into the next test.
        DefaultFont = nullptr;
        SceneGL::TearDown();
    }
    std::unique_ptr<tglFont> Font(bool widths)
    {
        // Two file names, so one test could load both kinds from the same folder.
        return std::make_unique<tglFont>(1, folder_.Write(widths ? "wide.fnt" : "cells.fnt", TwoGlyphs(widths)));
    }
    TempFolder folder_;
};

std::vector<Vertex> Drawn(tglString& s)
{
    return CapturedVertices([&] { s.Render(); });
}

// The x of each line's foot, and its y, in drawing order.
std::vector<std::pair<float, float>> Feet(const std::vector<Vertex>& vs)
{
    std::vector<std::pair<float, float>> feet;
    // A glyph is a single line, so the vertices come in pairs and the first of a pair is the foot.
    for (std::size_t i = 0; i + 1 < vs.size(); i += 2)
        feet.emplace_back(vs[i][0], vs[i][1]);
    return feet;
}

void ExpectFeet(const std::vector<Vertex>& vs, const std::vector<std::pair<float, float>>& want)
{
    const auto got = Feet(vs);
    // Stops before the loop if the counts differ, since the loop indexes both lists.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, want[i].first, 1e-4) << "glyph " << i;
        EXPECT_NEAR(got[i].second, want[i].second, 1e-4) << "glyph " << i;
    }
}

TEST_F(Text, LaysOutCellsLinesAndReturns)
{
    auto font = Font(false);
    struct Case {
        const char* text;
        std::vector<std::pair<float, float>> feet;
        float width, height;
    };
    // A cell is 1 x 1 and B's line stands 0.2 inside its cell. A line feed only moves down and a
    // return only goes back to x = 0: after "A\n" B stands at 1.2, after "A\r\n" at 0.2. The width
    // is that of the widest line, so "AA\rB" gives 2, and trailing line feeds add to the height.
    const Case cases[] = {
        {"AB", {{0, 0}, {1.2f, 0}}, 2, 1},
        {"A\r\nB", {{0, 0}, {0.2f, -1}}, 1, 2},
        {"A\nB", {{0, 0}, {1.2f, -1}}, 2, 2},
        {"AA\rB", {{0, 0}, {1, 0}, {0.2f, 0}}, 2, 1},
        {"A\n\n", {{0, 0}}, 1, 3},
        {"", {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        tglString s(1, 0, 0, 0, c.text, font.get());
        ExpectFeet(Drawn(s), c.feet);
        EXPECT_FLOAT_EQ(s.TextWidth, c.width);
        EXPECT_FLOAT_EQ(s.TextHeight, c.height);
    }
}

TEST_F(Text, ScalesNonProportionalTextOnce)
{
    auto font = Font(false);
    tglString s(1, 0, 0, 0, "AB", font.get());
    s.ScaleX = 2;
    s.ScaleY = 3;
    s.Rebuild();
    // B's cell starts 1 glyph unit to the right, 2 units once scaled (not 2 units scaled again).
    ExpectFeet(Drawn(s), {{0, 0}, {(1 + 0.2f) * 2, 0}});
    EXPECT_FLOAT_EQ(s.TextWidth, 4);
    EXPECT_FLOAT_EQ(s.TextHeight, 3);
}

TEST_F(Text, ProportionalTextAdvancesByEachGlyphsWidth)
{
    auto font = Font(true);
    tglString s(1, 0, 0, 0, "ABA", font.get());
    // B stands at 0.6 + 0.2 and the second A at 0.6 + 0.4; the three advances add up to 1.6.
    ExpectFeet(Drawn(s), {{0, 0}, {0.6f + 0.2f, 0}, {1, 0}});
    EXPECT_FLOAT_EQ(s.TextWidth, 1.6f);
    s.ScaleX = 2;
    s.Rebuild();
    ExpectFeet(Drawn(s), {{0, 0}, {1.6f, 0}, {2, 0}});
    EXPECT_FLOAT_EQ(s.TextWidth, 3.2f);
}

TEST_F(Text, CodesFrom128OnAreGlyphsToo)
{
    auto font = Font(false);
    // 0xC8 is 200, which is negative where char is signed, so the lookup has to treat the byte as
    // unsigned.
    tglString s(1, 0, 0, 0, "A\xC8", font.get());
    const auto vs = Drawn(s);
    ASSERT_EQ(vs.size(), 4u);
    // One cell plus the glyph's own 0.1.
    EXPECT_NEAR(vs[2][0], 1.1f, 1e-4);
    EXPECT_NEAR(vs[3][1], 0.25f, 1e-4);
}

TEST_F(Text, SetTextCompilesOnlyANewText)
{
    auto font = Font(false);
    tglString s(1, 0, 0, 0, "AB", font.get());
    const GLuint list = s.ListId;
    const auto before = Drawn(s);
    // A scale takes effect only at the next build: the same text must not rebuild.
    s.ScaleX = 2;
    s.SetText("AB");
    EXPECT_EQ(s.ListId, list);
    EXPECT_EQ(Drawn(s), before);
    s.SetText("BA");
    EXPECT_EQ(s.Text, "BA");
    // The new text is built with the waiting scale of 2: B's foot moves from 0.2 to 0.4 and A
    // starts at 2.
    ExpectFeet(Drawn(s), {{0.4f, 0}, {2, 0}});
    EXPECT_TRUE(glIsList(s.ListId));
}

TEST_F(Text, WithoutAFontTheDefaultFontOrTheFixedMessage)
{
    try {
        tglString s(1, 0, 0, 0, "A");
        FAIL() << "no error";
    } catch (const SceneError& e) {
        EXPECT_STREQ(e.what(), "NO FONTS AVAIL");
    }
    auto font = Font(false);
    DefaultFont = font.get();
    tglString s(1, 0, 0, 0, "B");
    EXPECT_EQ(s.Font(), font.get());
    ExpectFeet(Drawn(s), {{0.2f, 0}});
}

TEST_F(Text, AMissingFontDrawsNothingButStillAdvancesTheCells)
{
    tglFont missing(1, folder_.Path("missing.fnt"));
    tglString s(1, 0, 0, 0, "ABC", &missing);
    s.ScaleX = 1.5f;
    s.Rebuild();
    EXPECT_TRUE(Drawn(s).empty());
    // Three cells of width 1, scaled by 1.5.
    EXPECT_FLOAT_EQ(s.TextWidth, 4.5f);
}

TEST_F(Text, AFreedFontLeavesNoStringOrDefaultPointingAtIt)
{
    auto font = Font(false);
    DefaultFont = font.get();
    auto first = std::make_unique<tglString>(1, 0, 0, 0, "AB");
    tglString second(2, 0, 0, 0, "A", font.get());
    first.reset();  // a string that goes first unregisters itself
    // The font clears the pointers of its remaining strings and the default. It must no longer
    // know the first string, which is already gone.
    font.reset();
    EXPECT_EQ(DefaultFont, nullptr);
    EXPECT_EQ(second.Font(), nullptr);
    // A string without its font builds empty.
    second.SetText("AAA");
    EXPECT_TRUE(Drawn(second).empty());
    // Unlike a font whose file is missing, having no font at all gives no advance either.
    EXPECT_EQ(second.TextWidth, 0);
    EXPECT_THROW(tglString(3, 0, 0, 0, "A"), SceneError);
}

TEST_F(Text, AFontInTheSceneTreeFreesWithItAndItsStringsSurvive)
{
    auto root = std::make_unique<tglobj>(0, 0, 0, 0);
    auto* font = new tglFont(5, folder_.Write("tree.fnt", TwoGlyphs(false)));
    // The tree owns the font from here on, so resetting the root deletes it while the string still
    // uses it.
    root->AddOwned(font);
    DefaultFont = font;
    tglString score(0, 0, 0, 0, "0");
    root.reset();
    EXPECT_EQ(DefaultFont, nullptr);
    EXPECT_EQ(score.Font(), nullptr);
    score.SetText("10");
    EXPECT_TRUE(Drawn(score).empty());
}

}  // namespace
