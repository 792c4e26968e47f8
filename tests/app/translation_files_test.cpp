/*
 * Checks that the Qt translation files leave no text of their source language untranslated. Each
 * file is read into a list of messages, which is then filtered by language and checked message by
 * message. The language is judged by letters alone: a text with a Cyrillic letter counts as
 * Russian, any other as English.
 */
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Message {
    QString Source;
    QString Translation;
    bool Finished = false;
};

std::vector<Message> ReadMessages(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    std::vector<Message> messages;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // A message element opens a new entry, and the source and translation inside it fill the
        // latest one. The checks for an empty list keep back() from being called without an entry.
        if (xml.name() == u"message") {
            messages.emplace_back();
        } else if (xml.name() == u"source" && !messages.empty()) {
            messages.back().Source = xml.readElementText();
        } else if (xml.name() == u"translation" && !messages.empty()) {
            // Qt marks unfinished or dropped translations with a type attribute, and a finished
            // one has none. It is read before readElementText, which moves the reader past this
            // element.
            const QStringView type = xml.attributes().value(QStringLiteral("type"));
            messages.back().Finished = type.isEmpty();
            messages.back().Translation = xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

bool Russian(const QString& text)
{
    // One letter from U+0400 to U+04FF is enough, so mixed text counts as Russian. Being static,
    // the pattern is built once.
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return text.contains(cyrillic);
}

// Every text of the one language has its translation into the other; the rest stay as they are.
void ExpectTranslated(const char* file, bool fromRussian)
{
    const std::vector<Message> messages = ReadMessages(QString::fromUtf8(KUVEK_TRANSLATIONS_DIR "/") + file);
    int translated = 0;
    for (const Message& m : messages) {
        if (Russian(m.Source) != fromRussian)
            continue;
        ++translated;
        EXPECT_TRUE(m.Finished && !m.Translation.isEmpty()) << file << ": " << m.Source.toStdString();
        EXPECT_NE(Russian(m.Translation), fromRussian) << file << ": " << m.Source.toStdString();
        // Placeholders such as %1 must survive translation: a source with "%1 of %2" needs two
        // percent signs in its translation. Their numbers are not compared.
        EXPECT_EQ(m.Source.count(u'%'), m.Translation.count(u'%')) << file << ": " << m.Source.toStdString();
    }
    // Without this, a file with no matching message would pass unnoticed.
    EXPECT_GT(translated, 0) << file;
}

TEST(TranslationFiles, EveryRussianTextHasItsEnglish) { ExpectTranslated("kuvek_en.ts", true); }

TEST(TranslationFiles, EveryEnglishTextHasItsRussian) { ExpectTranslated("kuvek_ru.ts", false); }

} // namespace
