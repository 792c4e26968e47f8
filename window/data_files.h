#pragma once
#include <QString>
#include <QStringList>

// Where the game looks for its data files, in this order: the working directory, then its own
// data folders.
QStringList DataDirectories();
// The game's own data folders: the one next to the executable, the installed share folder. Files
// that Qt reads without checking them (translations) come only from here.
QStringList OwnDataDirectories();

// The path of the file with this fixed name in the first directory that holds it; empty if none.
QString FindDataFile(const QString& name, const QStringList& directories = DataDirectories());
