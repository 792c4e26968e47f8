#include <file_replace.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

QByteArray Slurp(const QString& path)
{
    QFile file(path);
    // The marker tells a file that cannot be opened from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace

TEST(ReplaceFile, TheNewFileTakesTheOldOnesPlaceAndItsPermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kuvek.ini");
    ASSERT_EQ(ReplaceFile(path, "first\n"), TReplaceResult::Written);
    EXPECT_EQ(Slurp(path), "first\n");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    // A second name for the old file: a write in place would change it too.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath("old")).constData()), 0);
    ASSERT_EQ(ReplaceFile(path, "second\n"), TReplaceResult::Written);
    EXPECT_EQ(Slurp(path), "second\n");
    EXPECT_EQ(Slurp(dir.filePath("old")), "first\n");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file is left";
}

// A link in the file's place used to be followed: a kept game's link to the store turned the store into a kept
// game. Whatever it points to stays as it is, and so does the link.
TEST(ReplaceFile, ALinkInThePlaceIsNeitherFollowedNorReplaced)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("real.ini"), link = dir.filePath("kuvek.ini");
    ASSERT_EQ(ReplaceFile(target, "old\n"), TReplaceResult::Written);
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_EQ(ReplaceFile(link, "new\n"), TReplaceResult::NotAFile);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(Slurp(target), "old\n");
    EXPECT_EQ(Entries(dir.path()), (QStringList{"kuvek.ini", "real.ini"})) << "no temporary file is left";
}

// Nothing but a regular file of the user's is replaced: each of these stays what it was.
TEST(ReplaceFile, NothingButARegularFileIsReplaced)
{
    struct Case {
        const char* name;
        std::function<bool(const QString& place, const QString& dir)> make;
        bool rootOnly = false;
    };
    const Case cases[] = {
        {"a link to a file",
         [](const QString& p, const QString& d) {
             return ReplaceFile(d + "/other", "x") == TReplaceResult::Written && QFile::link(d + "/other", p);
         }},
        {"a link to nothing", [](const QString& p, const QString& d) { return QFile::link(d + "/nowhere", p); }},
        {"a link to a folder", [](const QString& p, const QString& d) { return QFile::link(d, p); }},
        {"a link to a device", [](const QString& p, const QString&) { return QFile::link("/dev/null", p); }},
        {"a FIFO", [](const QString& p, const QString&) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
        {"a folder", [](const QString& p, const QString&) { return QDir().mkpath(p); }},
        {"a device",
         [](const QString& p, const QString&) {
             return ::mknod(QFile::encodeName(p).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
         },
         true},
        {"a file of another user",
         [](const QString& p, const QString&) {
             return ReplaceFile(p, "theirs") == TReplaceResult::Written &&
                    ::chown(QFile::encodeName(p).constData(), 12345, 12345) == 0;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.rootOnly && ::geteuid() != 0)
            continue;
        QTemporaryDir dir;
        const QString place = dir.filePath("board-game.kept");
        ASSERT_TRUE(c.make(place, dir.path()));
        struct stat before {};
        ASSERT_EQ(::lstat(QFile::encodeName(place).constData(), &before), 0);
        const QStringList entries = Entries(dir.path());
        EXPECT_EQ(ReplaceFile(place, "KUVEKGM1"), TReplaceResult::NotAFile);
        struct stat after {};
        ASSERT_EQ(::lstat(QFile::encodeName(place).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(Entries(dir.path()), entries) << "no temporary file is left";
    }
}

TEST(ReplaceFile, AFolderThatIsNotThereFailsAndWritesNothing)
{
    QTemporaryDir dir;
    EXPECT_EQ(ReplaceFile(dir.filePath("missing/kuvek.ini"), "x"), TReplaceResult::NoFolder);
    EXPECT_TRUE(Entries(dir.path()).isEmpty());
    ASSERT_EQ(ReplaceFile(dir.filePath("data"), "a file"), TReplaceResult::Written);
    EXPECT_EQ(ReplaceFile(dir.filePath("data/kuvek.ini"), "x"), TReplaceResult::NoFolder) << "a file for a folder";
}

namespace {

// Runs `check` in a child process whose folder `dir` is a mount of its own made by `mount` (a tmpfs of a few
// kilobytes, or the folder bound read-only): the child's exit code, or 77 when no mount could be made.
int InOwnMount(const QString& dir, const std::function<bool(const QByteArray&)>& mount,
               const std::function<bool()>& check)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const bool own = ::unshare(CLONE_NEWNS) == 0 &&
                         ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                         mount(QFile::encodeName(dir));
        ::_exit(!own ? 77 : check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

} // namespace

// As the game's data folder can be: read-only, or full. The old file stays, and the result says why.
TEST(ReplaceFile, AReadOnlyOrFullFolderFailsWithItsReasonAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lines-game.kept");
    ASSERT_EQ(ReplaceFile(path, "old"), TReplaceResult::Written);
    const auto readOnly = [](const QByteArray& d) {
        return ::mount(d.constData(), d.constData(), nullptr, MS_BIND, nullptr) == 0 &&
               ::mount(nullptr, d.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    };
    const int ro = InOwnMount(dir.path(), readOnly, [&] {
        return ReplaceFile(path, "new") == TReplaceResult::ReadOnly && Slurp(path) == "old" &&
               Entries(QFileInfo(path).path()) == QStringList{"lines-game.kept"};
    });
    const auto tiny = [](const QByteArray& d) {
        return ::mount("tmpfs", d.constData(), "tmpfs", 0, "size=8k") == 0;
    };
    const int full = InOwnMount(dir.path(), tiny, [&] {
        return ReplaceFile(path, "old") == TReplaceResult::Written &&
               ReplaceFile(path, QByteArray(64 * 1024, 'x')) == TReplaceResult::Full && Slurp(path) == "old" &&
               Entries(QFileInfo(path).path()) == QStringList{"lines-game.kept"};
    });
    if (ro == 77 || full == 77)
        GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(ro, 0);
    EXPECT_EQ(full, 0);
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
        EXPECT_EQ(ReplaceFile(path, "new"), TReplaceResult::ReadOnly);
        EXPECT_EQ(Slurp(path), "old");
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    }
}

// Two games on one data folder: the start of the second used to remove every temporary file beside the kept
// game, also the one the first was writing that very moment. Only a temporary file of a process that is gone
// is removed.
TEST(ReplaceFile, OnlyTheTemporaryFilesOfProcessesThatAreGoneAreRemoved)
{
    QProcess running;
    running.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(running.waitForStarted());
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForFinished());
    QTemporaryDir dir;
    const QString path = dir.filePath("board-game.kept");
    const QString held = QStringLiteral("board-game.kept.%1.k3x9.tmp").arg(running.processId());
    const QString left = QStringLiteral("board-game.kept.%1.a1b2.tmp").arg(gone.processId());
    for (const QString& name : {QStringLiteral("board-game.kept"), held, left, QStringLiteral("board-game.kept.lock"),
                                QStringLiteral("other.kept.1.x.tmp")}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    RemoveStaleTemporaries(path);
    running.kill();
    running.waitForFinished();
    QStringList expected{QStringLiteral("board-game.kept"), held, QStringLiteral("board-game.kept.lock"),
                         QStringLiteral("other.kept.1.x.tmp")};
    expected.sort();
    EXPECT_EQ(Entries(dir.path()), expected);
}
