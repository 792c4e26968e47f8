/*
 * Picks a translation by the reader's language and installs it in the application, for a Russian
 * reader after Qt's own texts.
 */
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QString TranslationFor(const QLocale& locale)
{
    // Tested first, since the choice below would give the C locale "kuvek_en".
    if (locale.language() == QLocale::C)
        return {};
    return locale.language() == QLocale::Russian ? QStringLiteral("kuvek_ru") : QStringLiteral("kuvek_en");
}

// Qt's own texts (the OK and Cancel of every box) are English; a Russian reader gets them from
// Qt's translation where the system has it.
static void InstallQtTranslation(QCoreApplication& app, const QLocale& locale)
{
    if (locale.language() != QLocale::Russian)
        return;
    // Installing does not transfer ownership, so the application as parent keeps the translator
    // alive and frees it.
    auto* translator = new QTranslator(&app);
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

bool InstallTranslation(QCoreApplication& app, const QLocale& locale, const QStringList& dirs)
{
    const QString name = TranslationFor(locale);
    if (name.isEmpty())
        return false;
    // Qt asks the translator installed last first, so the game's texts take precedence over Qt's.
    InstallQtTranslation(app, locale);
    const QString path = FindDataFile(QStringLiteral("translations/%1.qm").arg(name), dirs);
    auto* translator = new QTranslator(&app);
    // An empty path means no file was found, and load is then skipped.
    if (path.isEmpty() || !translator->load(path)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
