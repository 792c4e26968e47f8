// The real window under a seeded stream of random input: clicks anywhere, key presses, tab changes
// and button presses, sent by a timer that also fires inside the engine's chains, so that much of
// it arrives during computer turns. Nothing may crash or trip a sanitizer, and the store file is
// always a whole one. KUVEK_MONKEY_EVENTS and KUVEK_MONKEY_SEED set the stream (scripts/soak.sh
// runs a long one); KUVEK_SOAK_GAMES sets the length of the autorun soak.
#include "monkey_scene.h"
#include <window_fixture.h>

#include <app_host.h>
#include <heap_figure.h>
#include <settings_store.h>
#include <store_format.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace {

int EnvInt(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// Resident memory of the process in KiB, from the kernel.
long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// A store the window wrote whole: in the writer's own form, with the first and the last key it writes.
bool IsWholeStore(const QByteArray& bytes)
{
    const auto entries = ParseStore(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!entries || FormatStore(*entries) != bytes.toStdString())
        return false;
    auto has = [&](const char* section, const char* key) {
        for (const TStoreEntry& e : *entries)
            if (e.Section == section && e.Key == key)
                return true;
        return false;
    };
    return has("settings", "ini") && has("settings", "cellexists") && has("players", "player4cut") &&
           has("3d", "mipmap");
}

const QStringList KnownBoxes{QStringLiteral("Должно быть не менее 2 игроков."),
                             QStringLiteral("Кто-нибудь должен иметь фишки")};

class Monkey {
public:
    Monkey(TForm1& form, std::uint32_t seed) : form_(form), rng_(seed) {}

    void Step()
    {
        ++sent;
        // Input that comes in the middle of a turn: a computer thinks, a move is shown, a step is due.
        const TGkuvek& e = *form_.Engine;
        const bool midTurn = e.State == StateThinking || e.State == StateShowingMove || e.State == StateMoveDone;
        if (midTurn || e.Thinking() || e.TurnHolds() > 0 || e.StepPending())
            ++duringTurns[form_.Pages()->currentIndex()];
        const int kind = Draw(100);
        if (kind < 35)
            ClickBoard();
        else if (kind < 55)
            ClickAnywhere();
        else if (kind < 72)
            PressButton();
        else if (kind < 84)
            PressKey();
        else if (kind < 88)
            PressShortcut();
        else if (kind < 92)
            form_.Pages()->setCurrentIndex(Draw(form_.Pages()->count()));
        else if (kind < 95)
            NewGame();
        else if (kind < 97)
            StoreSettings();
        else
            QTest::qWait(Draw(30)); // let games run between bursts
        ++tabsSeen[form_.Pages()->currentIndex()];
    }

    int sent = 0;
    int shortcuts = 0;
    int gameButtons = 0; // presses of "Undo", "Redo" and "Hint"
    std::array<int, 5> duringTurns{};
    std::array<int, 5> tabsSeen{};

private:
    int Draw(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    void Click(QWidget* target, QPoint at)
    {
        const Qt::MouseButton button = Draw(8) == 0 ? Qt::RightButton : Qt::LeftButton;
        QTest::mouseClick(target, button, {}, at);
    }

    // Back to a game, as a user who wants to play would: the stream keeps meeting computer turns.
    void NewGame()
    {
        const bool flat = Draw(2) == 0;
        form_.Pages()->setCurrentWidget(flat ? form_.Page(1) : form_.Page(4));
        (flat ? Child<QPushButton>(form_, "Button1") : Child<QPushButton>(form_, "Button11"))->click();
    }

    // As a user who keeps what the stream has set: a visit to "Settings" to store, often mid-game.
    void StoreSettings()
    {
        QWidget* back = form_.Pages()->currentWidget();
        form_.Pages()->setCurrentWidget(form_.Page(2));
        Child<QPushButton>(form_, "Button14")->click();
        form_.Pages()->setCurrentWidget(back);
    }

    // The cells of the board or the editor, where the game itself reacts.
    void ClickBoard()
    {
        QWidget* page = form_.Pages()->currentWidget();
        QWidget* board = page == form_.Page(3) ? static_cast<QWidget*>(Child<TImage>(form_, "Image2"))
                                                 : static_cast<QWidget*>(Child<TImage>(form_, "Image1"));
        if (!board->isVisible())
            return ClickAnywhere();
        Click(board, QPoint(Draw(board->width()), Draw(board->height())));
    }

    void ClickAnywhere()
    {
        const QPoint at(Draw(form_.width()), Draw(form_.height()));
        QWidget* target = form_.childAt(at);
        if (!target)
            target = &form_;
        if (NetworkControl(target))
            return;
        Click(target, target->mapFrom(&form_, at));
    }

    // Network play is left alone: its dialog would hold the stream, and it has tests of its own.
    static bool NetworkControl(const QWidget* w)
    {
        for (; w; w = w->parentWidget())
            if (w->objectName().startsWith(QLatin1String("Net")) || w->objectName() == QLatin1String("HostGameButton") ||
                w->objectName() == QLatin1String("JoinGameButton"))
                return true;
        return false;
    }

    void PressButton()
    {
        const QList<QAbstractButton*> all = form_.Pages()->currentWidget()->findChildren<QAbstractButton*>();
        QList<QAbstractButton*> live;
        for (QAbstractButton* b : all)
            if (b->isVisible() && b->isEnabled() && !NetworkControl(b))
                live << b;
        if (live.isEmpty())
            return;
        QAbstractButton* pressed = live[Draw(static_cast<int>(live.size()))];
        const QString text = pressed->text();
        if (text == QStringLiteral("Undo") || text == QStringLiteral("Redo") || text == QStringLiteral("Hint"))
            ++gameButtons;
        pressed->click();
    }

    // The keys of undo, redo and the hint, wherever the focus is.
    void PressShortcut()
    {
        static constexpr std::pair<Qt::Key, Qt::KeyboardModifiers::Int> Keys[] = {
            {Qt::Key_Z, Qt::ControlModifier},
            {Qt::Key_Y, Qt::ControlModifier},
            {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
            {Qt::Key_H, Qt::NoModifier},
        };
        const auto& [key, modifiers] = Keys[Draw(std::size(Keys))];
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &form_, key, Qt::KeyboardModifiers(modifiers));
        ++shortcuts;
    }

    void PressKey()
    {
        static constexpr Qt::Key Keys[] = {Qt::Key_Tab,  Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Return,
                                           Qt::Key_Up,   Qt::Key_Down,    Qt::Key_Left,  Qt::Key_Right,
                                           Qt::Key_0,    Qt::Key_1,       Qt::Key_5,     Qt::Key_9,
                                           Qt::Key_A,    Qt::Key_Escape,  Qt::Key_Backspace, Qt::Key_PageDown};
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &form_, Keys[Draw(std::size(Keys))]);
    }

    TForm1& form_;
    std::mt19937 rng_;
};

class MonkeyTest : public WindowTest {
protected:
    // The window as the game makes it, with its 3D view and data files, on the real (virtual) screen.
    // The games are kept as in play, in a folder of the test's own.
    std::unique_ptr<TForm1> RealForm() { return ::RealForm(KeepingGamesIn(kept_.path())); }

    QTemporaryDir kept_;

    // Boxes the stream may bring up: a refused start. Anything else fails the test.
    void TakeKnownBoxes()
    {
        for (const QString& text : TakeBoxes())
            EXPECT_TRUE(KnownBoxes.contains(text)) << text.toStdString();
    }
};

} // namespace

TEST_F(MonkeyTest, ASeededStreamOfInputNeitherCrashesNorTearsTheStore)
{
    const int events = EnvInt("KUVEK_MONKEY_EVENTS", 3000);
    const auto seed = static_cast<std::uint32_t>(EnvInt("KUVEK_MONKEY_SEED", 20261222));
    auto form = RealForm();
    // Computers of every level on a larger field, so that many events meet a running search.
    Apply(*form, {.Width = 8, .Height = 7, .Types = {-1, TypeComputer, TypeHuman, TypeComputer, TypeComputer}, .Level = 4});
    Child<QCheckBox>(*form, "CheckBox6")->setChecked(true);

    Monkey monkey(*form, seed);
    QByteArray store = ReadStore();
    int torn = 0, stores = 0;
    QTimer pace;
    pace.setInterval(1);
    QObject::connect(&pace, &QTimer::timeout, [&] {
        // While a box is up the window takes no input, as for a user.
        if (monkey.sent >= events || QApplication::activeModalWidget())
            return;
        monkey.Step();
        const QByteArray now = ReadStore();
        if (now != store) {
            ++stores;
            torn += IsWholeStore(now) ? 0 : 1;
            store = now;
        }
    });
    const long startKiB = ResidentKiB();
    pace.start();
    // Under the sanitizers an event with its animation frames takes some 50 ms: a long stream gets
    // the time it needs, a short one the half hour.
    const int deadlineMs = std::max(1800 * 1000, events * 100);
    ASSERT_TRUE(PumpUntil([&] { return monkey.sent >= events; }, deadlineMs)) << monkey.sent << " events sent";
    pace.stop();
    std::printf("monkey: %d events (seed %u), %d stores; tabs %d/%d/%d/%d/%d, during computer turns on the "
                "boards %d/%d; resident %ld -> %ld KiB\n",
                monkey.sent, seed, stores, monkey.tabsSeen[0], monkey.tabsSeen[1], monkey.tabsSeen[2],
                monkey.tabsSeen[3], monkey.tabsSeen[4], monkey.duringTurns[0], monkey.duringTurns[3], startKiB,
                ResidentKiB());
    EXPECT_GT(stores, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_GT(monkey.shortcuts, 0);
    EXPECT_GT(monkey.gameButtons, 0);
    for (int tab = 0; tab < 5; ++tab)
        EXPECT_GT(monkey.tabsSeen[tab], 0) << tab;
    EXPECT_GT(monkey.duringTurns[0], 0);
    EXPECT_GT(monkey.duringTurns[3], 0);
    // The window still plays: a fresh game on the "Kuvek" tab starts and reaches a human or its end.
    Child<QPushButton>(*form, "Button7")->click();
    form->Pages()->setCurrentWidget(form->Page(1));
    Apply(*form, {.Types = {-1, TypeComputer, TypeComputer, TypeNone, TypeNone}, .Level = 1});
    Child<QCheckBox>(*form, "CheckBox6")->setChecked(false);
    NewGame(*form);
    EXPECT_EQ(form->Engine->State, StateIdle);
    TakeKnownBoxes();
}

TEST_F(MonkeyTest, AutorunGamesFollowOneAnotherWithFlatMemory)
{
    const int games = EnvInt("KUVEK_SOAK_GAMES", 20);
    auto form = RealForm();
    form->PlayAutorunDemo();
    int finished = 0;
    auto winner = form->Engine->OnWinner;
    form->Engine->OnWinner = [&, winner](int w, int unused, TGkuvek* sender) {
        ++finished;
        winner(w, unused, sender);
    };
    // The first games warm the caches; memory is measured from there.
    ASSERT_TRUE(PumpUntil([&] { return finished >= 3; }, 600 * 1000));
    const std::size_t heapStart = HeapBytesAllocated();
    const long residentStart = ResidentKiB();
    std::printf("autorun soak: start: heap %zu bytes, resident %ld KiB\n", heapStart, residentStart);
    ASSERT_TRUE(PumpUntil([&] { return finished >= games + 3; }, 3600 * 1000)) << finished << " games finished";
    const std::size_t heapEnd = HeapBytesAllocated();
    std::printf("autorun soak: %d games: end: heap %zu bytes, resident %ld KiB\n", games, heapEnd, ResidentKiB());
    // Each game's allocations are released: the heap may move by what one game holds, not grow with the games.
    EXPECT_LT(heapEnd, heapStart + 4 * 1024 * 1024);
}
