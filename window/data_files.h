#pragma once
#include <QString>
#include <QStringList>

// Where the game looks for its data files, in this order: the working directory, the data
// folder next to the executable, the installed share folder.
QStringList DataDirectories();

// The path of the file with this fixed name in the first directory that holds it; empty if none.
QString FindDataFile(const QString& name, const QStringList& directories = DataDirectories());
