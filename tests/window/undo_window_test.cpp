// Undo, redo and the kept game through the real window on the display: the keys as a player presses them.
#include <window_fixture.h>

#include <QApplication>
#include <QTest>

namespace {

class UndoWindow : public WindowTest {
protected:
    std::unique_ptr<TForm1> KeepingForm()
    {
        auto form = MakeForm(KeepingGamesIn(kept_.path()));
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }
    static void Keys(TForm1& form, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, key, modifiers);
        QTest::qWait(20);
    }
    // Two humans on the default 5 x 5 field, the game started.
    void StartTwoHumans(TForm1& form)
    {
        GameSetup two;
        two.Types = {-1, TypeHuman, TypeHuman, TypeNone, TypeNone};
        Apply(form, two);
        NewGame(form);
    }
    static QImage Board(const TForm1& form) { return Child<TImage>(form, "Image1")->Canvas().copy(0, 0, 5 * form.CellSize, 5 * form.CellSize); }
    QTemporaryDir kept_;
};

TEST_F(UndoWindow, TwoMovesTakenBackAndPlayedAgainAndTheGameSurvivesARestart)
{
    auto form = KeepingForm();
    StartTwoHumans(*form);
    ASSERT_EQ(form->Engine->State, StateAwaitFrom);
    const QImage start = Board(*form);
    EXPECT_FALSE(Child<QPushButton>(*form, "UndoButton")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(*form, "RedoButton")->isEnabled());

    ClickCell(*form, 1, 1);
    ClickCell(*form, 2, 2);
    ASSERT_EQ(form->Engine->Owner(2, 2), 1);
    // The turn passes in a step of its own.
    ASSERT_TRUE(PumpUntil([&] { return form->Engine->State == StateAwaitFrom && form->Engine->Current == 2; }));
    const QImage afterFirst = Board(*form);
    ClickCell(*form, 5, 1);
    ClickCell(*form, 3, 1);
    ASSERT_EQ(form->Engine->Owner(3, 1), 2);
    ASSERT_TRUE(PumpUntil([&] { return form->Engine->State == StateAwaitFrom && form->Engine->Current == 1; }));
    const QImage afterBoth = Board(*form);
    ASSERT_TRUE(PumpUntil([&] { return Child<QPushButton>(*form, "UndoButton")->isEnabled(); }));

    Keys(*form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Board(*form), afterFirst);
    Keys(*form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Board(*form), start) << "the start again";
    ASSERT_TRUE(PumpUntil([&] { return !Child<QPushButton>(*form, "UndoButton")->isEnabled() && Child<QPushButton>(*form, "RedoButton")->isEnabled(); }));

    Keys(*form, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Board(*form), afterFirst);
    Keys(*form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Board(*form), afterBoth) << "both moves again";
    EXPECT_EQ(form->Engine->Current, 1);

    Keys(*form, Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(PumpUntil([&] { return !form->isVisible(); }));
    form.reset();

    auto again = KeepingForm();
    ASSERT_TRUE(PumpUntil([&] { return again->Engine->State == StateAwaitFrom; }));
    EXPECT_EQ(Board(*again), afterBoth) << "as it was left";
    EXPECT_EQ(again->Engine->Current, 1);
    // A human to move can click at once, and the history came back with the game.
    ClickCell(*again, 1, 1);
    ClickCell(*again, 1, 2);
    EXPECT_EQ(again->Engine->Owner(1, 2), 1);
    ASSERT_TRUE(PumpUntil([&] { return again->Engine->State == StateAwaitFrom && again->Engine->Current == 2; }));
    Keys(*again, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Board(*again), afterBoth);
}

TEST_F(UndoWindow, HintFramesAMoveOfThePlayerToMoveUntilTheNextClick)
{
    auto form = KeepingForm();
    StartTwoHumans(*form);
    const QImage before = Board(*form);
    ASSERT_TRUE(PumpUntil([&] { return Child<QPushButton>(*form, "HintButton")->isEnabled(); })) << "a human to move";
    Keys(*form, Qt::Key_H, Qt::NoModifier);
    ASSERT_TRUE(PumpUntil([&] { return Board(*form) != before; })) << "the hint shows";
    int framed = 0;
    const QImage shown = Board(*form);
    for (int c = 1; c <= 5; ++c)
        for (int r = 1; r <= 5; ++r)
            framed += Pixel(shown, (c - 1) * form->CellSize + form->CellSize / 2, (r - 1) * form->CellSize + 1) == Rgb(form->Look.Colors[1]);
    EXPECT_EQ(framed, 2) << "its two cells, in Red's colour";
    ClickCell(*form, 3, 3);
    EXPECT_EQ(Board(*form), before) << "gone with the next click";
}

// The search tells the window when it has its move: the hint shows and the button comes back with the timer at rest.
TEST_F(UndoWindow, TheFoundHintShowsWithoutTheTimer)
{
    auto form = KeepingForm();
    StartTwoHumans(*form);
    const QImage before = Board(*form);
    auto* hint = Child<QPushButton>(*form, "HintButton");
    ASSERT_TRUE(PumpUntil([&] { return hint->isEnabled(); })) << "a human to move";
    form->Timer()->stop();
    hint->click();
    EXPECT_FALSE(hint->isEnabled()) << "greyed while it searches";
    ASSERT_TRUE(PumpUntil([&] { return Board(*form) != before; })) << "the hint shows";
    EXPECT_TRUE(hint->isEnabled());
    form->Timer()->start();
}

// A move made while the hint still searches leaves that search behind: it is stopped, nothing is framed, and the
// next player can ask for a hint of their own at once.
TEST_F(UndoWindow, AMoveMadeWhileTheHintSearchesDropsThatSearch)
{
    auto form = KeepingForm();
    StartTwoHumans(*form);
    ASSERT_TRUE(PumpUntil([&] { return Child<QPushButton>(*form, "HintButton")->isEnabled(); })) << "a human to move";
    Child<QPushButton>(*form, "HintButton")->click();
    ASSERT_TRUE(form->HintSearching());
    ClickCell(*form, 1, 1);
    ClickCell(*form, 2, 2);
    ASSERT_TRUE(PumpUntil([&] { return form->Engine->State == StateAwaitFrom && form->Engine->Current == 2; }));
    ASSERT_TRUE(PumpUntil([&] { return !form->HintSearching() && Child<QPushButton>(*form, "HintButton")->isEnabled(); }));
    const QImage blueToMove = Board(*form);
    QTest::qWait(50);
    EXPECT_EQ(Board(*form), blueToMove) << "no hint of Red's framed on Blue's turn";
}

// Pressed while the engine raises the computer's turn, the undo waits for the engine to return, then stops the
// search and takes the human's move back.
TEST_F(UndoWindow, UndoAtTheComputersTurnTakesTheHumansMoveBack)
{
    auto form = KeepingForm();
    GameSetup setup; // Red human, Blue a computer that thinks a while
    setup.Width = 11;
    setup.Height = 9;
    setup.Level = 5;
    Apply(*form, setup);
    NewGame(*form);
    TGkuvek& e = *form->Engine;
    const TBoard start = e.Owner;
    bool pressed = false;
    auto turn = e.OnTurn;
    e.OnTurn = [&, turn](TGkuvek* sender) {
        turn(sender);
        if (e.Current == 2 && !pressed) {
            pressed = true;
            Child<QPushButton>(*form, "UndoButton")->click();
        }
    };
    ClickCell(*form, 1, 1);
    ClickCell(*form, 2, 2);
    ASSERT_TRUE(PumpUntil([&] { return pressed && e.History.Cursor() == 0 && e.State == StateAwaitFrom; }));
    EXPECT_EQ(e.Owner, start) << "the human's move taken back, the computer's never kept";
    EXPECT_EQ(e.Current, 1);
    EXPECT_TRUE(e.CanRedo()) << "the human's move can be played again";
}

} // namespace
