/*
 * Checks on a real file system that replacing a file swaps in a new one instead of writing into
 * the old, keeps its permissions and follows a symbolic link. A failed replacement must leave
 * nothing behind.
 */
#include <file_replace.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Slurp(const QString& path)
{
    QFile file(path);
    // The marker tells a file that cannot be opened from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

} // namespace

TEST(ReplaceFile, TheNewFileTakesTheOldOnesPlaceAndItsPermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kuvek.ini");
    ASSERT_TRUE(ReplaceFile(path, "first\n"));
    EXPECT_EQ(Slurp(path), "first\n");
    // The usual creation modes are 0644 and 0600, so 0640 on the new file shows that the mode was
    // carried over.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    // A second name for the old file: a write in place would change it too.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath("old")).constData()), 0);
    ASSERT_TRUE(ReplaceFile(path, "second\n"));
    EXPECT_EQ(Slurp(path), "second\n");
    EXPECT_EQ(Slurp(dir.filePath("old")), "first\n");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file is left";
}

TEST(ReplaceFile, ALinkKeepsPointingAtTheReplacedFile)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("real.ini"), link = dir.filePath("kuvek.ini");
    ASSERT_TRUE(ReplaceFile(target, "old\n"));
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(ReplaceFile(link, "new\n"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // Reading the target itself shows that the new text went through the link.
    EXPECT_EQ(Slurp(target), "new\n");
}

TEST(ReplaceFile, AFolderThatIsNotThereFailsAndWritesNothing)
{
    QTemporaryDir dir;
    EXPECT_FALSE(ReplaceFile(dir.filePath("missing/kuvek.ini"), "x"));
    // Hidden entries are listed too, so a leftover temporary file with a leading dot would be
    // found.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}
