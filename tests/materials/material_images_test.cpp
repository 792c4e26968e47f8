#include "material_images.h"
#include "scripted_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <tuple>
#include <vector>

namespace {

constexpr int Pixels = MaterialImageSide * MaterialImageSide;

using Rgba = std::array<int, 4>;

// Pixel (row, col), both 1-based as the painters' description counts them.
Rgba At(const MaterialImage& image, int row, int col)
{
    const std::uint8_t* p = &image[((std::size_t(row) - 1) * MaterialImageSide + (col - 1)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

std::vector<std::uint32_t> RangesOf(std::initializer_list<std::pair<std::uint32_t, std::size_t>> runs)
{
    std::vector<std::uint32_t> ranges;
    for (const auto& [n, count] : runs)
        ranges.insert(ranges.end(), count, n);
    return ranges;
}

// The game's generator, seeded, for the tests that look at whole images.
struct SeededRandom {
    SeededRandom() { SetRandomSource(&source); }
    ~SeededRandom() { SetRandomSource(nullptr); }
    SeriesRandomSource source{7};
};

}  // namespace

// The ranges asked: the given runs, then the rest of the pixels each asking for tail.
std::vector<std::uint32_t> Draws(std::initializer_list<std::pair<std::uint32_t, std::size_t>> head,
                                 std::initializer_list<std::uint32_t> tail, int tailPixels)
{
    std::vector<std::uint32_t> ranges = RangesOf(head);
    for (int i = 0; i < tailPixels; ++i)
        ranges.insert(ranges.end(), tail);
    return ranges;
}

struct PixelAt {
    int row, col;
    Rgba want;
};

struct PainterCase {
    const char* name;
    MaterialImage (*paint)();
    std::vector<std::uint32_t> script;  // the first values; zeros follow for the rest
    std::vector<std::uint32_t> ranges;
    std::vector<PixelAt> pixels;
};

// Each pixel makes its base draws, R, G, B in that order, before the speck test and the speck's
// own three draws; granite's second draw comes only for its second colour.
TEST(Painters, DrawInPixelOrderWithTheRangesOfEachStep)
{
    const PainterCase cases[] = {
        {"marble",
         PaintFunnyMarble,
         {5, 6, 7, 3, 100, 101, 249, /* pixel 2, no speck */ 0, 1, 29, 4},
         Draws({{30, 3}, {20, 1}, {250, 3}}, {30, 30, 30, 20}, Pixels - 1),
         {{1, 1, {100, 101, 249, 255}}, {1, 2, {220, 221, 249, 255}}, {64, 64, {220, 220, 220, 255}}}},
        {"silver",
         PaintRustySilver,
         {2, /* pixel 2, a speck */ 3, 0, 5, 9},
         Draws({{60, 2}, {10, 3}}, {60}, Pixels - 2),
         {{1, 1, {255, 255, 255, 255}}, {1, 2, {70, 75, 79, 255}}, {2, 1, {255, 255, 255, 255}}}},
        {"granite",
         PaintGranite,
         {0, 1, 1, 1, 0, 2, 3, 2},
         Draws({{4, 2}, {2, 1}, {4, 1}, {2, 1}, {4, 2}}, {4}, Pixels - 5),
         {{1, 1, {110, 60, 40, 255}},
          {1, 2, {250, 250, 250, 255}},
          {1, 3, {110, 60, 40, 255}},
          {1, 4, {50, 50, 50, 255}},
          {1, 5, {130, 80, 60, 255}},
          {1, 6, {50, 50, 50, 255}},
          {64, 64, {110, 60, 40, 255}}}},
    };
    for (const PainterCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRandom random;
        for (std::uint32_t v : c.script)
            random.Then(v);
        random.Repeat(0, c.ranges.size() - c.script.size());
        const MaterialImage image = c.paint();
        EXPECT_EQ(random.Left(), 0u);
        EXPECT_EQ(random.ranges, c.ranges);
        for (const PixelAt& p : c.pixels)
            EXPECT_EQ(At(image, p.row, p.col), p.want) << p.row << "," << p.col;
    }
}

TEST(Plasma, TakesFortyOneWayDrawsInEdgeThenInteriorOrder)
{
    ScriptedRandom random;
    // Edge step 2: the pixel below the corner, then the one right of it, R, G, B, A each.
    random.Then({40, 0, 20, 30, 10, 20, 21, 22});
    random.Repeat(20, 4092 - 8);  // 20 wanders by 0
    const MaterialImage image = PaintPlasma(0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(random.Left(), 0u);
    EXPECT_EQ(random.ranges, std::vector<std::uint32_t>(4092, 41));
    // 127.5 goes to the even 128.
    EXPECT_EQ(At(image, 1, 1), (Rgba{128, 128, 128, 128}));
    EXPECT_EQ(At(image, 2, 1), (Rgba{148, 108, 128, 138}));
    EXPECT_EQ(At(image, 1, 2), (Rgba{118, 128, 129, 130}));
    EXPECT_EQ(At(image, 32, 1), At(image, 2, 1));
    // The integer third of the three upper-left neighbours.
    EXPECT_EQ(At(image, 2, 2), (Rgba{(128 + 118 + 148) / 3, (128 + 128 + 108) / 3, (128 + 129 + 128) / 3,
                                     (128 + 130 + 138) / 3}));
}

TEST(Plasma, CornerIsTheNearestByteOfTheSingleTimes255TiesToEven)
{
    struct Corner {
        std::array<float, 4> base;
        Rgba corner;
    };
    const Corner cases[] = {
        {{0.9f, 0.9f, 0.9f, 0.8f}, {229, 229, 229, 204}},  // 0.9f * 255 is just below 229.5
        {{1, 1, 1, 1}, {255, 255, 255, 255}},
        {{0, 0.5f, 1.0f / 255, 0.002f}, {0, 128, 1, 1}},
        // Outside 0..1 the corner is kept in a byte like every other pixel.
        {{2, -1, 1.01f, -0.001f}, {255, 0, 255, 0}},
    };
    for (const Corner& c : cases) {
        ScriptedRandom random;
        random.Repeat(20, 4092);
        const MaterialImage image = PaintPlasma(c.base[0], c.base[1], c.base[2], c.base[3]);
        EXPECT_EQ(At(image, 1, 1), c.corner) << c.base[0];
        // With no wander every pixel is the corner.
        EXPECT_EQ(At(image, 40, 17), c.corner);
    }
}

TEST(Plasma, ClampsEveryChannel)
{
    for (const auto& [value, base, want] : {std::tuple{40u, 1.0f, 255}, std::tuple{0u, 0.0f, 0}}) {
        ScriptedRandom random;
        random.Repeat(value, 4092);
        const MaterialImage image = PaintPlasma(base, base, base, base);
        for (std::size_t i = 0; i < image.size(); ++i)
            ASSERT_EQ(image[i], want) << "byte " << i;
    }
}

TEST(Plasma, MirroredAboutTheMiddleRowAndColumnAndEachPixelNearItsNeighbours)
{
    SeededRandom seeded;
    const MaterialImage image = PaintPlasma(0.9f, 0.9f, 0.9f, 0.8f);
    for (int r = 1; r <= 64; ++r)
        for (int c = 1; c <= 64; ++c) {
            ASSERT_EQ(At(image, r, c), At(image, 65 - r, c)) << r << "," << c;
            ASSERT_EQ(At(image, r, c), At(image, r, 65 - c)) << r << "," << c;
        }
    for (int r = 2; r <= 32; ++r)
        for (int c = 2; c <= 32; ++c)
            for (int ch = 0; ch < 4; ++ch) {
                const int mean = (At(image, r - 1, c - 1)[ch] + At(image, r - 1, c)[ch] + At(image, r, c - 1)[ch]) / 3;
                ASSERT_LE(std::abs(At(image, r, c)[ch] - mean), 20) << r << "," << c << " channel " << ch;
            }
}

TEST(MaterialImages, GraniteHasFourColoursSilverItsSpecksMarbleIsNearWhite)
{
    SeededRandom seeded;
    const MaterialImage granite = PaintGranite();
    const std::set<Rgba> stones{{110, 60, 40, 255}, {250, 250, 250, 255}, {50, 50, 50, 255}, {130, 80, 60, 255}};
    std::set<Rgba> seen;
    for (int r = 1; r <= 64; ++r)
        for (int c = 1; c <= 64; ++c)
            seen.insert(At(granite, r, c));
    EXPECT_EQ(seen, stones);

    const MaterialImage silver = PaintRustySilver();
    int specks = 0;
    for (int r = 1; r <= 64; ++r)
        for (int c = 1; c <= 64; ++c) {
            const Rgba p = At(silver, r, c);
            if (p == Rgba{255, 255, 255, 255})
                continue;
            ++specks;
            for (int ch = 0; ch < 3; ++ch) {
                EXPECT_GE(p[ch], 70);
                EXPECT_LE(p[ch], 79);
            }
            EXPECT_EQ(p[3], 255);
        }
    // About one in sixty of 4096.
    EXPECT_GT(specks, 30);
    EXPECT_LT(specks, 120);

    const MaterialImage marble = PaintFunnyMarble();
    int nearWhite = 0;
    for (int r = 1; r <= 64; ++r)
        for (int c = 1; c <= 64; ++c) {
            const Rgba p = At(marble, r, c);
            nearWhite += std::all_of(p.begin(), p.begin() + 3, [](int v) { return v >= 220 && v < 250; });
            EXPECT_EQ(p[3], 255);
        }
    EXPECT_GT(nearWhite, Pixels * 9 / 10);
}

TEST(MaterialImages, TwoPaintingsInARowDiffer)
{
    SeededRandom seeded;
    EXPECT_NE(PaintFunnyMarble(), PaintFunnyMarble());
    EXPECT_NE(PaintRustySilver(), PaintRustySilver());
    EXPECT_NE(PaintGranite(), PaintGranite());
    EXPECT_NE(PaintPlasma(0.9f, 0.9f, 0.9f, 0.8f), PaintPlasma(0.9f, 0.9f, 0.9f, 0.8f));
}
