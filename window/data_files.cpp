/*
 * Builds the ordered list of folders for data files and returns the first regular file of a given
 * name in them. FindDataFile logs the outcome either way, and a missing file yields an empty
 * string for the caller to test.
 */
#include "data_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

// QT_LOGGING_RULES="kuvek.data.info=true" shows where each data file was found.
Q_LOGGING_CATEGORY(DataFilesLog, "kuvek.data", QtWarningMsg)

QStringList DataDirectories() { return QStringList{QDir::currentPath()} + OwnDataDirectories(); }

QStringList OwnDataDirectories()
{
    const QString exe = QCoreApplication::applicationDirPath();
    QStringList dirs{exe + QStringLiteral("/data"), exe + QStringLiteral("/" KUVEK_SHARE_FROM_BIN)};
#ifdef KUVEK_SHARE_DIR
    dirs << QStringLiteral(KUVEK_SHARE_DIR);
#endif
    return dirs;
}

QString FindDataFile(const QString& name, const QStringList& directories)
{
    for (const QString& dir : directories) {
        const QFileInfo file(QDir(dir).filePath(name));
        // A folder that happens to bear the name is passed over.
        if (file.isFile()) {
            // Folds away any .. that the share path relative to the executable brings in.
            const QString path = QDir::cleanPath(file.absoluteFilePath());
            qCInfo(DataFilesLog, "%s: %s", qUtf8Printable(name), qUtf8Printable(path));
            return path;
        }
    }
    qCInfo(DataFilesLog, "%s: not found in %s", qUtf8Printable(name), qUtf8Printable(directories.join(u':')));
    return {};
}
