#include "scene_fixture.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

namespace {

const std::string FontFile = std::string(KUVEK_DATA_DIR) + "/electro.fnt";

// Receives the calls of WalkGlyph and keeps modes and points in order. End stores nothing, so
// strokes are not kept apart.
struct Collect {
    void Begin(GLenum m) { modes.push_back(m); }
    void End() {}
    void Vertex(float x, float y, float z) { points.push_back({x, y, z}); }
    std::vector<GLenum> modes;
    // The leading :: is needed because the member function Vertex hides the type of that name in
    // here.
    std::vector<::Vertex> points;
};

Collect Walk(const tglFont& font, unsigned char code)
{
    Collect c;
    WalkGlyph(font, code, c);
    return c;
}

TEST(ElectroFont, HoldsAll256RecordsWithTheirOwnWidths)
{
    const tglFont font(1, FontFile);
    ASSERT_GT(font.FontSize, 0);
    EXPECT_EQ(static_cast<std::uintmax_t>(font.FontSize), std::filesystem::file_size(FontFile));
    EXPECT_LT(font.FontSize, 30000);
    // The last record ends on the last byte, so the records use up the whole file with nothing
    // left over.
    EXPECT_EQ(font.Glyphs[255].End, static_cast<std::uint32_t>(font.FontSize));
    EXPECT_TRUE(font.Proportional);
    for (int code = 0; code < 256; ++code) {
        const FontGlyph& g = font.Glyphs[code];
        EXPECT_GT(g.Advance, 0) << code;
        EXPECT_LE(g.Advance, 1) << code;
        // Each record opens with its own width.
        EXPECT_EQ(font.FontData[g.Begin], fontop::Width) << code;
    }
    EXPECT_FLOAT_EQ(font.Glyphs[' '].Advance, 0.5f);
    EXPECT_FLOAT_EQ(font.Glyphs['0'].Advance, 0.75f);
    EXPECT_LT(font.Glyphs['.'].Advance, font.Glyphs['0'].Advance);
}

TEST(ElectroFont, PrintableGlyphsHangBelowThePenAndDigitsAreDistinct)
{
    const tglFont font(1, FontFile);
    // A digit is a set of segments, so the order in which they are drawn doesn't matter. Two
    // digits with equal segments would merge and leave fewer than ten entries.
    std::set<std::set<std::vector<float>>> digits;
    for (int code = 0x21; code < 0x7F; ++code) {
        const Collect c = Walk(font, static_cast<unsigned char>(code));
        ASSERT_FALSE(c.points.empty()) << char(code);
        EXPECT_EQ(c.modes, std::vector<GLenum>{GL_LINES}) << char(code);
        // GL_LINES takes its points in pairs, and the loop over segments below reads i + 1, so an
        // odd count would run past the end.
        EXPECT_EQ(c.points.size() % 2, 0u);
        for (const Vertex& p : c.points) {
            // The small margin allows for rounding in single precision.
            EXPECT_GE(p[0], 0.1f - 1e-6f) << char(code);
            EXPECT_LE(p[0], 0.6f + 1e-6f) << char(code);
            EXPECT_GE(p[1], -0.85f - 1e-6f) << char(code);
            EXPECT_LE(p[1], -0.15f + 1e-6f) << char(code);
        }
        if (code >= '0' && code <= '9') {
            std::set<std::vector<float>> segments;
            for (std::size_t i = 0; i < c.points.size(); i += 2)
                segments.insert({c.points[i][0], c.points[i][1], c.points[i + 1][0], c.points[i + 1][1]});
            digits.insert(segments);
            // A clock's digit has at least two of its seven segments.
            EXPECT_GE(segments.size(), 2u) << char(code);
        }
    }
    EXPECT_EQ(digits.size(), 10u);
    for (int code : {0, int(' '), 0x7F, 128, 200, 255})
        EXPECT_TRUE(Walk(font, static_cast<unsigned char>(code)).points.empty()) << code;
}

// The strokes of a glyph as (x0, y0, x1, y1), each from its higher or left end.
std::set<std::vector<float>> Strokes(const tglFont& font, unsigned char code)
{
    const Collect c = Walk(font, code);
    std::set<std::vector<float>> strokes;
    for (std::size_t i = 0; i + 1 < c.points.size(); i += 2) {
        std::vector<float> a{c.points[i][0], c.points[i][1]}, b{c.points[i + 1][0], c.points[i + 1][1]};
        if (a[1] < b[1] || (a[1] == b[1] && a[0] > b[0]))
            std::swap(a, b);
        strokes.insert({a[0], a[1], b[0], b[1]});
    }
    return strokes;
}

bool Covers(const std::set<std::vector<float>>& strokes, float x, float y)
{
    for (const auto& s : strokes) {
        const float dx = s[2] - s[0], dy = s[3] - s[1];
        const float t = ((x - s[0]) * dx + (y - s[1]) * dy) / (dx * dx + dy * dy);
        if (t < -1e-4f || t > 1 + 1e-4f)
            continue;
        if (std::hypot(s[0] + t * dx - x, s[1] + t * dy - y) < 1e-3f)
            return true;
    }
    return false;
}

// "RED WINS" must not read "REI WINS": the D stands on a whole left side with a bowl to its right and no stroke down
// the middle, where the I has its stem.
TEST(ElectroFont, TheDHasItsBowlAndNoStemInTheMiddle)
{
    const tglFont font(1, FontFile);
    const auto d = Strokes(font, 'D'), i = Strokes(font, 'I');
    for (const float y : {-0.2f, -0.5f, -0.8f})
        EXPECT_TRUE(Covers(d, 0.1f, y)) << "left side at " << y;
    for (const float y : {-0.3f, -0.5f, -0.7f}) {
        EXPECT_FALSE(Covers(d, 0.35f, y)) << "no stem at " << y;
        EXPECT_TRUE(Covers(i, 0.35f, y)) << "the I's stem at " << y;
    }
    EXPECT_TRUE(Covers(d, 0.6f, -0.5f)) << "the bowl's right side";
    // Round, not square: the bowl leaves the right corners free.
    EXPECT_FALSE(Covers(d, 0.6f, -0.15f));
    EXPECT_FALSE(Covers(d, 0.6f, -0.85f));
    EXPECT_EQ(Strokes(font, 'd'), d);
}

using ElectroScore = SceneGL;

// The score line of the Lines view: at (-4.8, 4, -16) in a 30 degree view of 433 x 377 whose top
// edge is at y = 4.29. Every stroke of a six-digit score must reach the window unclipped.
TEST_F(ElectroScore, ASixDigitScoreProjectsInsideTheView)
{
    constexpr int W = 433, H = 377;
    tglFont font(1, FontFile);
    for (const char* score : {"888888", "100000", "123456"}) {
        SCOPED_TRACE(score);
        tglString text(0, -4.8f, 4, -16, score, &font);
        // Counts line ends, not lines, to match the vertices counted from the feedback buffer.
        std::size_t strokes = 0;
        for (const char* c = score; *c; ++c)
            strokes += Walk(font, static_cast<unsigned char>(*c)).points.size();

        glViewport(0, 0, W, H);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(30, double(W) / H, 1, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        std::vector<GLfloat> buffer(1 << 16);
        // The buffer has to be set before the switch to GL_FEEDBACK, which is an error without
        // one.
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        text.Render();
        // Leaving feedback mode returns the number of values written, or a negative number if the
        // buffer was too small. The loop then finds nothing and the vertex count fails.
        const GLint used = glRenderMode(GL_RENDER);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);

        std::size_t vertices = 0;
        // A GL_2D line takes five values: the token, then x and y of both ends. For v = 1 the end
        // is at i + 3 and i + 4.
        for (GLint i = 0; i < used; i += 5) {
            ASSERT_TRUE(buffer[i] == GL_LINE_TOKEN || buffer[i] == GL_LINE_RESET_TOKEN);
            for (int v = 0; v < 2; ++v) {
                const float x = buffer[i + 1 + 2 * v], y = buffer[i + 2 + 2 * v];
                // A clipped line ends exactly on the edge; a whole one stays off it.
                EXPECT_GT(x, 0.5f);
                EXPECT_LT(x, W - 0.5f);
                EXPECT_GT(y, 0.5f);
                EXPECT_LT(y, H - 0.5f);
                ++vertices;
            }
        }
        // A line wholly outside the view leaves no record at all, so the edge checks would miss
        // it; the count doesn't.
        EXPECT_EQ(vertices, strokes);
        EXPECT_NEAR(text.TextWidth, 6 * 0.75f, 1e-5);
    }
}

}  // namespace
