#include <window_fixture.h>

#include "lines_boards.h"
#include "lines_probe.h"
#include "presenter_probe.h"

#include <lines_greedy.h>
#include <scene_ids.h>
#include <tgblocks.h>
#include <tglpanel.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {

// The "3D Lines" tab of a real window with its presenter, the letters among its data files.
class LinesWindow : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        StartScene();
        Start();
    }
    // A window started anew on the same store.
    void Start(TFormOptions options = {})
    {
        form.reset();
        options.DataDirs = QStringList{DataDir(), QStringLiteral(KUVEK_DATA_DIR)};
        form = MakeForm(options);
        auto attached = MakePresenter(*form);
        presenter = attached.get();
        form->Attach3D(std::move(attached));
        panel = Child<TGLPanel>(*form, "GLPanel1");
        // These tests click the cells of the rectangle grid, which "Grid pointer" keeps.
        Child<QCheckBox>(*form, "GridPointerCheck")->setChecked(true);
    }
    void TearDown() override
    {
        form.reset();
        WindowTest::TearDown();
    }

    void EnterLines()
    {
        form->Pages()->setCurrentWidget(form->Page(5));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel->GLWindow()));
    }
    void NewGame()
    {
        Child<QPushButton>(*form, "Button18")->click();
        ASSERT_TRUE(PumpUntil([&] { return form->LinesGame().Game()->GameState == LinesNoSelection; }));
        ASSERT_EQ(BallObjects(*presenter), form->LinesGame().Game()->BallCount);
    }
    void ClickCell(LinesCell c)
    {
        const int x = (2 * c.x - 1) * panel->width() / 18;
        const int y = panel->height() - (2 * c.y - 1) * panel->height() / 18;
        QTest::mousePress(panel->GLWindow(), Qt::LeftButton, {}, QPoint(x, y));
        QTest::mouseRelease(panel->GLWindow(), Qt::LeftButton, {}, QPoint(x, y));
    }
    // One move of the greedy player, clicked on the panel, shown to its end.
    void PlayOneMove()
    {
        tgLines& game = *form->LinesGame().Game();
        TLinesGreedyPlayer player(dynamic_cast<tgBlocks*>(&game) != nullptr, 1);
        const std::optional<LinesMove> move = player.Choose(game);
        ASSERT_TRUE(move);
        ClickCell(move->from);
        ASSERT_TRUE(PumpUntil([&] { return game.GameState == LinesBallSelected; }));
        ClickCell(move->to);
        ASSERT_TRUE(PumpUntil([&] { return game.GameState != LinesBallSelected && !LinesBusy(*presenter); }));
        EXPECT_TRUE(BallShown(*presenter, move->to.x, move->to.y) || game.Cells(move->to.x, move->to.y) == 0);
        EXPECT_FALSE(BallShown(*presenter, move->from.x, move->from.y) && game.Cells(move->from.x, move->from.y) == 0);
        if (game.GameState != LinesGameOver) {
            EXPECT_EQ(BallObjects(*presenter), game.BallCount) << "the scene shows the model's balls";
        }
    }

    std::unique_ptr<TForm1> form;
    T3DPresenter* presenter = nullptr;
    TGLPanel* panel = nullptr;
};

} // namespace

TEST_F(LinesWindow, MovesClickedOnThePanelThenASwapToBlocks)
{
    // The table read at the start, shown from the board's one copy.
    EXPECT_TRUE(Child<QPlainTextEdit>(*form, "Memo1")->toPlainText().startsWith(QStringLiteral("Nobody  :  0\n")));
    EXPECT_EQ(Child<QPlainTextEdit>(*form, "Memo1")->document()->blockCount(), 15);
    EnterLines();
    EXPECT_EQ(form->LinesGame().Game()->GameState, LinesGameOver) << "play waits for New game";
    NewGame();
    for (int i = 0; i < 3 && form->LinesGame().Game()->GameState != LinesGameOver; ++i)
        PlayOneMove();
    EXPECT_GE(form->LinesGame().Game()->BallCount, 3);

    Child<TRadioGroup>(*form, "RadioGroup5")->Item(1)->click();
    ASSERT_TRUE(PumpUntil([&] { return dynamic_cast<tgBlocks*>(form->LinesGame().Game()) != nullptr; }));
    EXPECT_EQ(form->LinesGame().Game()->GameState, LinesNoSelection) << "a swap starts a new game";
    EXPECT_EQ(form->LinesGame().Game()->BallCount, 3);
    EXPECT_TRUE(Child<QPlainTextEdit>(*form, "Memo1")->toPlainText().startsWith(QStringLiteral("Nobody  :  0")));
    PlayOneMove();
}

TEST_F(LinesWindow, LogoDuringARunning3DGame)
{
    GameSetup setup;
    Apply(*form, setup);
    form->Pages()->setCurrentWidget(form->Page(4));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel->GLWindow()));
    Child<QPushButton>(*form, "Button11")->click();
    ASSERT_TRUE(PumpUntil([&] { return form->Engine->State == StateAwaitFrom && FlagsOf(*presenter).ClicksAllowed; }));
    Child<QPushButton>(*form, "Button13")->click();
    ASSERT_TRUE(PumpUntil([&] { return LogoShown(*presenter); }));
    EXPECT_EQ(form->Engine->State, StateIdle) << "the game stopped first";
    EXPECT_FALSE(SceneHas(*presenter, ArrowId)) << "no pointer over the logo";
    Child<QPushButton>(*form, "Button11")->click();
    ASSERT_TRUE(PumpUntil([&] { return form->Engine->State == StateAwaitFrom; }));
    EXPECT_FALSE(LogoShown(*presenter)) << "a new game ends the logo";
}

TEST_F(LinesWindow, AnyTabChangeEndsTheLogo)
{
    // From "3D Kuvek" to "3D Lines", and to "Kuvek" and back.
    const std::vector<std::vector<QWidget*>> changes{{form->Page(5)}, {form->Page(1), form->Page(4)},
                                                     {form->Page(2), form->Page(4)}};
    for (const std::vector<QWidget*>& tabs : changes) {
        form->Pages()->setCurrentWidget(form->Page(4));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel->GLWindow()));
        Child<QPushButton>(*form, "Button13")->click();
        ASSERT_TRUE(PumpUntil([&] { return LogoShown(*presenter); }));
        for (QWidget* tab : tabs)
            form->Pages()->setCurrentWidget(tab);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel->GLWindow()));
        // The scene is rebuilt at the next frames of the tab now shown.
        TickCounter ticks(*form);
        ASSERT_TRUE(ticks.Wait(5));
        EXPECT_FALSE(LogoShown(*presenter)) << form->Pages()->currentIndex();
        EXPECT_FALSE(LogoModeOf(*presenter));
        form->Pages()->setCurrentWidget(form->Page(1));
    }
}

TEST_F(LinesWindow, LastMoveClickedOnThePanelEntersANameThatSurvivesARestart)
{
    EnterLines();
    NewGame();
    LastMoveBoard(*form->LinesGame().Game());
    RebuildScene(*presenter);
    Boxes.Names = {QStringLiteral("Vera")};
    ClickCell({9, 7});
    ASSERT_TRUE(PumpUntil([&] { return form->LinesGame().Game()->GameState == LinesBallSelected; }));
    ClickCell({9, 8});
    ASSERT_TRUE(PumpUntil([&] { return form->LinesGame().Game()->GameState == LinesGameOver && !LinesBusy(*presenter); }));
    EXPECT_EQ(TakeBoxes(), QStringList{QStringLiteral("Your result is in highscores | Your name: | Nobody")});
    EXPECT_TRUE(Child<QPlainTextEdit>(*form, "Memo1")->toPlainText().startsWith(QStringLiteral("Vera  :  50\nNobody  :  0\n")));

    Start();
    EXPECT_TRUE(Child<QPlainTextEdit>(*form, "Memo1")->toPlainText().startsWith(QStringLiteral("Vera  :  50\n")));
    Child<TRadioGroup>(*form, "RadioGroup5")->Item(1)->click();
    ASSERT_TRUE(PumpUntil([&] { return dynamic_cast<tgBlocks*>(form->LinesGame().Game()) != nullptr; }));
    EXPECT_TRUE(Child<QPlainTextEdit>(*form, "Memo1")->toPlainText().startsWith(QStringLiteral("Nobody  :  0\n"))) << "Blocks keeps its own";
}

// The presenter tells the window of every change through the game's slot, and the window keeps the game: one
// swapped to Blocks and moved in on the panel comes back after a restart, and the first entry goes on with it.
TEST_F(LinesWindow, AGamePlayedOnThePanelGoesOnAfterARestart)
{
    QTemporaryDir kept;
    Start(KeepingGamesIn(kept.path()));
    EnterLines();
    Child<TRadioGroup>(*form, "RadioGroup5")->Item(1)->click();
    ASSERT_TRUE(PumpUntil([&] {
        const tgLines* game = form->LinesGame().Game();
        return dynamic_cast<const tgBlocks*>(game) && game->GameState == LinesNoSelection;
    }));
    PlayOneMove();
    ASSERT_NE(form->LinesGame().Game()->GameState, LinesGameOver);
    const TLinesPosition left = form->LinesGame().Game()->Position();
    EXPECT_TRUE(QFile::exists(QDir(kept.path()).filePath(QStringLiteral("lines-game.kept"))));

    Start(KeepingGamesIn(kept.path()));
    EXPECT_TRUE(form->LinesGame().Resumed());
    ASSERT_NE(dynamic_cast<tgBlocks*>(form->LinesGame().Game()), nullptr);
    EXPECT_EQ(form->LinesGame().Game()->Position(), left);
    EnterLines();
    EXPECT_EQ(form->LinesGame().Game()->GameState, LinesNoSelection) << "no wait for New game";
    PlayOneMove();
}

// The tab bar shows "3D Lines" before the window has entered it (the change pumps messages
// first): a timer tick then must not let the demo play on the board game's scene, which is
// still on the panel and has no balls where the model has them.
TEST_F(LinesWindow, TheDemoPlaysOnlyOnTheLinesScene)
{
    EnterLines();
    NewGame();
    form->Pages()->setCurrentWidget(form->Page(4));
    {
        const QSignalBlocker unentered(form->Pages());
        form->Pages()->setCurrentWidget(form->Page(5));
    }
    const tgLines& game = *form->LinesGame().Game();
    const int balls = game.BallCount;
    Child<QCheckBox>(*form, "CheckBox6")->setChecked(true);
    EXPECT_NO_THROW(presenter->TimerTick());
    Child<QCheckBox>(*form, "CheckBox6")->setChecked(false);
    EXPECT_EQ(game.GameState, LinesNoSelection);
    EXPECT_EQ(game.BallCount, balls);
    EXPECT_FALSE(LinesBusy(*presenter));
}
