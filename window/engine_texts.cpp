#include "engine_texts.h"

#include <board.h>

#include <QCoreApplication>

#include <array>

namespace {

// The engine's own texts, for the translation tools; the engine knows nothing of Qt.
constexpr std::array Plain{
    QT_TRANSLATE_NOOP("Engine", "Должно быть не менее 2 игроков."),
    QT_TRANSLATE_NOOP("Engine", "Кто-нибудь должен иметь фишки"),
    QT_TRANSLATE_NOOP("Engine", "I'm thinking"),
    QT_TRANSLATE_NOOP("Engine", "My turn is :"),
    QT_TRANSLATE_NOOP("Engine", "NO MOVES"),
    QT_TRANSLATE_NOOP("Engine", "No winner."),
};
// Texts that follow a player's name.
constexpr std::array AfterName{
    QT_TRANSLATE_NOOP("Engine", "%1 has won !!!"),
    QT_TRANSLATE_NOOP("Engine", "%1 killed everybody !"),
};

} // namespace

QString EngineText(const std::string& text)
{
    const QString shown = QString::fromStdString(text);
    for (const char* plain : Plain)
        if (text == plain)
            return QCoreApplication::translate("Engine", plain);
    for (const char* pattern : AfterName) {
        const std::string tail = std::string(pattern).substr(2);
        for (int p = 1; p <= MaxPlayers; ++p)
            if (text == PlayerNames[p] + tail)
                return QCoreApplication::translate("Engine", pattern).arg(QString::fromStdString(PlayerNames[p]));
    }
    return shown;
}
