// Writes the stroke font "electro.fnt": 256 glyph records in the look of a segmented display.
// Every printable ASCII character is lines between the points of a 16-segment cell, with two dots
// for punctuation; every other code is an empty glyph. Each record carries its own width, so
// the font is proportional. The strokes hang below the pen (y from -0.85 to -0.15, x from 0.1
// to 0.6): a text placed at the top edge of a view stays inside it.
#include "asset_writer.h"
#include "font_file.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr float L = 0.1f, M = 0.35f, R = 0.6f;
constexpr float T = -0.15f, C = -0.5f, B = -0.85f;
constexpr float Advance = 0.75f, Narrow = 0.45f, Space = 0.5f;

struct Segment {
    char name;
    float x0, y0, x1, y1;
};

// a b: top halves; c d: right upper and lower; e f: bottom halves; g h: left lower and upper;
// i j: middle halves; k l m: from the top-left, top-middle and top-right corners to the centre;
// n o p: from the centre to the bottom-left, bottom-middle and bottom-right corners; q r: from
// the top corners to the bottom middle; s t: the low and the high dot; u v w: the bowl of the D, from the top
// middle round the right side to the bottom middle, so that it does not read as an I.
constexpr float BowlTop = -0.32f, BowlBottom = -0.68f;
constexpr Segment Segments[] = {
    {'a', L, T, M, T}, {'b', M, T, R, T}, {'c', R, T, R, C}, {'d', R, C, R, B}, {'e', R, B, M, B},
    {'f', M, B, L, B}, {'g', L, B, L, C}, {'h', L, C, L, T}, {'i', L, C, M, C}, {'j', M, C, R, C},
    {'k', L, T, M, C}, {'l', M, T, M, C}, {'m', R, T, M, C}, {'n', M, C, L, B}, {'o', M, C, M, B},
    {'p', M, C, R, B}, {'q', L, T, M, B}, {'r', R, T, M, B}, {'s', M, B + 0.1f, M, B},
    {'t', M, C + 0.05f, M, C - 0.05f}, {'u', M, T, R, BowlTop}, {'v', R, BowlTop, R, BowlBottom},
    {'w', R, BowlBottom, M, B},
};

struct Glyph {
    char code;
    std::string_view segments;
};

// Lower case letters take the capitals' shapes, as on a display.
constexpr Glyph Shapes[] = {
    {' ', ""},          {'!', "ls"},        {'"', "hl"},       {'#', "cdloijef"}, {'$', "abhijdeflo"},
    {'%', "ahmnde"},    {'&', "abkpefgi"},  {'\'', "l"},       {'(', "mp"},       {')', "kn"},
    {'*', "ijklmnop"},  {'+', "ijlo"},      {',', "n"},        {'-', "ij"},       {'.', "s"},
    {'/', "mn"},        {'0', "abcdefghmn"}, {'1', "cd"},      {'2', "abcijgef"}, {'3', "abcdefij"},
    {'4', "hijcd"},     {'5', "abhijdef"},  {'6', "abhgefdij"}, {'7', "abcd"},    {'8', "abcdefghij"},
    {'9', "abcdhijef"}, {':', "st"},        {';', "tn"},       {'<', "mp"},       {'=', "ijef"},
    {'>', "kn"},        {'?', "abcjs"},     {'@', "abcefghjl"}, {'A', "abcdghij"}, {'B', "abcdefjlo"},
    {'C', "abhgef"},    {'D', "afghuvw"},   {'E', "abefghi"},  {'F', "abghi"},    {'G', "abhgefdj"},
    {'H', "hgcdij"},    {'I', "abeflo"},    {'J', "cdefg"},    {'K', "ghimp"},    {'L', "hgef"},
    {'M', "hgcdkm"},    {'N', "hgcdkp"},    {'O', "abcdefgh"}, {'P', "abchgij"},  {'Q', "abcdefghp"},
    {'R', "abchgijp"},  {'S', "abhijdef"},  {'T', "ablo"},     {'U', "cdefgh"},   {'V', "qr"},
    {'W', "hgcdnp"},    {'X', "kmnp"},      {'Y', "kmo"},      {'Z', "abmnef"},   {'[', "bloe"},
    {'\\', "kp"},       {']', "alof"},      {'^', "np"},       {'_', "ef"},       {'`', "k"},
    {'{', "bieol"},     {'|', "lo"},        {'}', "ajlof"},    {'~', "kj"},
};

const Segment& SegmentNamed(char name)
{
    for (const Segment& s : Segments)
        if (s.name == name)
            return s;
    std::fprintf(stderr, "no segment %c\n", name);
    std::abort();
}

std::string_view ShapeOf(int code)
{
    char upper = static_cast<char>(code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code);
    for (const Glyph& g : Shapes)
        if (g.code == upper)
            return g.segments;
    return {};
}

// Glyphs on the middle line only are narrow.
float WidthOf(int code, std::string_view shape)
{
    if (code == ' ')
        return Space;
    if (shape.empty())
        return Advance;
    for (char name : shape) {
        const Segment& s = SegmentNamed(name);
        if (s.x0 != M || s.x1 != M)
            return Advance;
    }
    return Narrow;
}

std::vector<unsigned char> Font()
{
    std::vector<unsigned char> out;
    for (int code = 0; code < 256; ++code) {
        const bool printable = code >= 0x20 && code < 0x7F;
        const std::string_view shape = printable ? ShapeOf(code) : std::string_view{};
        out.push_back(fontop::Width);
        AppendSingle(out, WidthOf(code, shape));
        if (!shape.empty()) {
            out.insert(out.end(), {fontop::Begin, static_cast<unsigned char>(1)});  // GL_LINES
            for (char name : shape) {
                const Segment& s = SegmentNamed(name);
                for (const auto& [x, y] : {std::pair{s.x0, s.y0}, std::pair{s.x1, s.y1}}) {
                    out.push_back(fontop::Vertex);
                    AppendSingle(out, x);
                    AppendSingle(out, y);
                    AppendSingle(out, 0);
                }
            }
            out.push_back(fontop::Close);
        }
        out.push_back(fontop::End);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.fnt\n", argv[0]);
        return 2;
    }
    return WriteAsset(argv[1], Font()) ? 0 : 1;
}
