// `kuvek --screenshot FILE`: the picture goes through the writer of every file the game keeps, which replaces
// only a regular file of the user's own.
#include "run_program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

// Two runs share one folder: the first must write a picture at a free path, the second must refuse
// a path held by a symbolic link and exit with 1.
TEST(Screenshot, APictureIsWrittenButALinkInItsPlaceIsLeftAlone)
{
    char folder[] = "/tmp/kuvek-screenshot-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dir = folder, shot = dir + "/shot.png", link = dir + "/link.png", mine = dir + "/notes.txt";
    const std::vector<std::string> env{"XDG_CONFIG_HOME=" + dir, "XDG_DATA_HOME=" + dir};
    const ProgramRun written = RunProgram(KUVEK_GAME_PATH, {"--screenshot", shot, "--after", "0.2"}, env);
    EXPECT_EQ(written.Status, 0) << written.Err;
    EXPECT_EQ(FileText(shot).substr(0, 4), "\x89PNG");

    {
        // The unnamed stream is destroyed at the end of this statement, so the text has reached
        // the file before the game runs.
        std::ofstream(mine) << "mine\n";
    }
    ASSERT_EQ(::symlink(mine.c_str(), link.c_str()), 0);
    const ProgramRun refused = RunProgram(KUVEK_GAME_PATH, {"--screenshot", link, "--after", "0.2"}, env);
    EXPECT_EQ(refused.Status, 1);
    EXPECT_NE(refused.Err.find("kuvek: cannot write " + link + " (not a file)"), std::string::npos) << refused.Err;
    EXPECT_EQ(FileText(mine), "mine\n") << "the file the link points to is not replaced";
    // readlink returns -1 on anything but a symbolic link, so a count above 0 shows that no
    // regular file took its place.
    char target[256] = {};
    EXPECT_GT(::readlink(link.c_str(), target, sizeof target - 1), 0) << "the link stays";
    for (const std::string& f : {shot, link, mine, dir + "/kuvek.ini", dir + "/kuvek.ini.lock"})
        std::remove(f.c_str());
    std::system(("rm -rf '" + dir + "'").c_str());
}

} // namespace
