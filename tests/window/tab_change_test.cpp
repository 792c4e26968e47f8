#include <window_fixture.h>

#include <board_dump.h>
#include <engine_texts.h>

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// Every cell of the field as the board shows it is the engine's.
::testing::AssertionResult BoardShowsTheEngines(const TForm1& form)
{
    const TGkuvek& e = *form.Engine;
    for (int c = 1; c <= e.FieldWidth; ++c)
        for (int r = 1; r <= e.FieldHeight; ++r)
            if (ShownOwner(form, c, r) != e.Owner(c, r))
                return ::testing::AssertionFailure() << "cell " << c << "," << r << " shows " << ShownOwner(form, c, r)
                                                     << ", the engine has " << int(e.Owner(c, r));
    return ::testing::AssertionSuccess();
}

class TabChange : public WindowTest {
protected:
    std::unique_ptr<TForm1> KeepingForm() { return MakeForm(KeepingGamesIn(kept_.path())); }
    QString BoardFile() const { return kept_.filePath(QStringLiteral("board-game.kept")); }
    void Visit(TForm1& form, QWidget* page, QWidget* back)
    {
        form.Pages()->setCurrentWidget(page);
        ASSERT_TRUE(PumpUntil([&] { return Settled(*form.Engine); }));
        form.Pages()->setCurrentWidget(back);
        ASSERT_TRUE(PumpUntil([&] { return Settled(*form.Engine) && form.Engine->State != StateIdle; }));
    }
    QTemporaryDir kept_;
};

TEST_F(TabChange, AGameLeftDuringTheComputersSearchIsShownAsItWasAndTheComputerSearchesAgain)
{
    auto form = KeepingForm();
    // Blue thinks at level 5 on the big field: long enough to leave the tab in the middle of its search.
    Apply(*form, {.Width = 11, .Height = 9, .Types = {-1, TypeHuman, TypeComputer, TypeNone, TypeNone}, .Level = 5});
    NewGame(*form);
    TGkuvek& e = *form->Engine;
    ClickCell(*form, 1, 1);
    const auto switched = OnceWhileSearching(
        *form, [&] { return e.ProgressPos >= 1; }, [&] { form->Pages()->setCurrentWidget(form->Page(2)); });
    ClickCell(*form, 2, 2);
    ASSERT_TRUE(PumpUntil([&] { return *switched && Settled(e); }));
    EXPECT_EQ(e.State, StateIdle);
    ASSERT_TRUE(form->PausedGame());
    EXPECT_TRUE(QFile::exists(BoardFile())) << "a paused game is still kept";
    const TCounts before = e.Counts;

    form->Pages()->setCurrentWidget(form->Page(1));
    // The computer searches again, moves, and Red is to move on the field of the same game.
    ASSERT_TRUE(PumpUntil([&] { return Settled(e) && e.State == StateAwaitFrom; }));
    EXPECT_EQ(e.Current, 1);
    EXPECT_EQ(e.Counts[1] + e.Counts[2], before[1] + before[2] + 1);
    EXPECT_EQ(e.Owner(2, 2), 1);
    EXPECT_TRUE(BoardShowsTheEngines(*form));
    EXPECT_FALSE(Child<QGroupBox>(*form, "scrbox")->isHidden());
    EXPECT_FALSE(Child<TShape>(*form, "Shape1")->isHidden());
    EXPECT_NE(Child<QLineEdit>(*form, "edit3")->text(), QStringLiteral("I'm thinking"));
    EXPECT_FALSE(form->PausedGame());
}

TEST_F(TabChange, TheSameGameGoesOnOnTheFlatAndThe3DBoard)
{
    auto form = MakeForm();
    Apply(*form, {.Types = {-1, TypeHuman, TypeHuman, TypeNone, TypeNone}});
    NewGame(*form);
    TGkuvek& e = *form->Engine;
    ClickCell(*form, 1, 1);
    ClickCell(*form, 2, 2);
    ASSERT_EQ(e.Current, 2);
    const TBoard owners = e.Owner;

    Visit(*form, form->Page(4), form->Page(1));
    // Back on the flat board from "3D Kuvek" (where no move was made): the same position, Blue to move, the last
    // move framed again, and the game goes on by clicks.
    EXPECT_EQ(e.Owner, owners);
    EXPECT_EQ(e.Current, 2);
    EXPECT_EQ(e.State, StateAwaitFrom);
    EXPECT_TRUE(BoardShowsTheEngines(*form));
    EXPECT_TRUE(form->Board2D->LastMove().has_value());
    EXPECT_NE(Child<QLineEdit>(*form, "edit3")->text(), QStringLiteral("STARTING")) << "the engine's own faults stay out of the status";
    const std::optional<Move> move = FirstMove(e);
    ASSERT_TRUE(move);
    ClickCell(*form, move->Col, move->Row);
    ClickCell(*form, move->ToCol, move->ToRow);
    EXPECT_EQ(e.Current, 1);
    EXPECT_TRUE(BoardShowsTheEngines(*form));
    EXPECT_TRUE(Child<QPushButton>(*form, "UndoButton")->isEnabled());
}

TEST_F(TabChange, AGameEndedBeforeTheTabChangeIsShownAgainAsItEnded)
{
    auto form = MakeForm();
    Apply(*form, {.Width = 4, .Height = 4, .Types = {-1, TypeComputer, TypeComputer, TypeNone, TypeNone}, .Level = 1});
    NewGame(*form);
    ASSERT_TRUE(PumpUntil([&] { return Settled(*form->Engine) && form->Engine->EndedWith >= 0; }));
    const QString status = Child<QLineEdit>(*form, "edit3")->text();
    form->Pages()->setCurrentWidget(form->Page(2));
    form->Pages()->setCurrentWidget(form->Page(1));
    EXPECT_EQ(form->Engine->State, StateIdle);
    EXPECT_TRUE(BoardShowsTheEngines(*form));
    EXPECT_EQ(Child<QLineEdit>(*form, "edit3")->text(), status);
    EXPECT_FALSE(Child<QGroupBox>(*form, "scrbox")->isHidden());
    // Once another field is applied the old end is not drawn on it.
    Apply(*form, {.Width = 6, .Height = 4, .Types = {-1, TypeComputer, TypeComputer, TypeNone, TypeNone}, .Level = 1});
    EXPECT_TRUE(Child<QGroupBox>(*form, "scrbox")->isHidden());
    EXPECT_EQ(ShownOwner(*form, 1, 1), -1) << "no board drawn";
}

// "Stop game" and, with the setting on, a tab change: the game has ended, the status says so, nothing of it is
// kept for the next start, and coming back shows an empty board.
TEST_F(TabChange, AStoppedGameSaysSoAndIsNotResumedAtTheNextStart)
{
    enum class How { StopButton, StopButton3D, TabChange };
    for (const How how : {How::StopButton, How::StopButton3D, How::TabChange}) {
        SCOPED_TRACE(static_cast<int>(how));
        {
            auto form = KeepingForm();
            Apply(*form, {.Width = 11, .Height = 9, .Types = {-1, TypeComputer, TypeComputer, TypeNone, TypeNone},
                          .Level = 5});
            if (how == How::TabChange) {
                form->Pages()->setCurrentWidget(form->Page(2));
                Child<QCheckBox>(*form, "TabChangeStopsBox")->setChecked(true);
                form->Pages()->setCurrentWidget(form->Page(1));
            }
            QWidget* board = how == How::StopButton3D ? form->Page(4) : form->Page(1);
            form->Pages()->setCurrentWidget(board);
            TGkuvek& e = *form->Engine;
            const auto stopped = OnceWhileSearching(*form, [&] { return e.History.Cursor() >= 1; }, [&] {
                if (how == How::TabChange)
                    form->Pages()->setCurrentWidget(form->Page(2));
                else
                    (how == How::StopButton ? Child<QPushButton>(*form, "Button7") : Child<QPushButton>(*form, "Button10"))->click();
            });
            (how == How::StopButton3D ? Child<QPushButton>(*form, "Button11") : Child<QPushButton>(*form, "Button1"))->click();
            ASSERT_TRUE(PumpUntil([&] { return *stopped && Settled(e); }));
            EXPECT_EQ(e.State, StateIdle);
            EXPECT_FALSE(form->PausedGame());
            EXPECT_FALSE(QFile::exists(BoardFile()));
            form->Pages()->setCurrentWidget(form->Page(1));
            EXPECT_EQ(Child<QLineEdit>(*form, "edit3")->text().toStdString(), std::string(GameStoppedStatus));
            TickCounter ticks(*form);
            ASSERT_TRUE(ticks.Wait(5));
            EXPECT_EQ(e.State, StateIdle);
            EXPECT_TRUE(Child<QGroupBox>(*form, "scrbox")->isHidden());
        }
        auto again = KeepingForm();
        TickCounter ticks(*again);
        ASSERT_TRUE(ticks.Wait(5));
        EXPECT_EQ(again->Engine->State, StateIdle);
        EXPECT_FALSE(again->Engine->CanUndo());
    }
}

TEST_F(TabChange, ApplyingAnotherFieldOrOtherPlayersEndsAPausedGameAndTheSameSettingsKeepIt)
{
    for (const bool other : {false, true}) {
        SCOPED_TRACE(other);
        auto form = MakeForm();
        Apply(*form, {.Types = {-1, TypeHuman, TypeHuman, TypeNone, TypeNone}});
        NewGame(*form);
        ClickCell(*form, 1, 1);
        ClickCell(*form, 2, 2);
        Apply(*form, {.Width = other ? 6 : 5, .Types = {-1, TypeHuman, TypeHuman, TypeNone, TypeNone}});
        TickCounter ticks(*form);
        ASSERT_TRUE(ticks.Wait(3));
        EXPECT_FALSE(form->PausedGame());
        if (other) {
            EXPECT_EQ(form->Engine->State, StateIdle);
            EXPECT_EQ(Child<QLineEdit>(*form, "edit3")->text().toStdString(), std::string(GameStoppedStatus));
            continue;
        }
        EXPECT_EQ(form->Engine->State, StateAwaitFrom);
        EXPECT_EQ(form->Engine->Current, 2);
        EXPECT_EQ(form->Engine->Owner(2, 2), 1);
        EXPECT_TRUE(BoardShowsTheEngines(*form));
    }
}

TEST_F(TabChange, TheSettingIsOffByDefaultAndStored)
{
    {
        auto form = MakeForm();
        EXPECT_FALSE(form->TabChangeStops);
        form->Pages()->setCurrentWidget(form->Page(2));
        EXPECT_FALSE(Child<QCheckBox>(*form, "TabChangeStopsBox")->isChecked());
        Child<QCheckBox>(*form, "TabChangeStopsBox")->setChecked(true);
        Child<QPushButton>(*form, "Button14")->click();
    }
    EXPECT_TRUE(ReadStore().contains("tabchangestops=1")) << ReadStore().toStdString();
    auto again = MakeForm();
    EXPECT_TRUE(again->TabChangeStops);
}

// What the play-through script reads back: the history's position, which an undo tells of before it is on the
// field, the player to move and the end.
TEST_F(TabChange, TheBoardDumpHoldsThePositionOfTheHistory)
{
    auto form = MakeForm();
    Apply(*form, {.Width = 3, .Height = 2, .Types = {-1, TypeHuman, TypeHuman, TypeNone, TypeNone}});
    NewGame(*form);
    EXPECT_EQ(BoardDumpText(*form->Engine), "state 1\ncurrent 1\nended -1\nsize 3 2\n102\n201\n");
    ClickCell(*form, 1, 1);
    ClickCell(*form, 2, 1);
    // Red's clone turns both blue chips: the game is over, Red has won.
    EXPECT_EQ(BoardDumpText(*form->Engine), "state 0\ncurrent 1\nended 1\nsize 3 2\n111\n101\n");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("dump"));
    WriteBoardDump(file, *form->Engine);
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll().toStdString(), BoardDumpText(*form->Engine));
}

// While the 3D board is shown and still, a line a cell tells where it shows on the screen; the file is written only
// when what it would hold changed (the window writes it at every tick of its timer).
TEST_F(TabChange, TheBoardDumpAddsThe3DCellsAndIsWrittenOnlyWhenItChanged)
{
    auto form = MakeForm();
    Apply(*form, {.Width = 3, .Height = 2, .Types = {-1, TypeHuman, TypeHuman, TypeNone, TypeNone}});
    NewGame(*form);
    const std::vector<TScreenCell> cells{{1, 1, 100, 400}, {3, 2, 260, -5}};
    EXPECT_EQ(BoardDumpText(*form->Engine, cells),
              "state 1\ncurrent 1\nended -1\nsize 3 2\n102\n201\ncell3d 1 1 100 400\ncell3d 3 2 260 -5\n");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("dump"));
    WriteBoardDump(file, *form->Engine, cells);
    // ReplaceFile puts a new file in the old one's place: a write shows as a new inode.
    struct stat before {};
    ASSERT_EQ(stat(file.toLocal8Bit().constData(), &before), 0);
    WriteBoardDump(file, *form->Engine, cells);
    struct stat same {};
    ASSERT_EQ(stat(file.toLocal8Bit().constData(), &same), 0);
    EXPECT_EQ(same.st_ino, before.st_ino) << "the same text is not written again";
    WriteBoardDump(file, *form->Engine);
    struct stat after {};
    ASSERT_EQ(stat(file.toLocal8Bit().constData(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "a changed text replaces the file";
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll().toStdString(), BoardDumpText(*form->Engine));
}

} // namespace
