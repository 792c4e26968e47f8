/*
 * Drives the game's window from tests as a user would, by finding widgets by object name, clicking
 * them and running the Qt event loop until the engine rests. Waiting goes through PumpUntil, which
 * lets timers, queued calls and the engine's own turns run between checks. Modal boxes are
 * answered by a poll timer, which logs their texts; a test collects these with TakeBoxes before
 * TearDown, which fails on leftovers. The usual order is MakeForm, Apply, NewGame, then clicks,
 * with ShownOwner reading the result back from the painted board.
 */
#include "window_fixture.h"

#include <move_note.h>

#include <canvas_image.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <radio_group.h>
#include <settings_store.h>
#include <sndfile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // The condition is checked before the deadline, so one that already holds succeeds even with a
    // timeout of 0.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // The 5 ms limit hands control back while events keep arriving, so that condition and
        // deadline are looked at again. A single long handler is not interrupted and can overrun
        // the deadline.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

ModalAnswerer::ModalAnswerer()
{
    poll_.setInterval(5);
    // A box opened by a blocking call runs a nested event loop; the timer fires there too, and so
    // can close the box that the caller is waiting on.
    QObject::connect(&poll_, &QTimer::timeout, [this] {
        if (Hold)
            return;
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            Texts << input->windowTitle() + " | " + input->labelText() + " | " + input->textValue();
            // An input box counts as having one button, so that it passes the check in TakeBoxes.
            ButtonCounts << 1;
            if (Names.isEmpty()) {
                input->reject();
                return;
            }
            input->setTextValue(Names.takeFirst());
            input->accept();
            return;
        }
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return;
        Texts << box->text();
        // Recorded before the box closes. A box with several buttons is still answered, but its
        // count makes TakeBoxes fail.
        ButtonCounts << static_cast<int>(box->buttons().size());
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    });
    poll_.start();
}

// Scans column by column and keeps the first jump only as a fallback: a clone found later, even
// from another cell, wins over it. Empty when the player to move has no target.
std::optional<Move> FirstMove(const TGkuvek& e)
{
    std::optional<Move> jump;
    for (int c = 1; c <= e.FieldWidth; ++c)
        for (int r = 1; r <= e.FieldHeight; ++r) {
            if (e.Owner(c, r) != e.Current)
                continue;
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy) {
                    if (!e.IsTarget(e.Owner, c, r, dx, dy))
                        continue;
                    if (IsClone(dx, dy))
                        return Move{c, r, c + dx, r + dy};
                    if (!jump)
                        jump = Move{c, r, c + dx, r + dy};
                }
        }
    return jump;
}

TickCounter::TickCounter(TForm1& form)
{
    // The lambda holds its own share of the count, so ticks arriving after the TickCounter is gone
    // still write to live memory.
    QObject::connect(form.Timer(), &QTimer::timeout, [ticks = ticks_] { ++*ticks; });
}

bool TickCounter::Wait(int n)
{
    // Counts from the moment of the call: with 7 ticks seen and n = 3, it waits for the tenth.
    const int until = *ticks_ + n;
    return PumpUntil([&] { return *ticks_ >= until; });
}

// The hook wraps the earlier OnProgress handler and is never taken off, so a second call stacks on
// the first. It refers to the form, and whatever the two callbacks capture must live as long as
// the hook can fire.
std::shared_ptr<bool> OnceWhileSearching(TForm1& form, std::function<bool()> when, std::function<void()> action)
{
    auto queued = std::make_shared<bool>(false);
    auto original = form.Engine->OnProgress;
    form.Engine->OnProgress = [=, &form](TGkuvek* sender) {
        // On "3D Kuvek" without a 3D presentation the event is bound to nothing.
        if (original)
            original(sender);
        if (*queued || !when())
            return;
        *queued = true;
        // Queued, so the action runs from the event loop and not inside the engine's progress
        // call. The flag is set first, which keeps later reports from queueing it again.
        QMetaObject::invokeMethod(&form, action, Qt::QueuedConnection);
    };
    return queued;
}

void WriteRampWav(const QString& path, int rate, int channels, int frames)
{
    std::vector<short> samples(static_cast<std::size_t>(frames) * channels);
    // The ramp restarts before it reaches the 16-bit limit of 32767: sample 29999 is 29999, sample
    // 30000 is 0.
    for (std::size_t k = 0; k < samples.size(); ++k)
        samples[k] = static_cast<short>(k % 30000);
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    sf_writef_short(file, samples.data(), frames);
    sf_close(file);
}

QString StoreFile() { return TSettingsStore::DefaultFileName(); }

void WriteStore(const QByteArray& text)
{
    QDir().mkpath(QFileInfo(StoreFile()).absolutePath());
    QFile file(StoreFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

QByteArray ReadStore()
{
    QFile file(StoreFile());
    // With no modal widget open both casts give null, and the tick ends without doing anything.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

FifoWatch::FifoWatch(const QString& path) : path_(QFile::encodeName(path))
{
    EXPECT_EQ(::mkfifo(path_.constData(), 0600), 0) << path_.constData();
    watcher_ = std::thread([this] {
        while (!stop_) {
            // Opening the writing end without blocking succeeds only while a reader waits.
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                blocked_ = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
}

FifoWatch::~FifoWatch()
{
    stop_ = true;
    // A thread still joinable when destroyed would terminate the process, so it is stopped and
    // joined first.
    watcher_.join();
}

TFormOptions KeepingGamesIn(const QString& folder)
{
    TFormOptions options;
    options.KeepGames = true;
    options.KeptFolder = folder;
    return options;
}

void WindowTest::SetUp()
{
    ASSERT_TRUE(config_.isValid());
    ASSERT_TRUE(data_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
    // Eight seconds of mono sound: 64000 samples, or two full ramps and 4000 samples of a third.
    WriteRampWav(data_.filePath(QStringLiteral("sounds3.wav")), 8000, 1, 8000 * 8);
}

void WindowTest::TearDown()
{
    EXPECT_TRUE(Boxes.Texts.isEmpty()) << Boxes.Texts.join(u'|').toStdString();
}

QStringList WindowTest::TakeBoxes()
{
    EXPECT_TRUE(std::all_of(Boxes.ButtonCounts.begin(), Boxes.ButtonCounts.end(), [](int n) { return n == 1; }));
    Boxes.ButtonCounts.clear();
    return std::exchange(Boxes.Texts, {});
}

std::unique_ptr<TForm1> WindowTest::MakeForm(TFormOptions options)
{
    if (!options.Screen.isValid())
        options.Screen = DesignScreen;
    if (options.DataDirs.isEmpty())
        options.DataDirs = QStringList{DataDir()};
    // The offscreen platform frames a shown window with 2 pixels, and the window would be
    // fitted again to make room for them; unframed, it keeps its design size.
    if (!options.Frame)
        options.Frame = QMargins();
    auto form = std::make_unique<TForm1>(options);
    form->show();
    return form;
}

void WindowTest::Apply(TForm1& form, const GameSetup& setup)
{
    form.Pages()->setCurrentWidget(form.Page(2));
    Child<QSpinBox>(form, "SpinEdit1")->setValue(setup.Width);
    Child<QSpinBox>(form, "SpinEdit2")->setValue(setup.Height);
    Child<QCheckBox>(form, "CheckBox2")->setChecked(setup.Delay);
    Child<QCheckBox>(form, "CheckBox7")->setChecked(setup.DefaultField);
    for (int n = 1; n <= MaxPlayers; ++n) {
        form.SettingsTab().Player(n).Type->Item(setup.Types[n])->click();
        // A slot level of 0 falls back to the common one: with Level 3 and Levels[2] = 5, player 2
        // gets 5 and the others 3.
        form.SettingsTab().Player(n).Level->setValue(setup.Levels[n] ? setup.Levels[n] : setup.Level);
    }
    Child<QPushButton>(form, "Button4")->click();
    form.Pages()->setCurrentWidget(form.Page(1));
}

void WindowTest::NewGame(TForm1& form)
{
    Child<QPushButton>(form, "Button1")->click();
    ASSERT_TRUE(PumpUntil([&] { return Settled(*form.Engine); }));
}

bool Settled(const TGkuvek& engine)
{
    return !engine.NewGameRequested && engine.TraceDepth == 0 && !engine.StepPending() && !engine.Thinking();
}

void WindowTest::ClickCell(TForm1& form, int col, int row)
{
    const int s = form.CellSize;
    // Cells count from 1 and the click lands mid-cell: with 59-pixel cells, column 2 gives x = 59
    // + 29 = 88.
    QTest::mouseClick(Child<TImage>(form, "Image1"), Qt::LeftButton, {}, QPoint((col - 1) * s + s / 2, (row - 1) * s + s / 2));
    // The turns the click set going run from the event loop.
    EXPECT_TRUE(PumpUntil([&] { return Settled(*form.Engine); }));
}

void WindowTest::ClickEditor(TForm1& form, int col, int row)
{
    const int s = form.CellSize;
    // Unlike ClickCell, this does not wait for the engine afterwards.
    QTest::mouseClick(Child<TImage>(form, "Image2"), Qt::LeftButton, {}, QPoint((col - 1) * s + s / 2, (row - 1) * s + s / 2));
}

// Drops the alpha byte, so that the result compares equal to a colour passed through Rgb.
QRgb Pixel(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

QRgb Rgb(std::uint32_t colour) { return colour & 0xFFFFFF; }

int ShownOwner(const TForm1& form, int col, int row)
{
    const int s = form.CellSize;
    const QRgb middle = Pixel(Child<TImage>(form, "Image1")->Canvas(), (col - 1) * s + s / 2 - 1, (row - 1) * s + s / 2 - 1);
    if (middle == Rgb(Silver))
        return 0;
    // The match is exact; if two players shared a colour, the lower number would be returned.
    for (int p = 1; p <= MaxPlayers; ++p)
        if (middle == Rgb(form.Look.Colors[p]))
            return p;
    return -1;
}

GameSetup TwoHumans(int width, int height)
{
    GameSetup setup;
    setup.Width = width;
    setup.Height = height;
    // Slot 0 is a filler, since players count from 1.
    setup.Types = {-1, TypeHuman, TypeHuman, TypeNone, TypeNone};
    return setup;
}

QString StatusAfterMove(const TForm1& form, const QString& status)
{
    const THistoryEntry* last = form.Engine->History.LastMove();
    if (!last)
        return status;
    // The entry stores an offset, so the target is start plus offset: column 2 with DX -1 gives
    // column 1.
    return StatusWithMove(status, MoveNote(form.Look.Names[last->Player], last->Col, last->Row, last->Col + last->DX,
                                           last->Row + last->DY));
}
