/*
 * Checks where data files are looked for and in what order. Temporary folders stand in for the
 * search list, and one test moves the working directory to prove that it is searched by default.
 */
#include <data_files.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

} // namespace

TEST(DataFiles, TheFirstDirectoryHoldingTheNameWins)
{
    QTemporaryDir first, second;
    Touch(first.filePath("both.dat"));
    Touch(second.filePath("both.dat"));
    Touch(second.filePath("second.dat"));
    // A folder with the wanted name must not count as a file, so the search is expected to give an
    // empty path.
    QDir().mkpath(first.filePath("folder.dat"));
    const QStringList dirs{first.path(), second.path()};
    struct Case {
        const char* Name;
        QString Expected;
    };
    for (const Case& c : {Case{"both.dat", first.filePath("both.dat")}, Case{"second.dat", second.filePath("second.dat")},
                          Case{"folder.dat", QString()}, Case{"nowhere.dat", QString()}})
        EXPECT_EQ(FindDataFile(QString::fromLatin1(c.Name), dirs), QDir::cleanPath(c.Expected)) << c.Name;
}

TEST(DataFiles, TheWorkingDirectoryComesBeforeTheGamesDataFolder)
{
    const QStringList dirs = DataDirectories();
    ASSERT_GE(dirs.size(), 3);
    EXPECT_EQ(dirs[0], QDir::currentPath());
    EXPECT_EQ(dirs[1], QCoreApplication::applicationDirPath() + QStringLiteral("/data"));
    EXPECT_TRUE(dirs[2].endsWith(QStringLiteral("/share/kuvek")));

    QTemporaryDir work;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    Touch(work.filePath("sounds3.wav"));
    // The canonical path is compared because the temporary folder may be reached through a
    // symbolic link, while the current directory is reported resolved.
    EXPECT_EQ(FindDataFile(QStringLiteral("sounds3.wav")), QDir(work.path()).canonicalPath() + "/sounds3.wav");
    // The process shares one working directory, so it is put back before later tests run and
    // before the temporary folder is removed.
    QDir::setCurrent(previous);
}

TEST(DataFiles, TheGamesOwnFoldersLeaveOutTheWorkingDirectory)
{
    const QStringList own = OwnDataDirectories();
    EXPECT_EQ(DataDirectories(), QStringList{QDir::currentPath()} + own);
    // Holds only while the tests are started from a directory that is not itself one of the game's
    // folders.
    EXPECT_FALSE(own.contains(QDir::currentPath()));
    ASSERT_FALSE(own.isEmpty());
    EXPECT_EQ(own[0], QCoreApplication::applicationDirPath() + QStringLiteral("/data"));
}
