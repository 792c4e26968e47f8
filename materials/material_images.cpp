#include "material_images.h"

#include <random.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int Side = MaterialImageSide;
constexpr int Quarter = Side / 2;

struct Rgb {
    std::uint8_t r, g, b;
};

std::uint8_t* PixelAt(MaterialImage& image, int row, int col) { return &image[(std::size_t(row) * Side + col) * 4]; }

void Put(std::uint8_t* p, Rgb c)
{
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = 255;
}

std::uint8_t Draw(int base, int n) { return static_cast<std::uint8_t>(base + Random(n)); }

// Three draws, in the order R, G, B.
Rgb DrawRgb(int base, int n)
{
    const std::uint8_t r = Draw(base, n);
    const std::uint8_t g = Draw(base, n);
    const std::uint8_t b = Draw(base, n);
    return {r, g, b};
}

// Each pixel in row order; paint(p) fills the four bytes at p and makes the pixel's draws.
template <class Paint>
MaterialImage PaintPixels(Paint paint)
{
    MaterialImage image{};
    for (std::size_t at = 0; at < image.size(); at += 4)
        paint(&image[at]);
    return image;
}

int Clamp(int v) { return std::clamp(v, 0, 255); }

int Wander() { return Random(41) - 20; }

// The nearest integer to the single times 255, ties to even, kept in a byte like every other
// pixel. The product is taken exactly (in double): 0.9f gives 229.49999..., so 229, where a
// product rounded to single would be 229.5 and give 230.
int CornerChannel(float v)
{
    const double scaled = double(v) * 255.0;
    if (!(scaled > 0))
        return 0;
    if (scaled >= 255)
        return 255;
    return static_cast<int>(std::nearbyint(scaled));
}

}  // namespace

MaterialImage PaintFunnyMarble()
{
    return PaintPixels([](std::uint8_t* p) {
        Put(p, DrawRgb(220, 30));
        if (Random(20) == 3)
            Put(p, DrawRgb(0, 250));
    });
}

MaterialImage PaintRustySilver()
{
    return PaintPixels([](std::uint8_t* p) {
        Put(p, {255, 255, 255});
        if (Random(60) == 3)
            Put(p, DrawRgb(70, 10));
    });
}

MaterialImage PaintGranite()
{
    constexpr Rgb Rust{110, 60, 40}, Quartz{250, 250, 250}, Slate{50, 50, 50}, Clay{130, 80, 60};
    return PaintPixels([&](std::uint8_t* p) {
        switch (Random(4)) {
        case 0:
            Put(p, Rust);
            break;
        case 1:
            Put(p, Random(2) == 1 ? Quartz : Rust);
            break;
        case 2:
            Put(p, Slate);
            break;
        default:
            Put(p, Clay);
            break;
        }
    });
}

MaterialImage PaintPlasma(float r, float g, float b, float a)
{
    // The quarter, one int per channel; P[0][0] is the corner.
    int P[Quarter][Quarter][4];
    const float base[4] = {r, g, b, a};
    for (int ch = 0; ch < 4; ++ch)
        P[0][0][ch] = CornerChannel(base[ch]);
    for (int i = 1; i < Quarter; ++i) {
        for (int ch = 0; ch < 4; ++ch)
            P[i][0][ch] = Clamp(P[i - 1][0][ch] + Wander());
        for (int ch = 0; ch < 4; ++ch)
            P[0][i][ch] = Clamp(P[0][i - 1][ch] + Wander());
    }
    for (int row = 1; row < Quarter; ++row)
        for (int col = 1; col < Quarter; ++col)
            for (int ch = 0; ch < 4; ++ch) {
                const int step = Wander();
                P[row][col][ch] = Clamp(step + (P[row - 1][col - 1][ch] + P[row - 1][col][ch] + P[row][col - 1][ch]) / 3);
            }

    MaterialImage image{};
    for (int row = 0; row < Side; ++row) {
        const int qr = row < Quarter ? row : Side - 1 - row;
        for (int col = 0; col < Side; ++col) {
            const int qc = col < Quarter ? col : Side - 1 - col;
            std::uint8_t* p = PixelAt(image, row, col);
            for (int ch = 0; ch < 4; ++ch)
                p[ch] = static_cast<std::uint8_t>(P[qr][qc][ch]);
        }
    }
    return image;
}
