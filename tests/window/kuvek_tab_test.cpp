/*
 * Plays games on the flat board through the window's own controls and checks what the window then
 * shows: scores, status line, gauge, disc, buttons and single pixels. A test applies a setup,
 * presses a control and pumps the event loop until the engine reaches the wanted state, since
 * requested games start from that loop. Tests that count games wrap OnBreak before the first
 * start. Some stop the window's timer first, to prove that the engine's own notice is enough to
 * start a game or refresh the buttons.
 */
#include <window_fixture.h>

#include <assertion_failed.h>

#include <QFile>

#include <optional>

namespace {

// Counts the games started: the engine reports "STARTING" through OnBreak, which no tab switch rebinds.
std::shared_ptr<int> CountStarts(TForm1& form)
{
    // Shared with the handler left in the engine, so the count outlives this call. Games started
    // before the call are not counted.
    auto starts = std::make_shared<int>(0);
    auto original = form.Engine->OnBreak;
    form.Engine->OnBreak = [starts, original](TGkuvek* sender) {
        if (sender->Status == "STARTING")
            ++*starts;
        // The window's own handler still runs for each status, so a "BREAK" keeps raising its
        // assertion while starts are counted.
        original(sender);
    };
    return starts;
}

// Scans until the first pixel of another colour; an image without pixels counts as blank.
bool AllButtonFace(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Pixel(image, x, y) != Rgb(ButtonFace))
                return false;
    return true;
}

} // namespace

TEST_F(WindowTest, TwoHumansPlayAWholeGameByClicks)
{
    auto form = MakeForm();
    Apply(*form, {.Width = 4, .Height = 4, .Types = {-1, TypeHuman, TypeHuman, TypeNone, TypeNone}});
    NewGame(*form);
    TGkuvek& e = *form->Engine;
    ASSERT_EQ(e.State, StateAwaitFrom);

    for (int moves = 0; e.State != StateIdle; ++moves) {
        // Stops a game that never ends; 200 moves are far more than a field of 16 cells should
        // need.
        ASSERT_LT(moves, 200);
        const std::optional<Move> move = FirstMove(e);
        ASSERT_TRUE(move);
        ClickCell(*form, move->Col, move->Row);
        ASSERT_EQ(e.State, StateAwaitTo);
        ClickCell(*form, move->ToCol, move->ToRow);
    }

    const int red = e.Counts[1], blue = e.Counts[2];
    EXPECT_EQ(Child<QLineEdit>(*form, "edit1")->text(), QString::number(red));
    EXPECT_EQ(Child<QLineEdit>(*form, "edit2")->text(), QString::number(blue));
    // With 9 to 7 the winner is 1, with 7 to 9 it is 2, and 8 to 8 gives 0, a draw.
    const int winner = red > blue ? 1 : blue > red ? 2 : 0;
    QString status;
    // Tested before the ordinary win, because a player left without chips also makes the counts
    // unequal: 10 to 0 must read "killed everybody", not "has won".
    if (red == 0 || blue == 0)
        status = form->Look.Names[winner] + QStringLiteral(" killed everybody !");
    else if (winner == 0)
        status = QStringLiteral("No winner.");
    else
        status = form->Look.Names[winner] + QStringLiteral(" has won !!!");
    EXPECT_EQ(Child<QLineEdit>(*form, "edit3")->text(), StatusAfterMove(*form, status));
    // The window is new, so the winner's tally is exactly 1 and the other's 0; a draw leaves both
    // at 0.
    EXPECT_EQ(Child<QLineEdit>(*form, "Edit6")->text(), QString::number(winner == 1 ? 1 : 0));
    EXPECT_EQ(Child<QLineEdit>(*form, "Edit7")->text(), QString::number(winner == 2 ? 1 : 0));
    EXPECT_FALSE(Child<TShape>(*form, "Shape1")->isHidden());
    // No player has slot 0, so a draw takes its own colour and not one from the table.
    EXPECT_EQ(Child<TShape>(*form, "Shape1")->BrushColor(), winner ? form->Look.Colors[winner] : DrawIndicatorColor);
}

TEST_F(WindowTest, HumanAgainstComputerShowsThePieWhileItThinks)
{
    auto form = MakeForm();
    NewGame(*form);
    TGkuvek& e = *form->Engine;
    ASSERT_EQ(e.State, StateAwaitFrom);

    struct Seen {
        bool GaugeShown, ShapeHidden;
        std::uint32_t Fore;
        int Max, Progress, Total, Pos;
    };
    std::vector<Seen> seen;
    auto original = e.OnProgress;
    e.OnProgress = [&, original](TGkuvek* sender) {
        // The window's handler goes first, so the gauge already shows this step when its values
        // are read beside the engine's.
        original(sender);
        seen.push_back({!Child<TGauge>(*form, "Gauge1")->isHidden(), Child<TShape>(*form, "Shape1")->isHidden(), Child<TGauge>(*form, "Gauge1")->ForeColor(),
                        Child<TGauge>(*form, "Gauge1")->MaxValue(), Child<TGauge>(*form, "Gauge1")->Progress(), e.ProgressTotal, e.ProgressPos});
    };
    const int blueBefore = e.Counts[2];
    const std::optional<Move> move = FirstMove(e);
    ASSERT_TRUE(move);
    ClickCell(*form, move->Col, move->Row);
    // Nothing is pumped between this click and the checks, so the computer's answer has to be
    // complete when it returns.
    ClickCell(*form, move->ToCol, move->ToRow);

    // At least a first report at 0 and a last one at the maximum are needed for the checks of both
    // ends below.
    ASSERT_GE(seen.size(), 2u);
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.GaugeShown);
        EXPECT_TRUE(s.ShapeHidden);
        EXPECT_EQ(s.Fore, form->Look.Colors[2]);
        EXPECT_EQ(s.Max, s.Total);
        EXPECT_EQ(s.Progress, s.Pos);
    }
    EXPECT_EQ(seen.front().Progress, 0);
    EXPECT_EQ(seen.back().Progress, seen.back().Max);
    // Blue has moved and Red is to move again, shown by the disc.
    EXPECT_EQ(e.State, StateAwaitFrom);
    EXPECT_EQ(e.Current, 1);
    EXPECT_NE(e.Counts[2], blueBefore);
    EXPECT_FALSE(Child<TShape>(*form, "Shape1")->isHidden());
    EXPECT_EQ(Child<TShape>(*form, "Shape1")->BrushColor(), form->Look.Colors[1]);
    EXPECT_EQ(Child<QLineEdit>(*form, "edit2")->text(), QString::number(e.Counts[2]));
}

TEST_F(WindowTest, NewGameTwiceBeforeATickLeavesOneRequest)
{
    auto form = MakeForm();
    Apply(*form, {.Types = {-1, TypeHuman, TypeHuman, TypeNone, TypeNone}});
    const auto starts = CountStarts(*form);
    TickCounter ticks(*form);

    // With the timer stopped and no event loop run between the clicks, the first request cannot be
    // served before the second is made.
    form->Timer()->stop();
    Child<QPushButton>(*form, "Button1")->click();
    Child<QPushButton>(*form, "Button1")->click();
    // The request is a flag and not a count, so pressing twice leaves the same state as pressing
    // once.
    EXPECT_TRUE(form->Engine->NewGameRequested);
    EXPECT_EQ(*starts, 0);
    form->Timer()->start();
    ASSERT_TRUE(PumpUntil([&] { return *starts == 1 && form->Engine->State == StateAwaitFrom; }));
    // Five further ticks give a wrongly kept second request time to start a game before the count
    // is checked again.
    ASSERT_TRUE(ticks.Wait(5));
    EXPECT_EQ(*starts, 1);

    // Once started, "New game" stops it and asks for another.
    Child<QPushButton>(*form, "Button1")->click();
    EXPECT_TRUE(form->Engine->Stopped);
    EXPECT_TRUE(form->Engine->NewGameRequested);
    ASSERT_TRUE(PumpUntil([&] { return *starts == 2; }));
    ASSERT_TRUE(ticks.Wait(5));
    EXPECT_EQ(*starts, 2);
}

TEST_F(WindowTest, LeavingTheTabDuringALevel5SearchStopsItAndClearsTheBoard)
{
    auto form = MakeForm();
    // The large field and level 5 make the search long enough for the switch of tabs to fall
    // inside it.
    Apply(*form, {.Width = 11, .Height = 9, .Types = {-1, TypeComputer, TypeComputer, TypeNone, TypeNone}, .Level = 5});
    TGkuvek& e = *form->Engine;
    // The user picks another tab while the second root move is searched (the progress is polled, so a
    // step may pass unseen).
    const auto switched = OnceWhileSearching(
        *form, [&] { return e.ProgressPos >= 2; }, [&] { form->Pages()->setCurrentWidget(form->Page(2)); });
    Child<QPushButton>(*form, "Button1")->click();
    // Waiting for a settled engine alone could succeed before the game has even begun, so the
    // switch must have happened too.
    ASSERT_TRUE(PumpUntil([&] { return *switched && Settled(*form->Engine); }));

    EXPECT_EQ(form->Pages()->currentWidget(), form->Page(2));
    EXPECT_TRUE(e.Stopped);
    EXPECT_EQ(e.State, StateIdle);
    // Two chips each is the opening position: the broken search has left none of its trial moves
    // on the board.
    EXPECT_EQ(e.Counts[1], 2);
    EXPECT_EQ(e.Counts[2], 2);
    EXPECT_TRUE(AllButtonFace(Child<TImage>(*form, "Image1")->Canvas()));
    // The element type is spelled out because the controls are of different classes and a plain
    // braced list would have no common type.
    for (QWidget* hidden : std::initializer_list<QWidget*>{Child<TShape>(*form, "Shape1"), Child<TBevel>(*form, "Bevel1"), Child<TGauge>(*form, "Gauge1"), Child<QGroupBox>(*form, "scrbox")})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    EXPECT_FALSE(form->Engine->NewGameRequested);
}

TEST_F(WindowTest, AutorunSeriesEndsOnSwitchingToSettings)
{
    auto form = MakeForm();
    Apply(*form, {.Width = 4, .Height = 4, .Types = {-1, TypeComputer, TypeComputer, TypeNone, TypeNone}, .Level = 1});
    // Has to come before the check box is set, as that alone starts the series and its first game
    // must be counted.
    const auto starts = CountStarts(*form);
    // The switch comes while a computer of the second game of the series thinks.
    const auto switched = OnceWhileSearching(
        *form, [&] { return *starts == 2; }, [&] { form->Pages()->setCurrentWidget(form->Page(2)); });
    Child<QCheckBox>(*form, "CheckBox6")->setChecked(true);
    ASSERT_TRUE(PumpUntil([&] { return *switched && Settled(*form->Engine); }));
    EXPECT_EQ(form->Pages()->currentWidget(), form->Page(2));
    TickCounter ticks(*form);
    // Ten ticks without a third start show that the series itself has ended, not just the game
    // that was being played.
    ASSERT_TRUE(ticks.Wait(10));
    EXPECT_EQ(*starts, 2);
    EXPECT_EQ(form->Engine->State, StateIdle);
    EXPECT_FALSE(form->Engine->NewGameRequested);
}

TEST_F(WindowTest, AutorunEndsWithTheFirstRefusedStart)
{
    struct Case {
        const char* What;
        std::array<int, MaxPlayers + 1> Types;
        bool ClearField;
        QString Box;
    };
    const Case cases[] = {
        {"one player", {-1, TypeHuman, TypeNone, TypeNone, TypeNone}, false,
         QStringLiteral("Должно быть не менее 2 игроков.")},
        {"no chips", {-1, TypeComputer, TypeComputer, TypeNone, TypeNone}, true,
         QStringLiteral("Кто-нибудь должен иметь фишки")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto form = MakeForm();
        Apply(*form, {.Types = c.Types});
        if (c.ClearField) {
            // The field is emptied through the controls of page 3, then the board's page is shown
            // again before the series is set going.
            form->Pages()->setCurrentWidget(form->Page(3));
            Child<QPushButton>(*form, "Button8")->click();
            Child<QPushButton>(*form, "Button6")->click();
            form->Pages()->setCurrentWidget(form->Page(1));
        }
        Child<QCheckBox>(*form, "CheckBox6")->setChecked(true);
        ASSERT_TRUE(PumpUntil([&] { return !Boxes.Texts.isEmpty(); }));
        TickCounter ticks(*form);
        // A series that survived the refusal would try again during these twenty ticks and raise
        // another box, which the count below would catch.
        ASSERT_TRUE(ticks.Wait(20));
        const QStringList boxes = TakeBoxes();
        EXPECT_EQ(boxes.size(), 1);
        // For an empty list value(0) gives an empty string, so a missing box fails the comparison
        // without an out-of-range access.
        EXPECT_EQ(boxes.value(0).toStdString(), c.Box.toStdString());
        EXPECT_FALSE(Child<QCheckBox>(*form, "CheckBox6")->isChecked());
        EXPECT_FALSE(form->Engine->NewGameRequested);
        EXPECT_EQ(form->Engine->State, StateIdle);
    }
}

TEST_F(WindowTest, ScoreShowsNoForAbsentSlotsAndResetClearsMatchesWon)
{
    auto form = MakeForm();
    NewGame(*form);
    EXPECT_EQ(Child<QLineEdit>(*form, "edit1")->text(), QStringLiteral("2"));
    EXPECT_EQ(Child<QLineEdit>(*form, "edit2")->text(), QStringLiteral("2"));
    // The default setup has two players, so slots 3 and 4 show "no" and their labels are disabled.
    EXPECT_EQ(Child<QLineEdit>(*form, "Edit4")->text(), QStringLiteral("no"));
    EXPECT_EQ(Child<QLineEdit>(*form, "Edit5")->text(), QStringLiteral("no"));
    EXPECT_TRUE(Child<QLabel>(*form, "Label1")->isEnabled());
    EXPECT_TRUE(Child<QLabel>(*form, "Label2")->isEnabled());
    EXPECT_FALSE(Child<QLabel>(*form, "Label3")->isEnabled());
    EXPECT_FALSE(Child<QLabel>(*form, "Label4")->isEnabled());
    EXPECT_FALSE(Child<QGroupBox>(*form, "scrbox")->isHidden());

    form->Engine->MatchesWon[1] = 3, form->Engine->MatchesWon[2] = 1, form->Engine->MatchesWon[3] = 2, form->Engine->MatchesWon[4] = 5;
    // Writing the engine's array redraws nothing, so the window is told to show it. The 5 of slot
    // 4 must reach Edit9, which proves that the zeros after the reset are new.
    form->Board2D->ShowMatchesWon();
    EXPECT_EQ(Child<QLineEdit>(*form, "Edit9")->text(), QStringLiteral("5"));
    Child<QPushButton>(*form, "Button3")->click();
    for (QLineEdit* won : {Child<QLineEdit>(*form, "Edit6"), Child<QLineEdit>(*form, "Edit7"), Child<QLineEdit>(*form, "Edit8"), Child<QLineEdit>(*form, "Edit9")})
        EXPECT_EQ(won->text(), QStringLiteral("0"));
    // The engine's figures must be cleared along with the fields, or the next refresh would bring
    // the old ones back.
    for (int p = 1; p <= MaxPlayers; ++p)
        EXPECT_EQ(form->Engine->MatchesWon[p], 0);
}

TEST_F(WindowTest, WithDelayTheComputersMoveIsShownUntilTheNextClick)
{
    auto form = MakeForm();
    Apply(*form, {.Types = {-1, TypeComputer, TypeHuman, TypeNone, TypeNone}, .Delay = true});
    NewGame(*form);
    TGkuvek& e = *form->Engine;
    // The computer has the first move, so the game halts at once with that move on show.
    ASSERT_EQ(e.State, StateShowingMove);
    const int s = form->CellSize;
    // Cells count from 1: column 3 begins at pixel 2 * s.
    const int fromX = (e.SelCol - 1) * s, fromY = (e.SelRow - 1) * s;
    // The target is the selected cell plus the move's offset: column 1 with a MoveDX of 1 gives
    // column 2.
    const int toCol = e.SelCol + e.MoveDX, toRow = e.SelRow + e.MoveDY;
    const int toX = (toCol - 1) * s, toY = (toRow - 1) * s;
    const QImage& board = Child<TImage>(*form, "Image1")->Canvas();
    const QRgb red = Rgb(form->Look.Colors[1]);
    // The corner pixels tell the two cells apart, white at the source and button face with black
    // inside it at the target, while both show a red chip in the middle.
    EXPECT_EQ(Pixel(board, fromX, fromY), Rgb(White));
    EXPECT_EQ(Pixel(board, fromX + s / 2, fromY + s / 2), red);
    EXPECT_EQ(Pixel(board, toX, toY), Rgb(ButtonFace));
    EXPECT_EQ(Pixel(board, toX + 1, toY + 1), Rgb(Black));
    EXPECT_EQ(Pixel(board, toX + s / 2, toY + s / 2), red);
    // The chip on the target is only drawn so far; the engine still has the cell as empty.
    EXPECT_EQ(e.Owner(toCol, toRow), 0);

    // The click only releases the pending move. It selects nothing itself, which is why the engine
    // then waits for a source cell.
    ClickCell(*form, 3, 3);
    EXPECT_EQ(e.Owner(toCol, toRow), 1);
    EXPECT_EQ(e.State, StateAwaitFrom);
    EXPECT_EQ(Pixel(Child<TImage>(*form, "Image1")->Canvas(), toX, toY), Rgb(White));
}

TEST_F(WindowTest, OnlyTheStatusBreakIsReportedAsAnAssertion)
{
    auto form = MakeForm();
    struct Case {
        const char* Status;
        bool Fails;
    };
    // The last case differs from the first by a trailing space alone, so the status has to match
    // exactly.
    for (const Case& c : {Case{"BREAK", true}, Case{"STARTING", false}, Case{"UDODISH CALL TO MAIN", false},
                          Case{"BREAK ", false}}) {
        form->Engine->Status = c.Status;
        if (!c.Fails) {
            EXPECT_NO_THROW(form->Engine->OnBreak(form->Engine.get())) << c.Status;
            continue;
        }
        try {
            form->Engine->OnBreak(form->Engine.get());
            // Reached only when the handler returned without throwing.
            ADD_FAILURE() << "no assertion for " << c.Status;
        } catch (const TAssertionFailed& failed) {
            // Searching backwards from position 0 can match only at the very start, so this tests
            // for a prefix.
            EXPECT_EQ(std::string(failed.what()).rfind("BREAK WAS INTERCEPTED", 0), 0u);
            EXPECT_EQ(failed.Source, "kuveku09");
            EXPECT_EQ(failed.Line, 336);
        }
    }
}

TEST_F(WindowTest, TheTimerShowsTheHeapFigure)
{
    auto form = MakeForm();
    bool ok = false;
    // While the field is empty or holds no number the conversion gives 0, so the wait goes on
    // until a positive figure appears.
    ASSERT_TRUE(PumpUntil([&] { return Child<QLineEdit>(*form, "Edit15")->text().toLongLong(&ok) > 0 && ok; }));
}

TEST_F(WindowTest, TheAutorunDemoLetsComputersPlayGameAfterGame)
{
    struct Case {
        GameSetup Setup;
        std::array<std::uint8_t, MaxPlayers + 1> Kinds;
    };
    // Slots in play become computers and absent ones stay absent. A lone player cannot make a
    // game, so in the third case slot 1 is filled beside slot 3.
    const Case cases[] = {
        {{}, {0, KindComputer, KindComputer, KindNone, KindNone}},
        {{.Types = {-1, TypeNone, TypeHuman, TypeNone, TypeHuman}, .Delay = true},
         {0, KindNone, KindComputer, KindNone, KindComputer}},
        {{.Types = {-1, TypeNone, TypeNone, TypeHuman, TypeNone}}, {0, KindComputer, KindNone, KindComputer, KindNone}},
        {{.Types = {-1, TypeHuman, TypeHuman, TypeNone, TypeNone}, .DefaultField = false},
         {0, KindComputer, KindComputer, KindNone, KindNone}},
    };
    for (const Case& c : cases) {
        auto form = MakeForm();
        Apply(*form, c.Setup);
        const auto starts = CountStarts(*form);
        form->PlayAutorunDemo();
        for (int n = 1; n <= MaxPlayers; ++n)
            EXPECT_EQ(form->Engine->Players[n].Kind, c.Kinds[n]) << n;
        // With the delay on, each computer's move would wait for a click and the series would
        // stand still.
        EXPECT_FALSE(form->Engine->Delay);
        EXPECT_TRUE(Child<QCheckBox>(*form, "CheckBox6")->isChecked());
        // A third start means that two games have already run to their end.
        ASSERT_TRUE(PumpUntil([&] { return *starts >= 3; }));
        // Summed over the slots, because the test does not depend on which player wins.
        EXPECT_GT(form->Engine->MatchesWon[1] + form->Engine->MatchesWon[2] + form->Engine->MatchesWon[3] + form->Engine->MatchesWon[4], 0);
        // The next form must not inherit this series' pending request.
        form->Engine->NewGameRequested = false;
    }
    // Nothing of it is stored.
    EXPECT_FALSE(QFile::exists(TSettingsStore::DefaultFileName()));
}

// The engine tells the window when its operations have returned: with the timer at rest a game starts, and a new one
// asked for while a computer searches apart starts too.
TEST_F(WindowTest, ANewGameAskedForDuringTheComputersSearchStartsWithTheTimerAtRest)
{
    auto form = MakeForm();
    Apply(*form, {.Width = 11, .Height = 9, .Types = {-1, TypeComputer, TypeComputer, TypeNone, TypeNone}, .Level = 5});
    // Stopped before the first request, so both starts below must come without a tick.
    form->Timer()->stop();
    const auto starts = CountStarts(*form);
    TGkuvek& e = *form->Engine;
    Child<QPushButton>(*form, "Button1")->click();
    ASSERT_TRUE(PumpUntil([&] { return *starts == 1 && e.Thinking(); }));
    Child<QPushButton>(*form, "Button1")->click();
    EXPECT_TRUE(e.NewGameRequested);
    // The cleared request and a search under way again show that the second game is really being
    // played, not merely announced.
    ASSERT_TRUE(PumpUntil([&] { return *starts == 2 && !e.NewGameRequested && e.Thinking(); }));
    EXPECT_EQ(e.Counts[1], 2);
    EXPECT_EQ(e.Counts[2], 2);
    EXPECT_FALSE(form->Timer()->isActive());
    // Ends the running game, so that the window is not destroyed in the middle of a search.
    Child<QPushButton>(*form, "Button7")->click();
}

// Asked for from inside an engine operation (here the turn the engine raises), the new game waits until the chain has
// returned, and then starts without a tick of the timer.
TEST_F(WindowTest, ANewGameAskedForInsideAnEngineOperationStartsOnceTheChainHasUnwound)
{
    auto form = MakeForm();
    Apply(*form, {.Types = {-1, TypeHuman, TypeHuman, TypeNone, TypeNone}});
    form->Timer()->stop();
    const auto starts = CountStarts(*form);
    NewGame(*form);
    ASSERT_EQ(*starts, 1);
    TGkuvek& e = *form->Engine;
    ASSERT_EQ(e.State, StateAwaitFrom);
    // Negative means that the button has not been pressed yet.
    int depthAtThePress = -1;
    const TEngineEvent original = e.OnTurn;
    e.OnTurn = [&, original](TGkuvek* sender) {
        Raise(original, sender);
        // The new game raises a turn of its own; without this guard it would press the button
        // again, and each game would ask for the next.
        if (depthAtThePress < 0) {
            depthAtThePress = sender->TraceDepth;
            Child<QPushButton>(*form, "Button1")->click();
        }
    };
    const std::optional<Move> m = FirstMove(e);
    ASSERT_TRUE(m);
    ClickCell(*form, m->Col, m->Row);
    ClickCell(*form, m->ToCol, m->ToRow);
    ASSERT_TRUE(PumpUntil([&] { return *starts == 2 && Settled(e); }));
    // A depth above 0 proves that the press fell inside an engine operation, the case this test is
    // about.
    EXPECT_GT(depthAtThePress, 0);
    EXPECT_EQ(e.State, StateAwaitFrom);
    EXPECT_EQ(e.Current, 1);
    // Two chips each with player 1 to move is the opening again, so nothing of the move just
    // played is left.
    EXPECT_EQ(e.Counts[1], 2);
    EXPECT_EQ(e.Counts[2], 2);
    EXPECT_FALSE(Child<QPushButton>(*form, "UndoButton")->isEnabled()) << "a fresh game has nothing to take back";
}

// Undo, Redo and Hint follow each turn as the engine tells it, with the timer at rest.
TEST_F(WindowTest, UndoRedoAndHintFollowEachTurnWithTheTimerAtRest)
{
    auto form = MakeForm();
    Apply(*form, {.Types = {-1, TypeHuman, TypeComputer, TypeNone, TypeNone}, .Level = 1});
    TGkuvek& e = *form->Engine;
    auto* undo = Child<QPushButton>(*form, "UndoButton");
    auto* redo = Child<QPushButton>(*form, "RedoButton");
    auto* hint = Child<QPushButton>(*form, "HintButton");
    // The game starts with the timer running; from the first human turn on, it rests.
    NewGame(*form);
    // Stopped only now, so whatever the buttons show from here on comes from the engine's turns
    // and not from a tick.
    form->Timer()->stop();
    ASSERT_EQ(e.State, StateAwaitFrom);
    ASSERT_EQ(e.Current, 1);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_TRUE(hint->isEnabled()) << "a human to move";

    const std::optional<Move> m = FirstMove(e);
    ASSERT_TRUE(m);
    ClickCell(*form, m->Col, m->Row);
    ClickCell(*form, m->ToCol, m->ToRow);
    // Waits through the computer's reply until player 1 is to move again, so two moves have been
    // played.
    ASSERT_TRUE(PumpUntil([&] { return e.State == StateAwaitFrom && e.Current == 1 && Settled(e); }));
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_TRUE(hint->isEnabled());

    undo->click();
    ASSERT_TRUE(PumpUntil([&] { return Settled(e); }));
    // One press took back both the computer's reply and the human's move, as nothing is left to
    // undo.
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_TRUE(hint->isEnabled());

    Child<QPushButton>(*form, "Button7")->click();
    // Checked without pumping the event loop, so the button has to change within the click that
    // ends the game.
    EXPECT_FALSE(hint->isEnabled()) << "no game, no hint";
    EXPECT_FALSE(form->Timer()->isActive());
}

// A note longer than the status line shows its beginning, whoever wrote it there.
TEST_F(WindowTest, ALongNoteShowsItsBeginning)
{
    auto form = MakeForm();
    auto* line = Child<QLineEdit>(*form, "edit3");
    const QString note = QStringLiteral("Viewing move 14 of 31 — End returns to the game, and more words than fit");
    form->KuvekTab().ShowNote(note);
    EXPECT_EQ(line->text(), note);
    // The text is kept whole; a line edit scrolls to its cursor, so the cursor at 0 is what brings
    // the beginning into view.
    EXPECT_EQ(line->cursorPosition(), 0);
    // Written past ShowNote on purpose: setText leaves the cursor at the end, so the window must
    // bring it back for text from any source.
    line->setText(note + note);
    EXPECT_EQ(line->cursorPosition(), 0);
}
