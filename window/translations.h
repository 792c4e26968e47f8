#pragma once
#include "data_files.h"

#include <QString>
#include <QStringList>

class QCoreApplication;
class QLocale;

// The game's texts are partly Russian, partly English. A Russian reader gets the English ones in
// Russian ("kuvek_ru"), every other reader the Russian ones in English ("kuvek_en"); under the C or
// POSIX locale there is no translation and every text stands as the game defines it ("").
QString TranslationFor(const QLocale& locale);

// Installs the translation for `locale`, found as "translations/<name>.qm" among the game's own data
// folders, never in the working directory: Qt does not check a translation, and a damaged one can
// crash it. False if there is none to install or it cannot be read: the texts then stay as they are.
bool InstallTranslation(QCoreApplication& app, const QLocale& locale, const QStringList& dirs = OwnDataDirectories());
