/*
 * Feeds the font loader hand-made files and checks the glyphs that come out, by capturing the
 * vertices each one draws. The load cases share one scheme: records up to 'A' are good, then
 * something breaks or the file ends, and the glyphs from there on must be empty. The same cases
 * are loaded again to count open descriptors. The later tests look at how drawing and measuring
 * move the pen, and at the font's scale.
 */
#include "font_bytes.h"

#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

// Glyph c of the fixtures: one line from (c / 100, 0) to (c / 100, 0.5).
std::vector<Vertex> LineOf(int c)
{
    return {{c / 100.0f, 0, 0}, {c / 100.0f, 0.5f, 0}};
}

// Works on the builder it is given and returns it, so a call can wrap an unfinished chain such as
// UpToA().Width(0.5f). The lambdas in the table return a copy, so no reference to a temporary gets
// out.
FontBytes& Glyph(FontBytes& f, int c)
{
    return f.Stroke(GL_LINES, LineOf(c)).End();
}

// Records 0 .. 'A' - 1 empty, 'A' a line.
FontBytes UpToA()
{
    FontBytes f;
    f.Empty('A');
    Glyph(f, 'A');
    return f;
}

// The pen starts at the origin and is thrown away, so the result is the glyph's own shape.
std::vector<Vertex> StrokesOf(tglFont& font, unsigned char code)
{
    return CapturedVertices([&] {
        GLfloat x = 0, y = 0;
        font.DrawGlyph(code, x, y);
    });
}

void ExpectNear(const std::vector<Vertex>& got, const std::vector<Vertex>& want)
{
    // Stops this helper when the sizes differ, since the loop would index past the shorter list.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(got[i][k], want[i][k], 1e-4) << "vertex " << i;
}

struct LoadCase {
    const char* name;
    std::function<FontBytes()> bytes;
    // Codes 'A' and below keep their glyphs; from the first broken code on, all are empty.
    int firstBroken;
};

// Many of the broken cases put a good glyph 'C' after the bad 'B'. It must come out empty too,
// which shows that the loader does not pick up again after an error.
const LoadCase LoadCases[] = {
    {"one glyph, file ends after it", [] { return UpToA(); }, 'B'},
    {"bad opcode in glyph B",
     [] {
         FontBytes f = UpToA();
         f.Stroke(GL_LINES, LineOf('B')).Raw({0x07});
         return Glyph(f, 'C');
     },
     'B'},
    {"truncated vertex operand",
     [] {
         // The vertex needs twelve bytes and the file ends after eight.
         FontBytes f = UpToA();
         return f.Raw({fontop::Begin, GL_LINES, fontop::Vertex}).Single(1).Single(2);
     },
     'B'},
    {"truncated width operand", [] { return UpToA().Raw({fontop::Width, 0, 0}); }, 'B'},
    {"stroke closed by the end byte, no 02",
     [] {
         // The end byte arrives while the stroke is still open, so it can't finish the record.
         FontBytes f = UpToA();
         f.Raw({fontop::Begin, GL_LINES, fontop::Vertex}).Single(0).Single(0).Single(0).End();
         return Glyph(f, 'C');
     },
     'B'},
    {"mode 10 is no primitive",
     [] {
         // OpenGL's primitive modes run from 0 (GL_POINTS) to 9 (GL_POLYGON), so 10 is the first
         // value past them.
         FontBytes f = UpToA();
         f.Stroke(10, LineOf('B')).End();
         return Glyph(f, 'C');
     },
     'B'},
    {"0x04 normal inside a stroke",
     [] {
         // The three singles after 0x04 and the closed stroke leave the opcode itself as the only
         // thing to object to.
         FontBytes f = UpToA();
         f.Raw({fontop::Begin, GL_LINES, 0x04}).Single(0).Single(0).Single(1);
         f.Raw({fontop::Vertex}).Single(0).Single(0).Single(0).Raw({fontop::Close}).End();
         return Glyph(f, 'C');
     },
     'B'},
    {"width not a number", [] { return Glyph(UpToA().Width(std::nanf("")), 'B'); }, 'B'},
    {"infinite vertex",
     [] {
         // Infinity is four ordinary bytes with a complete record around them, so only a check of
         // the value can reject it.
         FontBytes f = UpToA();
         f.Stroke(GL_LINES, {{0, std::numeric_limits<float>::infinity(), 0}}).End();
         return Glyph(f, 'C');
     },
     'B'},
    {"two widths in a row", [] { return Glyph(UpToA().Width(0.5f).Width(0.5f), 'B'); }, 'B'},
    {"width inside a stroke",
     [] {
         FontBytes f = UpToA();
         f.Raw({fontop::Begin, GL_LINES}).Width(0.5f).Raw({fontop::Close}).End();
         return f;
     },
     'B'},
    {"all 256 records, then bytes after them",
     [] {
         // firstBroken is 256 here, so no glyph may be lost to the bytes that follow the last
         // record.
         FontBytes f = UpToA();
         for (int c = 'B'; c < 256; ++c)
             Glyph(f, c);
         return f.Raw({0x07, 0x01, 0xFF});
     },
     256},
};

using FontLoad = SceneGL;

TEST_F(FontLoad, AcceptsExactlyTheGrammarAndEmptiesEveryGlyphFromTheFirstBadByte)
{
    const TempFolder folder;
    for (const LoadCase& c : LoadCases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = c.bytes().Bytes();
        tglFont font(1, folder.Write("font.fnt", bytes));
        // The size is that of the whole file, even when its glyphs are given up part of the way
        // through.
        EXPECT_EQ(font.FontSize, static_cast<std::int32_t>(bytes.size()));
        EXPECT_TRUE(StrokesOf(font, 0).empty());
        ExpectNear(StrokesOf(font, 'A'), LineOf('A'));
        for (int code = 'B'; code < 256; ++code) {
            if (code < c.firstBroken) {
                ExpectNear(StrokesOf(font, code), LineOf(code));
            } else {
                EXPECT_TRUE(StrokesOf(font, code).empty()) << "code " << code;
                EXPECT_EQ(font.Glyphs[code].Begin, font.Glyphs[code].End);
            }
        }
        // Every glyph's byte range lies inside the data and ends at its own end byte.
        for (const FontGlyph& g : font.Glyphs) {
            ASSERT_LE(g.Begin, g.End);
            ASSERT_LE(g.End, font.FontData.size());
            // An emptied glyph has no end byte, and End - 1 would lie before its range.
            if (g.End > g.Begin) {
                EXPECT_EQ(font.FontData[g.End - 1], fontop::End);
            }
        }
    }
}

TEST_F(FontLoad, MissingEmptyOrRefusedFilesGiveAnEmptyFont)
{
    const TempFolder folder;
    // Nothing ever writes to this FIFO, so a loader that waited for data would hang here.
    const std::string fifo = folder.Path("electro.fnt");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder.Path("folder.fnt"));
    // A valid font padded past the cap; the same padded to the cap exactly is read.
    std::string big = UpToA().Bytes();
    // The two files differ by one byte, which pins the limit: MaxFontBytes is still read, one more
    // is refused.
    const std::string atCap = folder.Write("cap.fnt", big + std::string(MaxFontBytes - big.size(), '\0'));
    const std::string overCap = folder.Write("over.fnt", big + std::string(MaxFontBytes + 1 - big.size(), '\0'));

    const std::string refused[] = {folder.Path("missing.fnt"), folder.Write("empty.fnt", ""), fifo,
                                   folder.Path("folder.fnt"), overCap};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        tglFont font(1, name);
        EXPECT_EQ(font.FontSize, 0);
        EXPECT_FALSE(font.Proportional);
        for (int code = 0; code < 256; ++code)
            ASSERT_TRUE(StrokesOf(font, code).empty());
        // The scale must be 1 even when no file was read.
        EXPECT_EQ(font.X, 1);
        EXPECT_EQ(font.Y, 1);
        EXPECT_EQ(font.Z, 1);
    }
    tglFont font(1, atCap);
    EXPECT_EQ(font.FontSize, static_cast<std::int32_t>(MaxFontBytes));
    ExpectNear(StrokesOf(font, 'A'), LineOf('A'));
}

TEST_F(FontLoad, EveryFileIsClosedOnEveryPath)
{
    const TempFolder folder;
    const std::string fifo = folder.Path("pipe.fnt");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::string> names{folder.Path("missing.fnt"), fifo,
                                   folder.Write("over.fnt", std::string(MaxFontBytes + 1, '\0'))};
    // The case name becomes a file name, so a new case must not have a slash in its name.
    for (const LoadCase& c : LoadCases)
        names.push_back(folder.Write(std::string(c.name) + ".fnt", c.bytes().Bytes()));
    const int before = OpenDescriptors();
    // Each font is a temporary that is gone at once. Three rounds over all names make a descriptor
    // lost on any one path show in the count.
    for (int round = 0; round < 3; ++round)
        for (const std::string& name : names)
            tglFont(1, name);
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(FontLoad, EachGlyphAdvancesByItsOwnWidthOrTheLastOneBeforeIt)
{
    const TempFolder folder;
    // Codes before 'A' have no width ahead of them and advance by 1. From then on a width holds
    // until the next one: 'B' takes 0.6 from 'A', and 'E', which has no record, takes 0.9 from
    // 'D'.
    FontBytes f;
    f.Empty('A');
    f.Width(0.6f);
    Glyph(f, 'A');                   // its own width
    Glyph(f, 'B');                   // none: the last before it, A's
    Glyph(f.Width(0.3f), 'C');       // its own again
    f.Raw({fontop::Width}).Single(0.9f).End();  // a width before the end byte counts too
    tglFont font(1, folder.Write("font.fnt", f.Bytes()));
    ASSERT_TRUE(font.Proportional);
    const std::pair<unsigned char, float> advances[] = {{0, 1.0f}, {'@', 1.0f}, {'A', 0.6f},
                                                        {'B', 0.6f}, {'C', 0.3f}, {'D', 0.9f}, {'E', 0.9f}};
    // Measured after another glyph, each still advances by its own width.
    for (unsigned char other : {'C', 'A', 'D', '\0'})
        for (auto [code, advance] : advances) {
            GLfloat x = 0, y = 0;
            // GlyphAdvance is shared by all glyphs. Measuring another one first leaves its value
            // there, so a glyph that relied on what it found would advance wrongly.
            font.MeasureGlyph(other, x, y);
            // Starting at 2 shows that measuring adds to the pen instead of setting it: 'A' must
            // end at 2.6.
            x = 2;
            font.MeasureGlyph(code, x, y);
            EXPECT_FLOAT_EQ(x, 2 + advance) << "code " << int(code) << " after " << int(other);
            EXPECT_FLOAT_EQ(GlyphAdvance, advance);
            x = 0;
            CapturedVertices([&] { font.DrawGlyph(code, x, y); });
            EXPECT_FLOAT_EQ(x, advance);
            EXPECT_FLOAT_EQ(GlyphAdvance, advance);
        }
}

// The file has no width opcode, which makes the font non-proportional. Drawing leaves the pen at
// 0.5, while measuring adds the default width of 1 and gives 1.5.
TEST_F(FontLoad, ANonProportionalFontDrawsWithoutMovingThePenButMeasuresItsWidth)
{
    const TempFolder folder;
    tglFont font(1, folder.Write("font.fnt", UpToA().Bytes()));
    ASSERT_FALSE(font.Proportional);
    GLfloat x = 0.5f, y = 0;
    CapturedVertices([&] { font.DrawGlyph('A', x, y); });
    EXPECT_EQ(x, 0.5f);
    font.MeasureGlyph('A', x, y);
    EXPECT_EQ(x, 1.5f);
}

TEST_F(FontLoad, GlyphsDrawAtThePenInTheFontsScale)
{
    const TempFolder folder;
    tglFont font(1, folder.Write("font.fnt", UpToA().Bytes()));
    font.X = 2;
    font.Y = 3;
    const auto vs = CapturedVertices([&] {
        GLfloat x = 0.25f, y = -1;
        font.DrawGlyph('A', x, y);
    });
    // The pen is added before the scale is applied: x is (0.65 + 0.25) * 2 = 1.8, and y runs from
    // (0 - 1) * 3 = -3 to (0.5 - 1) * 3 = -1.5.
    ExpectNear(vs, {{(0.65f + 0.25f) * 2, -3, 0}, {(0.65f + 0.25f) * 2, -0.5f * 3, 0}});
}

}  // namespace
