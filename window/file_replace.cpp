/*
 * Replaces a file whole by writing a uniquely named file beside it and renaming that over it. The
 * temporary must lie in the target's own folder, because rename works only within one file system.
 * ReplaceFile carries one ok flag through permissions, writing, flushing and closing, and removes
 * the temporary on failure.
 */
#include "file_replace.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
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
        if (n <= 0)
            return false;
        // A write may take only part of the bytes; go on after those.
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

// A new file beside `target` with a name no other writer uses; -1 when none can be made.
int CreateTemporary(const QByteArray& target, QByteArray& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
        // O_EXCL refuses a name already there, and only that refusal is worth another try.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

bool ReplaceFile(const QString& path, QByteArrayView bytes)
{
    const QFileInfo info(path);
    // A link whose target is missing is not followed; the new file takes the link's own place.
    const QString resolved = info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QByteArray target = QFile::encodeName(resolved);
    QByteArray temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0)
        return false;
    struct stat old {};
    bool ok = true;
    if (::stat(target.constData(), &old) == 0)
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // Closed even after a failure, so that the descriptor does not leak.
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    SyncFolder(QFile::encodeName(QFileInfo(resolved).absolutePath()));
    return true;
}
