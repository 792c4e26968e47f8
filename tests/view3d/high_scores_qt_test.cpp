#include "qt_high_scores.h"

#include <app_host.h>
#include <settings_store.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

// Answers each modal box as it opens: an input box with the next of `names` (cancelled when none is left),
// a message box with OK; remembers what each showed.
class BoxAnswerer {
public:
    explicit BoxAnswerer(QStringList names) : names_(std::move(names))
    {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] { Answer(); });
        poll_.start();
    }
    QStringList seen;

private:
    void Answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            seen << input->windowTitle() + " | " + input->labelText() + " | " + input->textValue() + " | " +
                        QString::number(input->findChild<QLineEdit*>()->maxLength());
            if (names_.isEmpty()) {
                input->reject();
                return;
            }
            input->setTextValue(names_.takeFirst());
            input->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen << box->text();
            box->button(QMessageBox::Ok)->click();
        }
    }
    QStringList names_;
    QTimer poll_;
};

class HighScoresInTheStore : public ::testing::Test {
protected:
    QString File() const { return dir.filePath("kuvek.ini"); }

    // A window's worth of the table: the store on `file`, the memo, the boxes.
    struct Window {
        explicit Window(const QString& file) : store(file), tables(store), host(&widget), boxes(&widget, host, &memo)
        {
        }
        QWidget widget;
        QPlainTextEdit memo;
        TSettingsStore store;
        TStoreHighScores tables;
        TAppHost host;
        TWindowHighScoreHost boxes;
        THighScoreBoard book{tables, boxes};
    };

    QTemporaryDir dir;
};

} // namespace

TEST_F(HighScoresInTheStore, NameFromTheInputBoxSurvivesARestart)
{
    {
        Window w(File());
        w.book.LoadHighScores("LinesHigh");
        BoxAnswerer answer({"Vera"});
        EXPECT_EQ(w.book.CheckHighScore(120, "LinesHigh"), 1);
        ASSERT_EQ(answer.seen.size(), 1);
        EXPECT_EQ(answer.seen[0], "Your result is in highscores | Your name: | Nobody | 40");
        EXPECT_EQ(w.memo.toPlainText().section('\n', 0, 1), "Vera  :  120\nNobody  :  0");
    }
    Window again(File());
    again.book.LoadHighScores("LinesHigh");
    again.book.ShowHighScores();
    EXPECT_EQ(again.memo.document()->blockCount(), 15);
    EXPECT_EQ(again.memo.toPlainText().section('\n', 0, 0), "Vera  :  120");
    again.book.LoadHighScores("BlocksHigh");
    EXPECT_EQ(again.book.Table.Scores[1], 0) << "the other game's table is untouched";
}

TEST_F(HighScoresInTheStore, CancelledInputBoxStoresNobody)
{
    Window w(File());
    w.book.LoadHighScores("BlocksHigh");
    BoxAnswerer answer({});
    EXPECT_EQ(w.book.CheckHighScore(7, "BlocksHigh"), 1);
    EXPECT_EQ(TSettingsStore(File()).LoadHighScores("BlocksHigh").Names[1], "Nobody");
    EXPECT_EQ(TSettingsStore(File()).LoadHighScores("BlocksHigh").Scores[1], 7);
}

TEST_F(HighScoresInTheStore, StoreThatCannotBeWrittenShowsAnErrorBox)
{
    // A regular file where the store's folder should be: nothing can be written below it.
    QFile blocker(dir.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString file = dir.filePath("blocked/kuvek.ini");
    Window w(file);
    w.book.LoadHighScores("LinesHigh");
    BoxAnswerer answer({"Bo"});
    EXPECT_EQ(w.book.CheckHighScore(5, "LinesHigh"), 1);
    ASSERT_EQ(answer.seen.size(), 2);
    EXPECT_EQ(answer.seen[1], "The high scores could not be stored in " + file + ".");
    EXPECT_EQ(w.host.ErrorsShown(), 1);
    EXPECT_EQ(w.memo.toPlainText().section('\n', 0, 0), "Bo  :  5");
}

TEST_F(HighScoresInTheStore, UnicodeNameRoundTrips)
{
    {
        Window w(File());
        w.book.LoadHighScores("LinesHigh");
        BoxAnswerer answer({QStringLiteral("Ёжик 🎱")});
        w.book.CheckHighScore(3, "LinesHigh");
    }
    EXPECT_EQ(TSettingsStore(File()).LoadHighScores("LinesHigh").Names[1], QStringLiteral("Ёжик 🎱"));
}

TEST_F(HighScoresInTheStore, ScoreNoGameCanReachCountsAsZero)
{
    QFile ini(File());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[LinesHigh]\nscr1=99999999999\nscr2=-4\nscr3=12x\nscr4=2147483647\nscr5=2147483648\nscr6=+30\n");
    ini.close();
    const THighScores stored = TSettingsStore(File()).LoadHighScores("LinesHigh");
    const std::vector<std::int32_t> scores(stored.Scores.begin() + 1, stored.Scores.begin() + 8);
    EXPECT_EQ(scores, (std::vector<std::int32_t>{0, 0, 0, 2147483647, 0, 30, 0}));

    Window w(File());
    w.book.LoadHighScores("LinesHigh");
    BoxAnswerer answer({"Ann"});
    EXPECT_EQ(w.book.CheckHighScore(1, "LinesHigh"), 1) << "the huge entry does not keep every score out";
}

TEST_F(HighScoresInTheStore, EntryReplacesTheFileWholeSoThatAnInterruptedWriteLeavesTheOldTable)
{
    Window w(File());
    w.book.LoadHighScores("LinesHigh");
    BoxAnswerer answer({"Vera", "Bo"});
    w.book.CheckHighScore(120, "LinesHigh");
    QFile old(File());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray before = old.readAll();
    old.close();
    // A second name for the old file: a write in place would change it too.
    const QString kept = File() + ".kept";
    ASSERT_EQ(::link(QFile::encodeName(File()).constData(), QFile::encodeName(kept).constData()), 0);
    w.book.CheckHighScore(200, "LinesHigh");
    QFile keptFile(kept);
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(keptFile.readAll(), before);
    EXPECT_EQ(TSettingsStore(kept).LoadHighScores("LinesHigh").Names[1], "Vera");
    EXPECT_EQ(TSettingsStore(File()).LoadHighScores("LinesHigh").Names[1], "Bo");
}
