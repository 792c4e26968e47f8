#include "data_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QStringList DataDirectories()
{
    const QString exe = QCoreApplication::applicationDirPath();
    QStringList dirs{QDir::currentPath(), exe + QStringLiteral("/data"),
                     exe + QStringLiteral("/../share/kuvek")};
#ifdef KUVEK_SHARE_DIR
    dirs << QStringLiteral(KUVEK_SHARE_DIR);
#endif
    return dirs;
}

QString FindDataFile(const QString& name, const QStringList& directories)
{
    for (const QString& dir : directories) {
        const QFileInfo file(QDir(dir).filePath(name));
        if (file.isFile())
            return QDir::cleanPath(file.absoluteFilePath());
    }
    return {};
}
