#include "translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

QString TranslationFor(const QLocale& locale)
{
    if (locale.language() == QLocale::C)
        return {};
    return locale.language() == QLocale::Russian ? QStringLiteral("kuvek_ru") : QStringLiteral("kuvek_en");
}

bool InstallTranslation(QCoreApplication& app, const QLocale& locale, const QStringList& dirs)
{
    const QString name = TranslationFor(locale);
    if (name.isEmpty())
        return false;
    const QString path = FindDataFile(QStringLiteral("translations/%1.qm").arg(name), dirs);
    auto* translator = new QTranslator(&app);
    if (path.isEmpty() || !translator->load(path)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
