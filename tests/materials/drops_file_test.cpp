/*
 * Checks the generated drops texture: its size, opacity and overall colouring, whether it repeats
 * without a visible edge, and whether the generator reproduces it byte for byte. The image tests
 * read the built file, while the last one runs the generator again and compares the results.
 */
#include "materials.h"
#include "scene_fixture.h"
#include "texture_file.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string Generated = std::string(KUVEK_DATA_DIR) + "/drops.teX";

// Mean absolute difference of the RGB channels between two columns (or rows) of the image.
double Step(const std::vector<std::uint8_t>& image, bool columns, int a, int b)
{
    double sum = 0;
    for (int i = 0; i < 64; ++i)
        for (int ch = 0; ch < 3; ++ch) {
            // Here i runs along the line and k picks which line. For i = 2, k = 3, ch = 1, columns
            // give byte (2 * 64 + 3) * 4 + 1 = 525 and rows give (3 * 64 + 2) * 4 + 1 = 777. Alpha
            // is never read.
            const auto at = [&](int k) { return int(image[((columns ? i * 64 + k : k * 64 + i) * 4) + ch]); };
            sum += std::abs(at(a) - at(b));
        }
    return sum / (64 * 3);
}

}  // namespace

using DropsFile = SceneGL;

TEST_F(DropsFile, IsAnOpaqueImageOfTheFileSize)
{
    ASSERT_TRUE(fs::is_regular_file(Generated)) << Generated;
    EXPECT_EQ(fs::file_size(Generated), TextureFileBytes);
    tglTexLoader texture(1, Generated);
    ASSERT_EQ(texture.Pixels.size(), TextureFileBytes);
    long sum[3] = {};
    int bright = 0, dark = 0;
    for (std::size_t i = 0; i < texture.Pixels.size(); i += 4) {
        EXPECT_EQ(texture.Pixels[i + 3], 255) << "pixel " << i / 4;
        for (int ch = 0; ch < 3; ++ch)
            sum[ch] += texture.Pixels[i + ch];
        const int grey = (texture.Pixels[i] + texture.Pixels[i + 1] + texture.Pixels[i + 2]) / 3;
        // Each comparison adds 0 or 1; greys from 100 to 190 count as neither bright nor dark.
        bright += grey > 190;
        dark += grey < 100;
    }
    // A blue-grey ground, fairly bright, with highlights and rims of drops.
    const double n = 64 * 64;
    // Together the three bounds on the means keep red between 90 and 185 and blue between 105 and
    // 200.
    EXPECT_GT(sum[2] / n, sum[0] / n + 15);
    EXPECT_GT(sum[0] / n, 90);
    EXPECT_LT(sum[2] / n, 200);
    EXPECT_GT(bright, 10);
    EXPECT_GT(dark, 50);
}

// Under GL_REPEAT the last column meets the first: that step is no larger than the largest
// step between neighbouring columns inside the image, and likewise for the rows.
TEST_F(DropsFile, TilesWithoutASeam)
{
    const MaterialImage image = ReadTextureFile(Generated);
    const std::vector<std::uint8_t> pixels(image.begin(), image.end());
    for (bool columns : {true, false}) {
        double largest = 0, total = 0;
        // Yields the 63 inner pairs, 0-1 up to 62-63; the wrap from 63 to 0 is measured separately
        // as the seam.
        for (int k = 0; k + 1 < 64; ++k) {
            largest = std::max(largest, Step(pixels, columns, k, k + 1));
            total += Step(pixels, columns, k, k + 1);
        }
        const double seam = Step(pixels, columns, 63, 0);
        EXPECT_LE(seam, largest) << (columns ? "columns" : "rows");
        // One sharp edge inside the image would make the bound above easy to meet, so the seam
        // must also stay within twice the mean inner step.
        EXPECT_LE(seam, 2 * total / 63) << (columns ? "columns" : "rows");
        // A flat image would pass both seam bounds with 0 <= 0.
        EXPECT_GT(total, 0);
    }
}

TEST(DropsGenerator, PaintsTheSameBytesEveryTime)
{
    // The process id keeps test runs in parallel from writing the same file.
    const fs::path again = fs::temp_directory_path() / ("drops_again_" + std::to_string(::getpid()) + ".teX");
    const std::string command = std::string(KUVEK_MAKE_TEXTURE) + " " + again.string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto read = [](const fs::path& p) {
        // Binary mode prevents newline translation, so the comparison covers the exact bytes.
        std::ifstream in(p, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(read(again), read(Generated));
    fs::remove(again);
}
