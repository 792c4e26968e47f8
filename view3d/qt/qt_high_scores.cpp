#include "qt_high_scores.h"

#include <turn_host.h>
#include <engine_texts.h>
#include <settings_store.h>

#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>

#include <array>

namespace {

// The board's texts, for the translation tools; the name it offers is stored as it stands.
constexpr std::array<const char*, 3> BoardTexts{
    QT_TRANSLATE_NOOP("THighScoreBoard", "Your result is in highscores"),
    QT_TRANSLATE_NOOP("THighScoreBoard", "Your name:"),
    QT_TRANSLATE_NOOP("THighScoreBoard", "The high scores could not be stored in %1."),
};

QString BoardText(const std::string& text) { return LayerText("THighScoreBoard", BoardTexts, text); }

// The box takes only what the table keeps (one line of printable text, at most HighNameLength code
// points): what the player types is what is stored.
class THighNameValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        const std::string name = input.toStdString();
        return BoundedName(name) == name ? Acceptable : Invalid;
    }
};

} // namespace

THighTable TStoreHighScores::Load(const std::string& section) const
{
    store_.Reload();
    return store_.LoadHighScores(QString::fromStdString(section));
}

bool TStoreHighScores::Update(const std::string& section, const std::function<bool(THighTable&)>& change,
                              THighTable& table)
{
    return store_.UpdateHighScores(QString::fromStdString(section), change, table);
}

std::string TStoreHighScores::FileName() const { return store_.FileName().toStdString(); }

std::string TWindowHighScoreHost::InputBox(const std::string& caption, const std::string& prompt,
                                           const std::string& text)
{
    QInputDialog box(window_);
    box.setWindowTitle(BoardText(caption));
    box.setLabelText(BoardText(prompt));
    box.setTextValue(QString::fromStdString(text));
    if (auto* edit = box.findChild<QLineEdit*>()) {
        // A code point takes at most two UTF-16 units; the validator counts the code points.
        edit->setMaxLength(2 * HighNameLength);
        edit->setValidator(new THighNameValidator(edit));
    }
    return box.exec() == QDialog::Accepted ? box.textValue().toStdString() : text;
}

void TWindowHighScoreHost::ShowError(const std::string& text) { host_.ShowError(BoardText(text).toStdString()); }

void TWindowHighScoreHost::ShowLines(const std::vector<std::string>& lines)
{
    memo_->clear();
    for (const std::string& line : lines)
        memo_->appendPlainText(QString::fromStdString(line));
}
