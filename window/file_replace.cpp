#include "file_replace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<std::size_t>(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

void SyncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // Some file systems cannot flush a folder; the file itself is on the disk already.
    ::fsync(fd);
    ::close(fd);
}

TReplaceResult FromErrno(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS: return TReplaceResult::ReadOnly;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return TReplaceResult::Full;
    case ENOENT:
    case ENOTDIR: return TReplaceResult::NoFolder;
    case EISDIR:
    case ELOOP: return TReplaceResult::NotAFile;
    default: return TReplaceResult::Failed;
    }
}

// "<name>.<pid>.<random>.tmp": the writer's process id tells a later start whether it may still be writing.
QByteArray TemporaryPrefix(const QByteArray& target) { return target + '.' + QByteArray::number(::getpid()) + '.'; }

// A new file beside `target` with a name no other writer uses; -1 (errno set) when none can be made.
int CreateTemporary(const QByteArray& target, QByteArray& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = TemporaryPrefix(target) + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool ProcessRuns(qint64 pid)
{
    if (pid <= 0 || pid > 0x3FFFFFFF)
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

TReplaceResult ReplaceFile(const QString& path, QByteArrayView bytes)
{
    const QFileInfo info(path);
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    // What is in the place now: nothing, or a regular file of ours, or the write does not happen. (A name
    // that changes between this look and the rename is the user's own doing, in the user's own folder.)
    struct stat old {};
    const bool exists = ::lstat(target.constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        return FromErrno(errno);
    if (exists && (!S_ISREG(old.st_mode) || old.st_uid != ::geteuid()))
        return TReplaceResult::NotAFile;
    QByteArray temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0)
        return FromErrno(errno);
    bool ok = !exists || ::fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    const int writeError = errno;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temporary.constData(), target.constData()) != 0) {
        const int error = ok ? errno : writeError;
        ::unlink(temporary.constData());
        return FromErrno(error);
    }
    SyncFolder(QFile::encodeName(info.absolutePath()));
    return TReplaceResult::Written;
}

QString ReplaceResultText(TReplaceResult result)
{
    switch (result) {
    case TReplaceResult::Written: return {};
    case TReplaceResult::NotAFile: return QCoreApplication::translate("ReplaceFile", "not a file");
    case TReplaceResult::NoFolder: return QCoreApplication::translate("ReplaceFile", "no folder");
    case TReplaceResult::ReadOnly: return QCoreApplication::translate("ReplaceFile", "read-only");
    case TReplaceResult::Full: return QCoreApplication::translate("ReplaceFile", "disk full");
    case TReplaceResult::Failed: break;
    }
    return QCoreApplication::translate("ReplaceFile", "write error");
}

void RemoveStaleTemporaries(const QString& path)
{
    const QFileInfo info(path);
    const QDir dir = info.absoluteDir();
    const QString stem = info.fileName() + u'.';
    for (const QFileInfo& stale :
         dir.entryInfoList({stem + u'*'}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        const QStringList parts = stale.fileName().mid(stem.size()).split(u'.');
        bool numbered = false;
        const qint64 pid = parts.size() == 3 && parts[2] == QLatin1String("tmp") ? parts[0].toLongLong(&numbered) : 0;
        if (numbered && !ProcessRuns(pid))
            QFile::remove(stale.filePath());
    }
}
