/*
 * Builds the rotating-letter logo under a board object and checks its three parts, the shape of
 * the morph at chosen times and what remains when a letter file is bad. Each test gets its own
 * folder with four small generated nets, numbered 1 to 4 in the order of the word, so a control
 * point tells which letter it came from. Time is the global SceneTime, set by hand before a build
 * or a render, and the random draws come from a script.
 */
#include "logo.h"
#include "motion.h"
#include "nurbs_morph.h"
#include "recolorers.h"
#include "scene_fixture.h"
#include "scene_ids.h"
#include "scripted_random.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double Start = 46000.5;
// Three floats, x, y and z, for each control point.
constexpr int NetFloats = LetterRows * LetterPointsPerRow * 3;

// A flat net of its own for each letter, shifted by the letter's number so that every blend tells which two
// letters it came from.
std::vector<float> NetOf(int letter)
{
    std::vector<float> net;
    for (int r = 0; r < LetterRows; ++r)
        for (int p = 0; p < LetterPointsPerRow; ++p) {
            // For letter 2 the first point is x = -1 + 2 = 1, y = -1 and z = 0.2. The next letter
            // lies one unit further right and 0.1 higher in z.
            net.push_back(static_cast<float>(p - 1) + letter);
            net.push_back(static_cast<float>(r) / 4.5f - 1);
            net.push_back(0.1f * letter);
        }
    return net;
}

// The order is that of the word: the name at index i gets net i + 1.
const std::vector<std::string> Names{"k.sfc", "u.sfc", "v.sfc", "e.sfc"};

// The byte count is given apart from the net so that a test can cut a file short, even inside a
// float. It must not exceed the net's own size.
void WriteNet(const fs::path& file, const std::vector<float>& net, std::size_t bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(net.data()), static_cast<std::streamsize>(bytes));
}

// Counts the process's open descriptors through Linux's /proc. The listing's own descriptor is
// counted as well, but equally in each call, so only differences between two calls mean anything.
int OpenFiles()
{
    int count = 0;
    for ([[maybe_unused]] const auto& fd : fs::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

class Logo : public SceneGL {
protected:
    void SetUp() override
    {
        SceneGL::SetUp();
        // Set before any build, since the morph takes its starting time from here.
        SceneTime = Start;
        // The process number keeps test programs that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("kuvek-logo-" + std::to_string(::getpid()));
        // A run that was killed may have left a folder with the same number.
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (std::size_t i = 0; i < Names.size(); ++i)
            WriteNet(dir / Names[i], NetOf(static_cast<int>(i) + 1), NetFloats * sizeof(float));
        // A full build makes exactly nine draws; one more would find the script used up.
        draws.Repeat(50, 9);
    }
    void TearDown() override
    {
        fs::remove_all(dir);
        SceneGL::TearDown();
    }

    // A name without a file resolves to an empty path. A folder or a pipe does exist, so its path
    // is passed on and BuildLogo itself has to refuse it.
    bool Build()
    {
        return BuildLogo(board, [this](const std::string& name) {
            const fs::path file = dir / name;
            return fs::exists(file) ? file.string() : std::string();
        });
    }

    // The logo's objects in list order, head first, which is also the order in which they are
    // drawn.
    std::vector<tglobj*> LogoParts()
    {
        std::vector<tglobj*> parts;
        for (TLItem* i = board.Children->Head; i; i = i->Next)
            if (i->Id == LogoId)
                parts.push_back(dynamic_cast<tglobj*>(static_cast<tptrLitem*>(i)->Target));
        return parts;
    }

    fs::path dir;
    tglobj board{BoardId, 0, 0, 0};
    ScriptedRandom draws;
};

tglobj* OnlyChild(tglobj* holder)
{
    // This expectation does not stop the test, so the empty list is still handled below.
    EXPECT_EQ(holder->ChildCount, 1);
    return holder->Children->Head ? dynamic_cast<tglobj*>(static_cast<tptrLitem*>(holder->Children->Head)->Target)
                                  : nullptr;
}

} // namespace

TEST_F(Logo, CyclerMorphAndWandererUnderTheBoard)
{
    ASSERT_TRUE(Build());
    const std::vector<tglobj*> parts = LogoParts();
    ASSERT_EQ(parts.size(), 3u);
    // Each added at the head: the wanderer moves the morph before it is drawn, the cycler colours it after.
    auto* wanderer = dynamic_cast<tglAnyMove*>(parts[0]);
    auto* morph = dynamic_cast<tglNURBSMorph*>(parts[1]);
    auto* cycler = dynamic_cast<tglAnYcolor*>(parts[2]);
    ASSERT_TRUE(cycler && morph && wanderer);

    EXPECT_EQ(cycler->Duration, 1 * Second);
    EXPECT_EQ(cycler->MinBright, 1.3f);
    EXPECT_EQ(cycler->MaxBright, 2.5f);
    // The cycler and the wanderer each hold the very morph that the board holds, so one object
    // hangs in three lists.
    EXPECT_EQ(OnlyChild(cycler), morph);
    EXPECT_EQ(wanderer->Range, (std::array<GLfloat, 6>{0.5f, 0.5f, 0.5f, 10, 10, 10}));
    EXPECT_EQ(wanderer->MoveTime, 1 * Second);
    EXPECT_EQ(OnlyChild(wanderer), morph);

    EXPECT_EQ(morph->Pose(), (tglpose{0, 0, 2, 0, 180, 0}));
    EXPECT_EQ(morph->Color, (tglcolor{0.7f, 0.7f, 0.7f, 0.8f}));
    EXPECT_EQ(morph->ColorMode, cmAmbient | cmDiffuse | cmSpecular);
    EXPECT_EQ(morph->VCount, LetterRows);
    EXPECT_EQ(morph->UCount, LetterPointsPerRow);
    EXPECT_TRUE(morph->Morphing);
    EXPECT_TRUE(morph->LoopMorph);
    EXPECT_EQ(morph->MorphStart, Start);
    EXPECT_EQ(morph->MorphStepTime, static_cast<long double>(1 * Second));

    // Four letters make five children: the first is repeated at the end, so the last blend runs
    // from "e" back to "k" and the loop closes without a jump. The children's ids are 1 to 5.
    ASSERT_EQ(morph->ChildCount, 5);
    const int fileOf[] = {1, 2, 3, 4, 1};
    for (int i = 1; i <= 5; ++i) {
        auto* letter = dynamic_cast<tglNURBSCurve*>(morph->Find(static_cast<std::int16_t>(i)));
        ASSERT_NE(letter, nullptr) << i;
        EXPECT_EQ(letter->ControlPoints, NetOf(fileOf[i - 1])) << "letter " << i;
        // The letters carry no pose of their own; the place and the half turn belong to the morph
        // above them.
        EXPECT_EQ(letter->Pose(), (tglpose{0, 0, 0, 0, 0, 0}));
    }
    EXPECT_EQ(draws.ranges, (std::vector<std::uint32_t>(9, 100))) << "three for the cycler, then six for the wanderer";
    EXPECT_FALSE(board.Dying);
}

TEST_F(Logo, MorphRunsThroughTheWordOncePerSecondAndStartsAgain)
{
    ASSERT_TRUE(Build());
    auto* morph = dynamic_cast<tglNURBSMorph*>(LogoParts()[1]);
    // The expected net midway between two letters: the first x is 0 in letter 1 and 1 in letter 2,
    // so 0.5 after half a second.
    const auto halfway = [](int a, int b) {
        std::vector<float> mid = NetOf(a);
        const std::vector<float> to = NetOf(b);
        for (std::size_t i = 0; i < mid.size(); ++i)
            mid[i] += (to[i] - mid[i]) / 2;
        return mid;
    };
    struct Moment {
        double seconds;
        int from, to;
    };
    const Moment moments[] = {{0.5, 1, 2}, {1.5, 2, 3}, {2.5, 3, 4}, {3.5, 4, 1}};
    for (const Moment& m : moments) {
        SceneTime = Start + m.seconds * Second;
        // Rendering is what computes the blended points for the current SceneTime.
        morph->Render();
        const std::vector<float> expected = halfway(m.from, m.to);
        ASSERT_EQ(morph->ControlPoints.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_NEAR(morph->ControlPoints[i], expected[i], 1e-4f) << m.seconds << " s, value " << i;
    }
    // Four steps of one second are over at 4 seconds. At 4.25 the morph restarts from the present
    // moment, so it shows the plain first letter and not a quarter of the next blend.
    SceneTime = Start + 4.25 * Second;
    morph->Render();
    EXPECT_EQ(morph->MorphStart, SceneTime) << "after the last letter the word starts again";
    for (std::size_t i = 0; i < morph->ControlPoints.size(); ++i)
        ASSERT_NEAR(morph->ControlPoints[i], NetOf(1)[i], 1e-4f);
}

TEST_F(Logo, DrawsFromTheGeneratedLetters)
{
    const fs::path data = KUVEK_DATA_DIR;
    bool built = BuildLogo(board, [&](const std::string& name) { return (data / name).string(); });
    ASSERT_TRUE(built) << "the build makes every letter in " << data;
    auto* morph = dynamic_cast<tglNURBSMorph*>(LogoParts()[1]);
    EXPECT_EQ(morph->ChildCount, 5);
    // Half a second in, so the frame draws a blended net and not a stored letter.
    SceneTime = Start + 0.5 * Second;
    EXPECT_NO_THROW(board.Render());
}

namespace {

// One way to spoil the folder; the name becomes the end of the test's name.
struct Broken {
    std::string name;
    std::function<void(const fs::path&)> spoil;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Broken.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Broken& b, std::ostream* os) { *os << b.name; }

class LogoFailure : public Logo, public ::testing::WithParamInterface<Broken> {};

// The short letter lacks a single byte, so its last float is incomplete. The bad file comes at
// different places in the word, so letters read before it have to be given up too.
const Broken Failures[] = {
    {"FirstLetterMissing", [](const fs::path& d) { fs::remove(d / "k.sfc"); }},
    {"ThirdLetterMissing", [](const fs::path& d) { fs::remove(d / "v.sfc"); }},
    {"LetterShort", [](const fs::path& d) { WriteNet(d / "e.sfc", NetOf(4), NetFloats * sizeof(float) - 1); }},
    {"LetterEmpty", [](const fs::path& d) { WriteNet(d / "u.sfc", NetOf(2), 0); }},
    {"LetterIsAFolder", [](const fs::path& d) {
         // A folder cannot be created over a file of the same name.
         fs::remove(d / "u.sfc");
         fs::create_directory(d / "u.sfc");
     }},
    {"LetterIsAFifo", [](const fs::path& d) {
         // Opening a pipe for reading normally blocks until a writer appears, so a loader that
         // simply opened it would hang here instead of failing.
         fs::remove(d / "e.sfc");
         ASSERT_EQ(::mkfifo((d / "e.sfc").c_str(), 0600), 0);
     }},
};

} // namespace

TEST_P(LogoFailure, LeavesNoLogoAndTheBoardDyingWithEveryFileClosed)
{
    GetParam().spoil(dir);
    // Counted after the spoiling and before the build, so a difference can come only from the
    // build.
    const int open = OpenFiles();
    EXPECT_FALSE(Build());
    EXPECT_EQ(OpenFiles(), open);
    EXPECT_TRUE(LogoParts().empty());
    // Not even a part made before the bad letter may stay behind.
    EXPECT_EQ(board.ChildCount, 0);
    EXPECT_TRUE(board.Dying);
}

// GoogleTest needs names that are unique and made of letters, digits or underscores, as those in
// the table are.
INSTANTIATE_TEST_SUITE_P(Letters, LogoFailure, ::testing::ValuesIn(Failures),
                         [](const auto& info) { return info.param.name; });

TEST_F(Logo, EveryLetterFileClosedAfterABuild)
{
    const int open = OpenFiles();
    ASSERT_TRUE(Build());
    EXPECT_EQ(OpenFiles(), open);
}

TEST_F(Logo, LongerLetterFileReadsItsFirstNet)
{
    std::vector<float> longer = NetOf(3);
    // Nine more floats are three more points. Their value 99 occurs in no net, so reading from the
    // wrong place would show.
    longer.resize(longer.size() + 9, 99.0f);
    WriteNet(dir / "v.sfc", longer, longer.size() * sizeof(float));
    ASSERT_TRUE(Build());
    auto* morph = dynamic_cast<tglNURBSMorph*>(LogoParts()[1]);
    EXPECT_EQ(dynamic_cast<tglNURBSCurve*>(morph->Find(3))->ControlPoints, NetOf(3));
}
