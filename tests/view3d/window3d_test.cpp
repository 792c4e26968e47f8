#include <window_fixture.h>

#include "presenter_probe.h"

#include <random.h>
#include <scene_ids.h>
#include <tglpanel.h>

#include <move_list.h>

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <map>
#include <optional>

namespace {

// Every draw the next number, modulo its range: the same game each run, and no two boards drawn alike in a row.
class CountingRandom final : public RandomSource {
public:
    CountingRandom() { SetRandomSource(this); }
    ~CountingRandom() override { SetRandomSource(nullptr); }
    std::uint32_t Next(std::uint32_t n) override { return next_++ % n; }
    void Seed(std::uint64_t) override {}

private:
    std::uint32_t next_ = 1;
};

struct Cell {
    int Col, Row;
};

// The 3D tab of a real window with its presenter, a game of human (red) against a computer.
class Window3D : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        form = MakeForm();
        presenter = AttachPresenter(*form);
        GameSetup setup;
        setup.Width = 5;
        setup.Height = 5;
        Apply(*form, setup);
        // These tests click the cells of the rectangle grid, which "Grid pointer" keeps; the pointer
        // through the projection has tests of its own.
        Child<QCheckBox>(*form, "GridPointerCheck")->setChecked(true);
        form->Pages()->setCurrentWidget(form->Page(4));
        panel = Child<TGLPanel>(*form, "GLPanel1");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel->GLWindow()));
        // Every frame of the panel is counted.
        auto draw = panel->OnGLDraw;
        panel->OnGLDraw = [this, draw](TGLPanel& p) {
            ++frames;
            draw(p);
        };
    }
    void TearDown() override
    {
        form.reset();
        WindowTest::TearDown();
    }

    ViewFlags View() { return FlagsOf(*presenter); }

    void StartGame()
    {
        Child<QPushButton>(*form, "Button11")->click();
        ASSERT_TRUE(PumpUntil([&] { return form->Engine->State == StateAwaitFrom && View().ClicksAllowed; }));
    }

    void ClickPanel(Cell cell)
    {
        const TGkuvek& e = *form->Engine;
        // The cell's centre, counted in half cells: column 2 of 5 is at 3/10 of the panel's width.
        // Rows run upwards and pixels downwards, hence the subtraction for y.
        const int x = (2 * cell.Col - 1) * panel->width() / (2 * e.FieldWidth);
        const int y = panel->height() - (2 * cell.Row - 1) * panel->height() / (2 * e.FieldHeight);
        QTest::mousePress(panel->GLWindow(), Qt::LeftButton, {}, QPoint(x, y));
        QTest::mouseRelease(panel->GLWindow(), Qt::LeftButton, {}, QPoint(x, y));
    }

    // A clone of the player to move.
    std::optional<std::pair<Cell, Cell>> AClone()
    {
        const TGkuvek& e = *form->Engine;
        // Searches by column, then by row, and takes the first clone; the result is empty if the
        // player to move has none.
        for (int c = 1; c <= e.FieldWidth; ++c)
            for (int r = 1; r <= e.FieldHeight; ++r)
                if (e.Owner(c, r) == e.Current)
                    for (int dx = -1; dx <= 1; ++dx)
                        for (int dy = -1; dy <= 1; ++dy)
                            if (e.IsTarget(e.Owner, c, r, dx, dy))
                                return std::pair{Cell{c, r}, Cell{c + dx, r + dy}};
        return std::nullopt;
    }

    // Runs action once, at the first frame for which when holds.
    void AtFrame(std::function<bool()> when, std::function<void()> action)
    {
        auto draw = panel->OnGLDraw;
        // Copying a std::function copies its lambda, so the flag sits behind a shared pointer and
        // stays one flag for all copies.
        auto done = std::make_shared<bool>(false);
        panel->OnGLDraw = [=, this](TGLPanel& p) {
            draw(p);
            if (!*done && when()) {
                *done = true;
                // The call to draw has already counted this frame, so the later difference to
                // frames is the number drawn after it.
                framesAtAction = frames;
                // Queued, so the action runs from the event loop after this handler has returned.
                // Called directly, a tab change or a close would happen inside the panel's own
                // drawing.
                QMetaObject::invokeMethod(form.get(), action, Qt::QueuedConnection);
            }
        };
    }

    std::unique_ptr<TForm1> form;
    T3DPresenter* presenter = nullptr;
    TGLPanel* panel = nullptr;
    int frames = 0;
    // -1 means that the action has not come due. Tests wait for 0 or more, since a condition that
    // already holds at the start could otherwise end the wait.
    int framesAtAction = -1;
};

// The presentation holds the window's options as a value: a quality applied while it is attached reaches it,
// one only typed into the box does not.
TEST_F(Window3D, AnAppliedQualityReachesTheAttachedPresentation)
{
    EXPECT_EQ(SphereQualityOf(*presenter), form->SphereQuality);
    form->Pages()->setCurrentWidget(form->Page(2));
    auto* quality = Child<QSpinBox>(*form, "SpinEdit7");
    const int applied = quality->value() == 24 ? 25 : 24;
    quality->setValue(applied);
    EXPECT_NE(SphereQualityOf(*presenter), applied);
    Child<QPushButton>(*form, "Button4")->click();
    EXPECT_EQ(form->SphereQuality, applied);
    EXPECT_EQ(SphereQualityOf(*presenter), applied);
}

TEST_F(Window3D, ThePanelMovesBetweenTheTwo3DTabsWithANewContextEachTime)
{
    EXPECT_EQ(panel->parentWidget(), form->Page(4));
    ASSERT_TRUE(PumpUntil([&] { return !panel->InitPending() && frames > 0; }));
    int inits = 0;
    auto init = panel->OnGLInit;
    panel->OnGLInit = [&inits, init](TGLPanel& p) {
        init(p);
        ++inits;
    };
    form->Pages()->setCurrentWidget(form->Page(5));
    EXPECT_EQ(panel->parentWidget(), form->Page(5));
    // "3D Lines" draws at once on entry, and so makes its new context then.
    EXPECT_EQ(inits, 1);
    EXPECT_TRUE(panel->isVisibleTo(form->Page(5)));
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 433, 377));
    form->Pages()->setCurrentWidget(form->Page(4));
    EXPECT_EQ(panel->parentWidget(), form->Page(4));
    EXPECT_TRUE(panel->InitPending());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel->GLWindow()));
    const int before = frames;
    ASSERT_TRUE(PumpUntil([&] { return frames > before + 3; })) << "the timer draws again";
    EXPECT_EQ(panel->PanelError(), 0u);
}

TEST_F(Window3D, ClickAChipAndATargetAndTheBoardFollows)
{
    StartGame();
    const auto move = AClone();
    ASSERT_TRUE(move);
    const auto [from, to] = *move;
    ClickPanel(from);
    ASSERT_TRUE(PumpUntil([&] { return form->Engine->State == StateAwaitTo; }));
    EXPECT_TRUE(SceneHas(*presenter, SelectionId)) << "the selection is lifted";
    const TGkuvek& e = *form->Engine;
    ClickPanel(to);
    // The move is shown after the selection's lift, from the frame loop, some frames after the click.
    ASSERT_TRUE(PumpUntil([&] {
        return e.Owner(to.Col, to.Row) == 1 && e.State != StateShowingMove && !Child<QLineEdit>(*form, "Edit10")->text().isEmpty();
    }));
    EXPECT_TRUE(SceneHas(*presenter, ChipIdOf(to.Col, to.Row)));
    EXPECT_FALSE(Child<QLineEdit>(*form, "Edit10")->text().isEmpty()) << "the move counted its frames";
    // The computer answers; then the human is to move again.
    ASSERT_TRUE(PumpUntil([&] { return e.State == StateAwaitFrom && View().ClicksAllowed; }));
    EXPECT_EQ(SceneHas(*presenter, ChipIdOf(to.Col, to.Row)), e.Owner(to.Col, to.Row) != 0);
}

TEST_F(Window3D, StopDuringTheMoveEndsItsLoopAtOnce)
{
    StartGame();
    const auto move = AClone();
    ASSERT_TRUE(move);
    AtFrame([&] { return !View().TimerRedraw; }, [&] { Child<QPushButton>(*form, "Button10")->click(); });
    ClickPanel(move->first);
    ASSERT_TRUE(PumpUntil([&] { return form->Engine->State == StateAwaitTo; }));
    ClickPanel(move->second);
    ASSERT_TRUE(PumpUntil([&] { return framesAtAction >= 0 && View().TimerRedraw && form->Engine->State == StateIdle; }));
    // The stop comes between two frames of the loop: the count's frame, then the two last.
    EXPECT_LE(frames - framesAtAction, 4);
    EXPECT_TRUE(form->Timer()->isActive());
    EXPECT_TRUE(View().ClicksAllowed);
}

TEST_F(Window3D, ATabChangeDuringTheFlyInEndsItAtOnce)
{
    AtFrame([&] { return View().SceneBusy; }, [&] { form->Pages()->setCurrentWidget(form->Page(2)); });
    Child<QPushButton>(*form, "Button11")->click();
    ASSERT_TRUE(PumpUntil([&] { return framesAtAction >= 0 && !View().SceneBusy && Settled(*form->Engine); }));
    EXPECT_LE(frames - framesAtAction, 2);
    EXPECT_FALSE(form->View3D);
    EXPECT_TRUE(View().ClicksAllowed);
}

TEST_F(Window3D, ClosingTheWindowDuringAnAnimationEndsIt)
{
    StartGame();
    const auto move = AClone();
    ASSERT_TRUE(move);
    AtFrame([&] { return !View().TimerRedraw; }, [&] { form->close(); });
    ClickPanel(move->first);
    ASSERT_TRUE(PumpUntil([&] { return form->Engine->State == StateAwaitTo; }));
    ClickPanel(move->second);
    ASSERT_TRUE(PumpUntil([&] { return framesAtAction >= 0 && Settled(*form->Engine); }));
    EXPECT_LE(frames - framesAtAction, 4);
    // Closing hides the window here but the form lives until TearDown, so the engine and the view
    // can still be asked.
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->Engine->State, StateIdle);
    EXPECT_TRUE(View().TimerRedraw);
}

} // namespace

TEST_F(Window3D, UndoPutsTheChipsBackInPlaceWithoutTheirFlight)
{
    StartGame();
    TGkuvek& e = *form->Engine;
    const TBoard start = e.Owner;
    const auto move = AClone();
    ASSERT_TRUE(move);
    ClickPanel(move->first);
    ASSERT_TRUE(PumpUntil([&] { return e.State == StateAwaitTo; }));
    ClickPanel(move->second);
    // The computer answers; the human is to move again.
    ASSERT_TRUE(PumpUntil([&] { return e.State == StateAwaitFrom && View().ClicksAllowed && e.History.Cursor() == 2; }));
    ASSERT_TRUE(PumpUntil([&] { return Child<QPushButton>(*form, "Undo3DButton")->isEnabled(); }));
    // The fly-in of the chips is the 3D board's answer to a new field: none is raised.
    int fieldInits = 0;
    auto fieldInit = e.OnFieldInit;
    e.OnFieldInit = [&fieldInits, fieldInit](TGkuvek* sender) {
        ++fieldInits;
        fieldInit(sender);
    };
    Child<QPushButton>(*form, "Undo3DButton")->click();
    EXPECT_EQ(e.Owner, start);
    ASSERT_TRUE(PumpUntil([&] { return e.State == StateAwaitFrom; }));
    EXPECT_EQ(fieldInits, 0) << "no fly-in plays";
    for (int c = 1; c <= e.FieldWidth; ++c)
        for (int r = 1; r <= e.FieldHeight; ++r)
            EXPECT_EQ(SceneHas(*presenter, ChipIdOf(c, r)), e.Owner(c, r) != 0) << c << "," << r;
    EXPECT_TRUE(View().ClicksAllowed) << "the human can click at once";
    ASSERT_TRUE(PumpUntil([&] { return Child<QPushButton>(*form, "Redo3DButton")->isEnabled(); }));
    Child<QPushButton>(*form, "Redo3DButton")->click();
    ASSERT_TRUE(PumpUntil([&] { return e.State == StateAwaitFrom && e.History.Cursor() == 2; }));
    for (int c = 1; c <= e.FieldWidth; ++c)
        for (int r = 1; r <= e.FieldHeight; ++r)
            EXPECT_EQ(SceneHas(*presenter, ChipIdOf(c, r)), e.Owner(c, r) != 0) << c << "," << r;
}

TEST_F(Window3D, ViewingAMoveOnTheStripShowsItsPositionAndEndShowsTheGameUnchanged)
{
    StartGame();
    TGkuvek& e = *form->Engine;
    const TBoard start = e.Owner;
    const auto move = AClone();
    ASSERT_TRUE(move);
    ClickPanel(move->first);
    ASSERT_TRUE(PumpUntil([&] { return e.State == StateAwaitTo; }));
    ClickPanel(move->second);
    ASSERT_TRUE(PumpUntil([&] { return e.State == StateAwaitFrom && View().ClicksAllowed && e.History.Cursor() == 2; }));
    const TBoard game = e.Owner;
    TGameHistory history = e.History;
    TGamePosition afterFirst = history.Position();
    ASSERT_TRUE(history.Undo(afterFirst));
    const auto shows = [&](const TBoard& owners) {
        for (int c = 1; c <= e.FieldWidth; ++c)
            for (int r = 1; r <= e.FieldHeight; ++r)
                if (SceneHas(*presenter, ChipIdOf(c, r)) != (owners(c, r) != 0))
                    return false;
        return true;
    };
    ASSERT_FALSE(shows(afterFirst.Owner)) << "the two positions differ on the board";
    auto* strip = Child<TMoveList>(*form, "MoveList3D")->findChild<QListWidget*>();
    ASSERT_TRUE(strip);
    // A click on the human's move in the strip, then the arrows step on from it.
    const QRect first = strip->visualItemRect(strip->item(1));
    QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, first.center());
    ASSERT_TRUE(PumpUntil([&] { return form->Viewing() && shows(afterFirst.Owner); }));
    QTest::keyClick(strip, Qt::Key_Home);
    ASSERT_TRUE(PumpUntil([&] { return shows(start); }));
    QTest::keyClick(strip, Qt::Key_Right);
    ASSERT_TRUE(PumpUntil([&] { return shows(afterFirst.Owner); }));
    // Looking does not change the game in play, nor does a click on the board meanwhile.
    const auto clone = AClone();
    ASSERT_TRUE(clone);
    ClickPanel(clone->first);
    EXPECT_EQ(e.State, StateAwaitFrom);
    EXPECT_EQ(e.Owner, game);
    EXPECT_EQ(e.History.Cursor(), 2u);
    QTest::keyClick(strip, Qt::Key_End);
    ASSERT_TRUE(PumpUntil([&] { return !form->Viewing() && shows(game); }));
    EXPECT_EQ(e.Owner, game);
    EXPECT_EQ(e.History.Cursor(), 2u);
    EXPECT_EQ(e.State, StateAwaitFrom);
}

TEST_F(Window3D, HintPulsesTwoCellsUntilTheNextClick)
{
    StartGame();
    ASSERT_TRUE(PumpUntil([&] { return Child<QPushButton>(*form, "Hint3DButton")->isEnabled(); }));
    EXPECT_FALSE(HintShown(*presenter));
    Child<QPushButton>(*form, "Hint3DButton")->click();
    ASSERT_TRUE(PumpUntil([&] { return HintShown(*presenter); })) << "the hint shows";
    ClickPanel({3, 3});
    EXPECT_FALSE(HintShown(*presenter)) << "gone with the next click";
}

namespace {

// The window with its board dump on (KUVEK_BOARD_DUMP), as the play-through script runs it.
class Window3DDump : public Window3D {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("KUVEK_BOARD_DUMP", file.toUtf8());
        Window3D::SetUp();
    }
    void TearDown() override
    {
        Window3D::TearDown();
        qunsetenv("KUVEK_BOARD_DUMP");
    }
    QString Dump()
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
    }
    // The dump's "cell3d" lines as panel points.
    std::map<std::pair<int, int>, QPoint> Points()
    {
        std::map<std::pair<int, int>, QPoint> points;
        static const QRegularExpression line(QStringLiteral("^cell3d (\\d+) (\\d+) (-?\\d+) (-?\\d+)$"),
                                             QRegularExpression::MultilineOption);
        for (auto it = line.globalMatch(Dump()); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            points[{m.captured(1).toInt(), m.captured(2).toInt()}] =
                panel->mapFromGlobal(QPoint(m.captured(3).toInt(), m.captured(4).toInt()));
        }
        return points;
    }

    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("dump"));
};

TEST_F(Window3DDump, TheDumpGivesTheScreenPointsOfThe3DCellsWhileThatBoardIsStill)
{
    Child<QPushButton>(*form, "Button11")->click();
    ASSERT_TRUE(PumpUntil([&] { return View().SceneBusy; })) << "the fly-in";
    EXPECT_FALSE(Dump().contains(QStringLiteral("cell3d"))) << "none while the board flies in";
    ASSERT_TRUE(PumpUntil([&] { return Points().size() == 25; })) << Dump().toStdString();
    const auto points = Points();
    // A regular grid over the panel, column 1 on the left, row 1 at the bottom, the middle cell in the middle.
    const QPoint step = points.at({2, 1}) - points.at({1, 1});
    ASSERT_GT(step.x(), 10);
    for (const auto& [cell, at] : points) {
        const auto [c, r] = cell;
        EXPECT_TRUE(panel->rect().contains(at)) << c << "," << r;
        EXPECT_LE(std::abs(at.x() - points.at({1, r}).x() - (c - 1) * step.x()), 2) << c << "," << r;
        EXPECT_LE(std::abs(points.at({c, 1}).y() - at.y() - (r - 1) * step.x()), 2) << c << "," << r;
    }
    EXPECT_LE(std::abs(points.at({3, 3}).x() - panel->width() / 2), step.x() / 2);
    EXPECT_LE(std::abs(points.at({3, 3}).y() - panel->height() / 2), step.x() / 2);
    // The flat board has no such points: they go at the next tick.
    form->Pages()->setCurrentWidget(form->Page(1));
    ASSERT_TRUE(PumpUntil([&] { return Points().empty(); }));
    EXPECT_TRUE(Dump().startsWith(QStringLiteral("state "))) << Dump().toStdString();
}

} // namespace

namespace {

// The 3D tab with a scene clock the test moves: it moves only while the test waits, and stands still while it looks.
class Window3DByHand : public Window3D {
protected:
    void SetUp() override
    {
        Window3D::SetUp();
        DriveClock(*presenter, &now);
        // A drawn material, whose look can be told apart from the next one drawn.
        Child<QCheckBox>(*form, "CheckBox11")->setChecked(true);
    }
    bool Run(const std::function<bool()>& done)
    {
        return PumpUntil([&] {
            now += 0.02 / 86400; // days
            return done();
        });
    }
    bool HumanToMove()
    {
        const TGkuvek& e = *form->Engine;
        return e.State == StateAwaitFrom && e.Current == 1 && View().ClicksAllowed && !BoardHoldsTheTurn(*presenter);
    }
    // Red's first clone, clicked; its flight to come.
    Cell Play()
    {
        const auto move = AClone();
        EXPECT_TRUE(move);
        if (!move)
            return {0, 0};
        ClickPanel(move->first);
        EXPECT_TRUE(Run([&] { return form->Engine->State == StateAwaitTo; }));
        ClickPanel(move->second);
        return move->second;
    }
    void StartByHand()
    {
        Child<QPushButton>(*form, "Button11")->click();
        ASSERT_TRUE(Run([&] { return HumanToMove(); }));
        look = BoardLookShown(*presenter);
        ASSERT_FALSE(look.Colours.empty());
    }

    static constexpr int Flight = 65;
    CountingRandom random;
    double now = 46000.5;
    BoardSeen look;
};

} // namespace

// The flat board takes a move back whole, however soon after it the undo comes. On the 3D board the chip still
// flies then; the undo lands it first and steps from there, and the board keeps the look of its game.
TEST_F(Window3DByHand, UndoDuringTheFlightOfOnesOwnChipTakesThatMoveBackAndRedoBringsItBack)
{
    TGkuvek& e = *form->Engine;
    StartByHand();
    Play();
    ASSERT_TRUE(Run([&] { return HumanToMove() && e.History.Cursor() == 2; })) << "the computer answered";
    const TBoard afterAnswer = e.Owner;
    const Cell to = Play();
    ASSERT_TRUE(Run([&] { return SceneHas(*presenter, Flight); }));
    const TBoard afterSecond = e.Owner;
    ASSERT_EQ(afterSecond(to.Col, to.Row), 1);
    ASSERT_TRUE(Child<QPushButton>(*form, "Undo3DButton")->isEnabled());
    Child<QPushButton>(*form, "Undo3DButton")->click();
    ASSERT_TRUE(Run([&] { return HumanToMove(); }));
    EXPECT_EQ(e.History.Cursor(), 2u) << "one move back, not two";
    EXPECT_EQ(e.Owner, afterAnswer);
    EXPECT_EQ(BoardLookShown(*presenter), look) << "the same board";

    ASSERT_TRUE(Child<QPushButton>(*form, "Redo3DButton")->isEnabled());
    Child<QPushButton>(*form, "Redo3DButton")->click();
    EXPECT_EQ(e.History.Cursor(), 3u) << "the move taken back is played again";
    EXPECT_EQ(e.Owner, afterSecond);
    EXPECT_EQ(BoardLookShown(*presenter), look);
    ASSERT_TRUE(Run([&] { return HumanToMove() && e.History.Cursor() == 4; })) << "and the computer answers it";
    EXPECT_EQ(BoardLookShown(*presenter), look);
}

// During the computer's flight the undo takes back its reply and the human's move, as the flat board's undo at the
// end of the computer's animation does; the redo plays both again.
TEST_F(Window3DByHand, UndoDuringTheComputersFlightTakesBackItsReplyAndTheHumansMove)
{
    TGkuvek& e = *form->Engine;
    StartByHand();
    const TBoard start = e.Owner;
    Play();
    ASSERT_TRUE(Run([&] { return e.Current == 2 && SceneHas(*presenter, Flight); })) << "the computer's chip flies";
    Child<QPushButton>(*form, "Undo3DButton")->click();
    ASSERT_TRUE(Run([&] { return HumanToMove(); }));
    EXPECT_EQ(e.History.Cursor(), 0u);
    EXPECT_EQ(e.Owner, start);
    EXPECT_EQ(BoardLookShown(*presenter), look);
    ASSERT_TRUE(Child<QPushButton>(*form, "Redo3DButton")->isEnabled());
    Child<QPushButton>(*form, "Redo3DButton")->click();
    ASSERT_TRUE(Run([&] { return HumanToMove(); }));
    EXPECT_EQ(e.History.Cursor(), 2u) << "the human's move and the reply";
    EXPECT_FALSE(e.CanRedo());
    EXPECT_EQ(BoardLookShown(*presenter), look);
}

// The lift of a selected chip holds the engine's turn while it rises, and no longer: once the clock has passed its
// wait, the next tick of the timer lets the turn go, though no frame was due to tell it.
TEST_F(Window3DByHand, TheLiftOfASelectionHoldsTheTurnOnlyWhileItRises)
{
    TGkuvek& e = *form->Engine;
    StartByHand();
    const auto move = AClone();
    ASSERT_TRUE(move);
    ClickPanel(move->first);
    ASSERT_TRUE(Run([&] { return e.State == StateAwaitTo && BoardHoldsTheTurn(*presenter); }));
    now += 1.0 / 86400;
    // The clock stands; the timer ticks.
    EXPECT_TRUE(PumpUntil([&] { return !BoardHoldsTheTurn(*presenter); }, 5000)) << ViewState(*presenter);
}
