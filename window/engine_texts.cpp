/*
 * Maps finished status and refusal lines back to the source texts they were made from, so that
 * they can be translated after the fact. The source text is the lookup key, so an entry here has
 * to match the engine's wording exactly or the line is shown untranslated.
 */
#include "engine_texts.h"

#include <QCoreApplication>

#include <array>
#include <string_view>

namespace {

// The engine's own texts, for the translation tools, and the window's one in the engine's status line.
constexpr std::array<const char*, 9> EngineTexts{
    QT_TRANSLATE_NOOP("Engine", "Должно быть не менее 2 игроков."),
    QT_TRANSLATE_NOOP("Engine", "Кто-нибудь должен иметь фишки"),
    QT_TRANSLATE_NOOP("Engine", "I'm thinking"),
    QT_TRANSLATE_NOOP("Engine", "My turn is :"),
    QT_TRANSLATE_NOOP("Engine", "NO MOVES"),
    QT_TRANSLATE_NOOP("Engine", "No winner."),
    QT_TRANSLATE_NOOP("Engine", "%1 has won !!!"),
    QT_TRANSLATE_NOOP("Engine", "%1 killed everybody !"),
    GameStoppedStatus,
};

} // namespace

QString LayerText(const char* context, std::span<const char* const> texts, const std::string& text)
{
    const std::string_view shown = text;
    for (const char* known : texts) {
        const std::string_view pattern = known;
        const std::size_t hole = pattern.find("%1");
        if (hole == std::string_view::npos) {
            if (shown == pattern)
                return QCoreApplication::translate(context, known);
            continue;
        }
        // "Anna has won !!!" against "%1 has won !!!" has an empty head and the tail " has won
        // !!!", which leaves "Anna" to fill the translation.
        const std::string_view head = pattern.substr(0, hole), tail = pattern.substr(hole + 2);
        // The length test stops head and tail from matching the same characters, which would make
        // the length of `filled` wrap around.
        if (shown.size() >= head.size() + tail.size() && shown.starts_with(head) && shown.ends_with(tail)) {
            const std::string_view filled = shown.substr(head.size(), shown.size() - head.size() - tail.size());
            return QCoreApplication::translate(context, known)
                .arg(QString::fromUtf8(filled.data(), static_cast<qsizetype>(filled.size())));
        }
    }
    return QString::fromStdString(text);
}

QString EngineText(const std::string& text) { return LayerText("Engine", EngineTexts, text); }
