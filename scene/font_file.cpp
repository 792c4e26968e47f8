/*
 * Turns the bytes of a font file into a table of glyphs, each a byte range within the font data
 * and a width. ParseFont moves the bytes into the table first and then has Parser check one record
 * per glyph, each starting where the last ended. Width and the proportional flag live in the
 * parser and carry over between records. A broken record ends the walk without an error, and the
 * glyphs before it stay usable.
 */
#include "font_file.h"

#include "data_file.h"

#include <cmath>
#include <optional>
#include <utility>

namespace {

// Holds a reference to the bytes, so the vector must outlive the parser and keep its contents in
// place.
class Parser {
public:
    explicit Parser(const std::vector<unsigned char>& bytes) : bytes_(bytes) {}

    // The end of the record starting at at, or none when it breaks the grammar.
    std::optional<std::size_t> Record(std::size_t at)
    {
        // Each pass takes an optional width, then either the end mark or one stroke. A width, a
        // stroke of two vertices and the end mark take 5 + 2 + 26 + 1 + 1 = 35 bytes, so a record
        // at 0 returns 35.
        for (;;) {
            if (Is(at, fontop::Width)) {
                if (!Has(at, 5))
                    return std::nullopt;
                // Stored before it is checked; ParseFont puts the earlier width back if the record
                // fails.
                width_ = DecodeSingle(&bytes_[at + 1]);
                if (!std::isfinite(width_))
                    return std::nullopt;
                proportional_ = true;
                at += 5;
            }
            if (Is(at, fontop::End))
                return at + 1;
            if (!Is(at, fontop::Begin) || !Has(at, 2) || bytes_[at + 1] > MaxStrokeMode)
                return std::nullopt;
            at += 2;
            while (Is(at, fontop::Vertex)) {
                if (!Has(at, 13) || !Finite(at + 1, 3))
                    return std::nullopt;
                at += 13;
            }
            if (!Is(at, fontop::Close))
                return std::nullopt;
            at += 1;
        }
    }

    float width_ = 1;
    bool proportional_ = false;

private:
    bool Is(std::size_t at, unsigned char op) const { return at < bytes_.size() && bytes_[at] == op; }
    // Requires at to be within the bytes, or the unsigned subtraction would wrap; callers ensure
    // that by testing Is at the same place first.
    bool Has(std::size_t at, std::size_t n) const { return bytes_.size() - at >= n; }
    bool Finite(std::size_t at, int singles) const
    {
        for (int i = 0; i < singles; ++i)
            if (!std::isfinite(DecodeSingle(&bytes_[at + 4 * i])))
                return false;
        return true;
    }

    const std::vector<unsigned char>& bytes_;
};

}  // namespace

FontTable ParseFont(std::vector<unsigned char> bytes)
{
    FontTable font;
    font.FontSize = static_cast<std::int32_t>(bytes.size());
    font.FontData = std::move(bytes);
    Parser parser(font.FontData);
    std::size_t at = 0;
    for (FontGlyph& glyph : font.Glyphs) {
        const float before = parser.width_;
        const bool wasProportional = parser.proportional_;
        const auto end = parser.Record(at);
        if (!end) {
            // The broken glyph and all after it are empty, and what it read counts for nothing.
            parser.width_ = before;
            parser.proportional_ = wasProportional;
            break;
        }
        // Takes the width in force at the record's end, so a glyph without a width of its own
        // inherits the previous one, or 1 at the start.
        glyph = {static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(*end), parser.width_};
        at = *end;
    }
    // A parsed record has at least its end mark, so equal offsets pick out the glyphs that were
    // not reached or failed. They get the last good width.
    for (FontGlyph& glyph : font.Glyphs)
        if (glyph.Begin == glyph.End)
            glyph = {0, 0, parser.width_};
    font.Proportional = parser.proportional_;
    return font;
}

FontTable LoadFontFile(const std::string& path)
{
    DataFile file = ReadDataFile(path, MaxFontBytes);
    // Missing, oversized and unreadable files all give the same default table, without a reason.
    if (file.status != DataFile::Read)
        return {};
    return ParseFont(std::move(file.bytes));
}
