// Paints "drops.teX", the board's texture file: 64 x 64 RGBA, row 1 first, no header. Water
// drops on a blue-grey ground; every distance is taken round the torus, so the image tiles
// without a seam, as the board's repeating texture needs.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <random>

namespace {

constexpr int Side = 64;
constexpr int Drops = 12;
constexpr double TwoPi = 2 * std::numbers::pi;

struct Colour {
    double r, g, b;
};

Colour Mix(Colour a, Colour b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Colour Scale(Colour a, double k) { return {a.r * k, a.g * k, a.b * k}; }

// The shortest way from a to b round a side of the image.
double Wrapped(double d)
{
    d = std::fmod(d, Side);
    if (d < -Side / 2.0)
        d += Side;
    if (d >= Side / 2.0)
        d -= Side;
    return d;
}

// Only the raw 32-bit outputs: distributions differ between standard libraries.
struct Dice {
    std::mt19937 rng{20260211};
    double Unit() { return rng() / 4294967296.0; }
    double Between(double lo, double hi) { return lo + (hi - lo) * Unit(); }
};

struct Drop {
    double x, y, radius;
};

// A slowly varying blue-grey, periodic in both directions.
Colour Ground(double x, double y, const std::array<double, 4>& phase)
{
    const double u = TwoPi * x / Side, v = TwoPi * y / Side;
    const double shade = 7 * std::sin(2 * u + phase[0]) * std::cos(3 * v + phase[1]) + 4 * std::sin(5 * u + 2 * v + phase[2]) +
                         3 * std::cos(u - 4 * v + phase[3]);
    return {132 + shade, 146 + shade, 166 + 1.2 * shade};
}

Colour Shade(Colour ground, const Drop& d, double px, double py)
{
    const double dx = Wrapped(px - d.x), dy = Wrapped(py - d.y);
    const double reach = std::hypot(dx, dy) / d.radius;
    if (reach >= 1.15)
        return ground;
    // A soft shadow just outside the edge, a darker rim inside it, a clearer body and a light
    // highlight towards the upper left.
    if (reach >= 1)
        return Mix(ground, Scale(ground, 0.82), (1.15 - reach) / 0.15);
    Colour water = Mix(Scale(ground, 0.9), Colour{120, 150, 190}, 0.35);
    if (reach > 0.75)
        water = Mix(water, Scale(ground, 0.62), (reach - 0.75) / 0.25);
    const double hx = dx + 0.38 * d.radius, hy = dy + 0.38 * d.radius;
    const double glint = std::hypot(hx, hy) / (0.32 * d.radius);
    if (glint < 1)
        water = Mix(water, Colour{236, 242, 252}, std::pow(1 - glint, 1.5));
    return water;
}

std::uint8_t Byte(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kuvek-make-texture FILE\n");
        return 2;
    }
    Dice dice;
    std::array<double, 4> phase{};
    for (double& p : phase)
        p = dice.Between(0, TwoPi);
    std::array<Drop, Drops> drops{};
    for (Drop& d : drops)
        d = {dice.Between(0, Side), dice.Between(0, Side), dice.Between(3, 7)};
    // Small drops over large ones, so that none hides another whole.
    std::sort(drops.begin(), drops.end(), [](const Drop& a, const Drop& b) { return a.radius > b.radius; });

    std::array<std::uint8_t, Side * Side * 4> image{};
    for (int row = 0; row < Side; ++row)
        for (int col = 0; col < Side; ++col) {
            const double px = col + 0.5, py = row + 0.5;
            Colour c = Ground(px, py, phase);
            for (const Drop& d : drops)
                c = Shade(c, d, px, py);
            std::uint8_t* p = &image[(std::size_t(row) * Side + col) * 4];
            p[0] = Byte(c.r);
            p[1] = Byte(c.g);
            p[2] = Byte(c.b);
            p[3] = 255;
        }

    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(image.data(), 1, image.size(), out) == image.size();
    if (std::fclose(out) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
