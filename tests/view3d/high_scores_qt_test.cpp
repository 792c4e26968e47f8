/*
 * Runs the high score board against a real ini file in a temporary folder and real Qt dialogs. A
 * fixture gives each test its own folder, and a Window bundles one program window's store, memo
 * and boxes around a board. Entering a score opens a modal box and returns only once it is closed,
 * so a helper with a timer must exist before the call to answer from inside the box's event loop.
 * What reached the disk is checked through a second Window or a fresh TSettingsStore on the same
 * path, never through the board that wrote it.
 */
#include "qt_high_scores.h"

#include <app_host.h>
#include <settings_store.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QKeyEvent>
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
    // Create it before the call that opens a box: that call blocks until the box closes, and only
    // this timer can close it.
    explicit BoxAnswerer(QStringList names) : names_(std::move(names))
    {
        poll_.setInterval(5);
        // The lambda captures `this` without a context object. That holds because the timer is a
        // member: its connection ends when it is destroyed together with the answerer.
        QObject::connect(&poll_, &QTimer::timeout, [this] { Answer(); });
        poll_.start();
    }
    QStringList seen;

private:
    void Answer()
    {
        // Null while no box is open. Both casts then give null as well, and the tick does nothing.
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            // Caption, prompt, proposed text and length limit are joined before the box is
            // answered, so a cancelled box is recorded too.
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
            // Clicking the button closes the box the way a user would, which lets the blocked
            // caller go on.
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
        // Members are built in the order of their declaration, not of this list: the store comes
        // before the tables that use it, the widget and memo before the boxes that point at them,
        // and the board last.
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

    // Removed with its contents when the fixture goes. googletest builds a new fixture for each
    // test, so no table leaks from one test into the next.
    QTemporaryDir dir;
};

} // namespace

// The inner block destroys the first window before the second is built, so the second can know the
// name only from the file.
TEST_F(HighScoresInTheStore, NameFromTheInputBoxSurvivesARestart)
{
    {
        Window w(File());
        w.book.LoadHighScores("LinesHigh");
        BoxAnswerer answer({"Vera"});
        EXPECT_EQ(w.book.CheckHighScore(120, "LinesHigh"), 1);
        ASSERT_EQ(answer.seen.size(), 1);
        // The box counts code points (see TheNameBoxTakesWhatTheTableKeeps): its UTF-16 limit is twice the 40.
        EXPECT_EQ(answer.seen[0], "Your result is in highscores | Your name: | Nobody | 80");
        EXPECT_EQ(w.memo.toPlainText().section('\n', 0, 1), "Vera  :  120\nNobody  :  0");
    }
    Window again(File());
    again.book.LoadHighScores("LinesHigh");
    again.book.ShowHighScores();
    // One text block per entry: a line break after the last entry would make it 16.
    EXPECT_EQ(again.memo.document()->blockCount(), 15);
    EXPECT_EQ(again.memo.toPlainText().section('\n', 0, 0), "Vera  :  120");
    again.book.LoadHighScores("BlocksHigh");
    EXPECT_EQ(again.book.Table.Scores[1], 0) << "the other game's table is untouched";
}

// With no names to give, the answerer rejects the box. The score is still stored at its place,
// under the default name.
TEST_F(HighScoresInTheStore, CancelledInputBoxStoresNobody)
{
    Window w(File());
    w.book.LoadHighScores("BlocksHigh");
    BoxAnswerer answer({});
    EXPECT_EQ(w.book.CheckHighScore(7, "BlocksHigh"), 1);
    EXPECT_EQ(TSettingsStore(File()).LoadHighScores("BlocksHigh").Names[1], "Nobody");
    EXPECT_EQ(TSettingsStore(File()).LoadHighScores("BlocksHigh").Scores[1], 7);
}

// The entry goes through two boxes, first the name and then the error. The memo still shows the
// new entry although nothing was written.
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

// The last character lies outside the BMP: two UTF-16 units in the QString, four bytes in the
// UTF-8 std::string. The comparison fails if either conversion splits it.
TEST_F(HighScoresInTheStore, UnicodeNameRoundTrips)
{
    {
        Window w(File());
        w.book.LoadHighScores("LinesHigh");
        BoxAnswerer answer({QStringLiteral("Ёжик 🎱")});
        w.book.CheckHighScore(3, "LinesHigh");
    }
    EXPECT_EQ(TSettingsStore(File()).LoadHighScores("LinesHigh").Names[1], std::string("Ёжик 🎱"));
}

// 2147483647 is the largest 32-bit value and is kept, while one more reads as 0. So do a negative
// number and one with a letter behind it; a leading plus sign is accepted. The seventh entry is
// absent from the file and reads as 0.
TEST_F(HighScoresInTheStore, ScoreNoGameCanReachCountsAsZero)
{
    QFile ini(File());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[LinesHigh]\nscr1=99999999999\nscr2=-4\nscr3=12x\nscr4=2147483647\nscr5=2147483648\nscr6=+30\n");
    ini.close();
    const THighTable stored = TSettingsStore(File()).LoadHighScores("LinesHigh");
    // Entries count from 1, so this range takes entries 1 to 7.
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
    // A hard link shares the file's data, so a write in place would show under both names. When a
    // new file takes over the old name, the link keeps the old bytes.
    ASSERT_EQ(::link(QFile::encodeName(File()).constData(), QFile::encodeName(kept).constData()), 0);
    w.book.CheckHighScore(200, "LinesHigh");
    QFile keptFile(kept);
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(keptFile.readAll(), before);
    EXPECT_EQ(TSettingsStore(kept).LoadHighScores("LinesHigh").Names[1], "Vera");
    EXPECT_EQ(TSettingsStore(File()).LoadHighScores("LinesHigh").Names[1], "Bo");
}

namespace {

// Types `text` into the open input box key by key, as a keyboard would (a character outside the BMP
// comes as one key), then accepts the box.
class BoxTypist {
public:
    // Sends key events instead of setting the text, so that the line edit's own handling of typed
    // input decides what is accepted.
    explicit BoxTypist(QString text) : text_(std::move(text))
    {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] { Type(); });
        poll_.start();
    }
    QString shown;

private:
    void Type()
    {
        auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!input)
            return;
        auto* edit = input->findChild<QLineEdit*>();
        // The first key then replaces the proposed name instead of being added to it.
        edit->selectAll();
        for (qsizetype i = 0; i < text_.size();) {
            // A surrogate pair is sent as one key of two units. Sent separately, the halves would
            // be two broken characters.
            const qsizetype n = text_[i].isHighSurrogate() && i + 1 < text_.size() ? 2 : 1;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text_.mid(i, n));
            QApplication::sendEvent(edit, &press);
            i += n;
        }
        // Read before the box is accepted, so it is the text a player sees when confirming.
        shown = input->textValue();
        input->accept();
    }
    QString text_;
    QTimer poll_;
};

QString Times(int n, const QString& text)
{
    QString all;
    for (int i = 0; i < n; ++i)
        all += text;
    return all;
}

} // namespace

// The limit counts code points: 45 typed balls are 90 UTF-16 units, and the 40 kept are 80. The
// case with U+202E, the right-to-left override, shows that this invisible character is dropped.
TEST_F(HighScoresInTheStore, TheNameBoxTakesWhatTheTableKeeps)
{
    struct Case {
        QString typed, kept;
    };
    const Case cases[] = {
        {Times(45, "a"), Times(40, "a")},
        {Times(45, QStringLiteral("🎱")), Times(40, QStringLiteral("🎱"))},
        {Times(45, QStringLiteral("Ё")), Times(40, QStringLiteral("Ё"))},
        {QStringLiteral("\u202Eevil"), QStringLiteral("evil")},
        {QStringLiteral("Ann"), QStringLiteral("Ann")},
    };
    // The cases share one file, so each score must beat the one before: 1001 to 1005 all take
    // place 1.
    int score = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Window w(File());
        w.book.LoadHighScores("LinesHigh");
        BoxTypist typist(c.typed);
        EXPECT_EQ(w.book.CheckHighScore(++score, "LinesHigh"), 1);
        EXPECT_EQ(typist.shown, c.kept) << "the box shows what is kept";
        EXPECT_EQ(TSettingsStore(File()).LoadHighScores("LinesHigh").Names[1], c.kept.toStdString());
    }
}

// Both windows load the empty table first. That 100 then lands on place 2 shows that the table is
// read again when a score is entered. The names are handed out in the order of the calls,
// whichever window asks.
TEST_F(HighScoresInTheStore, TwoWindowsOnOneStoreKeepEachOthersEntries)
{
    Window first(File()), second(File());
    first.book.LoadHighScores("LinesHigh");
    second.book.LoadHighScores("LinesHigh");
    BoxAnswerer answer({"Ann", "Bo", "Cy", "Di"});
    EXPECT_EQ(first.book.CheckHighScore(120, "LinesHigh"), 1);
    EXPECT_EQ(second.book.CheckHighScore(100, "LinesHigh"), 2) << "below the other window's entry";
    EXPECT_EQ(second.memo.toPlainText().section('\n', 0, 1), "Ann  :  120\nBo  :  100");
    EXPECT_EQ(first.book.CheckHighScore(110, "LinesHigh"), 2);
    EXPECT_EQ(second.book.CheckHighScore(130, "LinesHigh"), 1);
    EXPECT_EQ(second.memo.toPlainText().section('\n', 0, 3), "Di  :  130\nAnn  :  120\nCy  :  110\nBo  :  100");
    const THighTable stored = TSettingsStore(File()).LoadHighScores("LinesHigh");
    // Five entries: the four made here and the first one still empty.
    EXPECT_EQ(std::vector<std::int32_t>(stored.Scores.begin() + 1, stored.Scores.begin() + 6),
              (std::vector<std::int32_t>{130, 120, 110, 100, 0}));
    // A swap reads the table afresh too.
    first.book.LoadHighScores("LinesHigh");
    EXPECT_EQ(first.book.Table.Names[1], "Di");
}

// The first window stores Vera normally, then a folder takes the lock's name. Bo's entry is shown
// with the error box, but the file keeps Vera on place 1.
TEST_F(HighScoresInTheStore, ALockThatCannotBeHadShowsTheErrorBoxAndTheGameGoesOn)
{
    {
        Window w(File());
        BoxAnswerer answer({"Vera"});
        w.book.CheckHighScore(50, "LinesHigh");
    }
    // A folder in the lock's place cannot be taken over: the entry used to wait for it for ever.
    ASSERT_TRUE(QDir().mkpath(File() + ".lock"));
    Window w(File());
    w.book.LoadHighScores("LinesHigh");
    BoxAnswerer answer({"Bo"});
    EXPECT_EQ(w.book.CheckHighScore(70, "LinesHigh"), 1);
    ASSERT_EQ(answer.seen.size(), 2);
    EXPECT_EQ(answer.seen[1], "The high scores could not be stored in " + File() + ".");
    EXPECT_EQ(w.memo.toPlainText().section('\n', 0, 1), "Bo  :  70\nVera  :  50") << "the entry stays on screen";
    EXPECT_EQ(TSettingsStore(File()).LoadHighScores("LinesHigh").Names[1], "Vera") << "the old file stays";
}
