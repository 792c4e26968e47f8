/*
 * Writes texture files into a per-process folder and checks what tglTexLoader and ReadTextureFile
 * make of them: the image bytes, the material values set beside them, and the exception each bad
 * path raises. Counting supplies the contents, and the fixture turns them into paths. The failure
 * table holds functions instead of strings because its paths depend on the folder that SetUp
 * makes. The last test needs no folder and hands its bytes straight to TextureImageFromBytes.
 */
#include "materials.h"
#include "scene_fixture.h"
#include "texture_file.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The i / 256 term shifts the pattern by one after each 256 bytes, which is one row of 64
// four-byte pixels. With i * 7 alone all rows would be equal; here byte 0 is 0 and byte 256 is 1,
// so a wrong row shows.
Bytes Counting(std::size_t size)
{
    Bytes b(size);
    for (std::size_t i = 0; i < size; ++i)
        b[i] = std::uint8_t(i * 7 + i / 256);
    return b;
}

// The iterator holds a descriptor of its own while it lists the folder, so only the difference
// between two calls means something.
int OpenDescriptors()
{
    int n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

class TextureFile : public SceneGL {
protected:
    void SetUp() override
    {
        SceneGL::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("kuvek_texture_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        fs::remove_all(dir_);
        SceneGL::TearDown();
    }

public:
    std::string Write(const std::string& name, const Bytes& bytes)
    {
        const fs::path path = dir_ / name;
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path.string();
    }
    // A plain blocking open of a FIFO for reading waits for a writer. None comes here, so a loader
    // that opened it that way would hang.
    std::string Fifo()
    {
        const fs::path path = dir_ / "drops.teX";
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path.string();
    }

    // Public because the failure table's functions reach it through a TextureFile reference.
    fs::path dir_;
};

// The failures a load can meet, each with what it must throw.
enum class Expect { Missing, Io };
struct Failure {
    const char* name;
    std::function<std::string(TextureFile&)> path;
    Expect expect;
};

}  // namespace

TEST_F(TextureFile, PixelOfRowAndColumnComesFromItsOffset)
{
    const Bytes bytes = Counting(TextureFileBytes);
    const std::string path = Write("drops.teX", bytes);
    tglTexLoader texture(2, path);
    EXPECT_EQ(texture.Pixels, bytes);
    for (int r : {1, 2, 33, 64})
        for (int c : {1, 5, 64}) {
            // Rows and columns count from 1: row 2, column 5 gives (1 * 64 + 4) * 4 = 272.
            const std::size_t offset = (std::size_t(r - 1) * 64 + (c - 1)) * 4;
            EXPECT_EQ(texture.Pixels[offset], bytes[offset]);
        }
    EXPECT_EQ(texture.TexWidth, 64);
    EXPECT_EQ(texture.ColorMode, cmAmbient | cmDiffuse | cmSpecular);
    EXPECT_EQ(texture.AmbientColor, (tglcolor{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(texture.DiffuseColor, (tglcolor{0.7f, 0.7f, 0.7f, 1.0f}));
    EXPECT_EQ(texture.SpecularColor, (tglcolor{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(texture.MaterialShininess, 110);
    // Closed once loaded: it can go at once.
    EXPECT_TRUE(fs::remove(path));
}

TEST_F(TextureFile, ALongerFileGivesItsFirstImage)
{
    Bytes bytes = Counting(TextureFileBytes + 1);
    const MaterialImage image = ReadTextureFile(Write("long.teX", bytes));
    bytes.pop_back();
    EXPECT_TRUE(std::equal(image.begin(), image.end(), bytes.begin(), bytes.end()));
}

TEST_F(TextureFile, FailuresSayWhatWentWrongAndLeaveNothingOpen)
{
    const Failure failures[] = {
        {"missing", [](TextureFile& t) { return (t.dir_ / "none.teX").string(); }, Expect::Missing},
        {"in a missing folder", [](TextureFile& t) { return (t.dir_ / "none" / "drops.teX").string(); }, Expect::Missing},
        {"one byte short", [](TextureFile& t) { return t.Write("short.teX", Counting(TextureFileBytes - 1)); }, Expect::Io},
        {"empty", [](TextureFile& t) { return t.Write("empty.teX", {}); }, Expect::Io},
        {"a folder", [](TextureFile& t) { return t.dir_.string(); }, Expect::Io},
        {"a FIFO", [](TextureFile& t) { return t.Fifo(); }, Expect::Io},
    };
    const int before = OpenDescriptors();
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        const std::string path = f.path(*this);
        // Each row makes six loads, so even one leaked descriptor a load moves the final count
        // clearly.
        for (int round = 0; round < 3; ++round) {
            // Handlers are tried in order, so the SceneError one sees only errors that are not a
            // SceneIoError.
            const auto load = [&](const std::function<void()>& run) {
                try {
                    run();
                    ADD_FAILURE() << "loaded";
                } catch (const SceneIoError& e) {
                    EXPECT_EQ(f.expect, Expect::Io) << e.what();
                    EXPECT_EQ(e.File(), path);
                    EXPECT_NE(std::string(e.what()), "TEXTURE FILE DOESN'T EXIST");
                } catch (const SceneError& e) {
                    EXPECT_EQ(f.expect, Expect::Missing) << e.what();
                    EXPECT_STREQ(e.what(), "TEXTURE FILE DOESN'T EXIST");
                }
            };
            load([&] { ReadTextureFile(path); });
            load([&] { tglTexLoader(1, path); });
        }
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST(TextureBytes, ShortBlockIsAnIoErrorNamingTheFile)
{
    const Bytes bytes = Counting(TextureFileBytes);
    EXPECT_EQ(TextureImageFromBytes(bytes, "x")[TextureFileBytes - 1], bytes.back());
    try {
        TextureImageFromBytes(std::span(bytes).first(TextureFileBytes - 1), "board.teX");
        FAIL() << "accepted";
    } catch (const SceneIoError& e) {
        EXPECT_EQ(e.File(), "board.teX");
    }
}
