#pragma once
#include <canvas_image.h>
#include <cell_painter.h>
#include <painted_controls.h>
#include <radio_group.h>
#include <tform1.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

// The window's widget of that object name; a test that names one the window lacks fails here.
template <class Widget>
Widget* Child(const QWidget& form, const char* name)
{
    auto* child = form.findChild<Widget*>(QString::fromLatin1(name));
    if (!child)
        ADD_FAILURE() << "no widget " << name;
    return child;
}

// Processes events until the condition holds; false when the deadline passed first.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 20000);

// Answers every modal message box with its OK button and remembers what it said; an input box gets the next
// of Names (cancelled when none is left) and is remembered as "caption | prompt | default text".
class ModalAnswerer {
public:
    ModalAnswerer();
    QStringList Names;
    QStringList Texts;
    QList<int> ButtonCounts;
    // While set, the boxes stay open: a test looks at one first.
    bool Hold = false;

private:
    QTimer poll_;
};

// Counts the ticks of the window's timer.
class TickCounter {
public:
    explicit TickCounter(TForm1& form);
    int Ticks() const { return *ticks_; }
    // Pumps until `n` more ticks have passed.
    bool Wait(int n);

private:
    std::shared_ptr<int> ticks_ = std::make_shared<int>(0);
};

// Queues `action` once, at the first progress report of a computer's search for which `when`
// holds, as if the user did it then; the flag tells that it was queued.
// The game waits for a human, or is over: no new game asked for, no step to come, no search running.
bool Settled(const TGkuvek& engine);

std::shared_ptr<bool> OnceWhileSearching(TForm1& form, std::function<bool()> when, std::function<void()> action);

// A 16-bit WAV whose sample k (interleaved) is k % 30000, so that a cut tells where it began.
void WriteRampWav(const QString& path, int rate, int channels, int frames);

// The status line once a game has moves: `status` with the history's last move beside it (move_note.h).
QString StatusAfterMove(const TForm1& form, const QString& status);

// The store file of the test's configuration folder: its path, written as given, read whole.
QString StoreFile();
void WriteStore(const QByteArray& text);
QByteArray ReadStore();

// A FIFO in a file's place. Whoever opens it for reading would block for ever: the watch lets such a
// reader go at once (it reads an empty file) and remembers that one was blocked.
class FifoWatch {
public:
    explicit FifoWatch(const QString& path);
    ~FifoWatch();
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;
    bool ReaderWasBlocked() const { return blocked_; }

private:
    QByteArray path_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> blocked_{false};
    std::thread watcher_;
};

struct Move {
    int Col, Row, ToCol, ToRow;
};

// The first clone of the player to move in scan order, else the first jump.
std::optional<Move> FirstMove(const TGkuvek& e);

// What the Settings tab is set to before a game.
struct GameSetup {
    int Width = 5;
    int Height = 5;
    std::array<int, MaxPlayers + 1> Types{-1, TypeHuman, TypeComputer, TypeNone, TypeNone};
    int Level = 3;
    std::array<int, MaxPlayers + 1> Levels{}; // a slot's own level where not 0, else Level
    bool Delay = false;
    bool DefaultField = true;
};

// Two humans, Red and Blue, on the default field of that size.
GameSetup TwoHumans(int width, int height);

// Options of a window that keeps its games, in the given folder.
TFormOptions KeepingGamesIn(const QString& folder);

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The form on a screen of its own design size and without a frame, so that it keeps its design
    // size (the 5 x 5 field's cells are 59 pixels); the data folder holds a valid sound file.
    std::unique_ptr<TForm1> MakeForm(TFormOptions options = {});
    // Enters the Settings tab, sets the controls, presses APPLY and returns to the "Kuvek" tab.
    void Apply(TForm1& form, const GameSetup& setup);
    // Presses "New game" and waits until the game has started and stopped for a human or ended.
    void NewGame(TForm1& form);
    void ClickCell(TForm1& form, int col, int row);
    void ClickEditor(TForm1& form, int col, int row);

    // Every box a test brings up is answered; one that the test does not take fails it.
    ModalAnswerer Boxes;
    QStringList TakeBoxes();

    QTemporaryDir config_;
    QTemporaryDir data_;
    QString DataDir() const { return data_.path(); }
};

inline constexpr QSize DesignScreen{631, 446};

QRgb Pixel(const QImage& image, int x, int y);
QRgb Rgb(std::uint32_t colour);
// The owner the flat board shows in a cell, read from the middle of its picture: 0 for an empty cell, -1 for
// anything else.
int ShownOwner(const TForm1& form, int col, int row);
