// The stroke font parser over arbitrary bytes: every glyph's range must lie inside the data and
// the walk of each glyph must stay in it.
#include "font_file.h"

#include <cstdint>
#include <cstdlib>

namespace {

struct Count {
    void Begin(unsigned mode)
    {
        if (mode > MaxStrokeMode || open)
            std::abort();
        open = true;
    }
    void End()
    {
        if (!open)
            std::abort();
        open = false;
    }
    void Vertex(float, float, float)
    {
        if (!open)
            std::abort();
        ++vertices;
    }
    bool open = false;
    std::size_t vertices = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > MaxFontBytes)
        return 0;
    const FontTable font = ParseFont(std::vector<unsigned char>(data, data + size));
    if (font.FontSize != static_cast<std::int32_t>(size))
        std::abort();
    for (int code = 0; code < 256; ++code) {
        const FontGlyph& g = font.Glyphs[code];
        if (g.Begin > g.End || g.End > size || !(g.Advance == g.Advance))
            std::abort();
        Count count;
        WalkGlyph(font, static_cast<unsigned char>(code), count);
        if (count.open)
            std::abort();
    }
    return 0;
}
