#pragma once
#include "little_endian.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The stroke font file: 256 glyph records, for the codes 0 to 255 in order, each a series of
// strokes closed by 0x00:
//   record = { [0xC9 w] 0x01 mode { 0x03 x y z } 0x02 } [0xC9 w] 0x00
// with w, x, y, z little-endian finite singles and mode a GL primitive (0..9). GL-free: the parser
// turns bytes into a glyph table, and the walk hands one glyph's commands to a sink.

namespace fontop {
constexpr unsigned char End = 0x00, Begin = 0x01, Close = 0x02, Vertex = 0x03, Width = 0xC9;
}

// No font of ours comes near this; a larger file is refused whole.
constexpr std::size_t MaxFontBytes = 1 << 20;
constexpr unsigned char MaxStrokeMode = 9;  // GL_POLYGON

// One glyph's bytes [Begin, End) of FontData, and its advance width in glyph units: its own
// 0xC9, else the last one before it in the file, else 1.
struct FontGlyph {
    std::uint32_t Begin = 0;
    std::uint32_t End = 0;
    float Advance = 1;
};

struct FontTable {
    // Bytes of font data read (0 when the file was missing or refused).
    std::int32_t FontSize = 0;
    std::vector<unsigned char> FontData;
    std::array<FontGlyph, 256> Glyphs{};
    // Some record has a 0xC9 width: characters advance by their own widths.
    bool Proportional = false;
};

// Accepts exactly the grammar: at the first byte that breaks it, the glyph being read and every
// later one are empty (earlier ones stay intact); bytes after record 255 are ignored.
FontTable ParseFont(std::vector<unsigned char> bytes);

// The file through ReadDataFile and ParseFont; missing, refused or unreadable is an empty font.
FontTable LoadFontFile(const std::string& path);

// Hands the commands of one glyph to the sink, in order: sink.Begin(mode), sink.End(),
// sink.Vertex(x, y, z). The parser has checked the range, so the walk only reads inside it.
template <class Sink>
void WalkGlyph(const FontTable& font, unsigned char code, Sink& sink)
{
    const FontGlyph& glyph = font.Glyphs[code];
    const unsigned char* at = font.FontData.data() + glyph.Begin;
    const unsigned char* const end = font.FontData.data() + glyph.End;
    while (at < end) {
        switch (*at) {
        case fontop::Begin:
            sink.Begin(at[1]);
            at += 2;
            break;
        case fontop::Vertex:
            sink.Vertex(DecodeSingle(at + 1), DecodeSingle(at + 5), DecodeSingle(at + 9));
            at += 13;
            break;
        case fontop::Close:
            sink.End();
            at += 1;
            break;
        case fontop::Width:
            at += 5;
            break;
        default:
            return;
        }
    }
}
