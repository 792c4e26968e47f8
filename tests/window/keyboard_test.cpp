/*
 * Drives the flat board of a real window by keystrokes and checks its cursor, the frame drawn
 * around it, the focus and the window's shortcuts. The fixture waits for the window to be active,
 * sends keys to Image1 and then pumps the event loop until the engine has settled, so assertions
 * read a finished state. The widest check plays one seeded game twice, by mouse and by keys, and
 * compares the engine's event logs. Logging wraps the handlers installed at the moment of the
 * call, so it has to follow the window's own setup.
 */
#include <window_fixture.h>

#include <board_keys.h>
#include <random.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Records the engine's events of the flat board, with their arguments, on top of the board's own handlers.
std::shared_ptr<Log> RecordEvents(TGkuvek& e)
{
    // Shared by the caller and the wrapped handlers, so an event raised while the window is torn
    // down still finds a live log.
    auto log = std::make_shared<Log>();
    // The capture copies the old handler before the assignment replaces it; without that copy the
    // wrapper would call itself.
    auto wrap = [log](auto& handler, const char* name) {
        handler = [log, name, original = handler](auto... args) {
            // Logged before the original runs, so events raised from within that handler stand
            // after their cause.
            log->push_back(name);
            original(std::move(args)...);
        };
    };
    wrap(e.OnBoardChanged, "BoardChanged");
    wrap(e.OnScore, "Score");
    wrap(e.OnTurn, "Turn");
    wrap(e.OnDeselect, "Deselect");
    wrap(e.OnWinner, "Winner");
    // Wrapped by hand to keep the arguments: selecting column 2, row 1 logs "Select 2,1".
    e.OnSelect = [log, original = e.OnSelect](int c, int r, TGkuvek* s) {
        log->push_back("Select " + std::to_string(c) + "," + std::to_string(r));
        original(c, r, s);
    };
    e.OnMove = [log, original = e.OnMove](std::unique_ptr<TMoveRecord> m) {
        // The text must be built first, because the record is moved into the original handler
        // below and m is null afterwards.
        log->push_back("Move " + std::to_string(m->FromCol) + "," + std::to_string(m->FromRow) + "-" +
                       std::to_string(m->ToCol) + "," + std::to_string(m->ToRow) + (m->ByHuman ? " human" : ""));
        original(std::move(m));
    };
    return log;
}

class KeyboardTest : public WindowTest {
protected:
    std::unique_ptr<TForm1> MakeActiveForm()
    {
        auto form = MakeForm();
        // Qt gives the keyboard focus only within the active window, so hasFocus() and the
        // shortcuts need more than a shown window.
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }

    // All the keys go out before the event loop is pumped. With times at 0 no key is sent but the
    // wait still happens, so MoveCursorTo can pass a distance of zero.
    static void Press(TForm1& form, Qt::Key key, int times = 1, Qt::KeyboardModifiers modifiers = {})
    {
        for (int k = 0; k < times; ++k)
            QTest::keyClick(Child<TImage>(form, "Image1"), key, modifiers);
        // The turns a key set going run from the event loop.
        EXPECT_TRUE(PumpUntil([&] { return Settled(*form.Engine); }));
    }

    // Walks the cursor to the cell with the arrow keys.
    static void MoveCursorTo(TForm1& form, int col, int row)
    {
        // Both distances are taken before the first key. From 1,1 to 3,2 they are 2 and 1: two
        // presses of Right, then one of Down. A failed ASSERT below leaves only this helper, and
        // the calling test goes on.
        const int dc = col - form.KuvekTab().Keys()->Col(), dr = row - form.KuvekTab().Keys()->Row();
        Press(form, dc < 0 ? Qt::Key_Left : Qt::Key_Right, std::abs(dc));
        Press(form, dr < 0 ? Qt::Key_Up : Qt::Key_Down, std::abs(dr));
        ASSERT_EQ(form.KuvekTab().Keys()->Col(), col);
        ASSERT_EQ(form.KuvekTab().Keys()->Row(), row);
    }

    // Plays two humans' game to its end by the first legal moves, each cell by click or by key.
    Log PlayWholeGame(bool keys)
    {
        // The fixed seed gives the mouse run and the key run the same random numbers, without
        // which their logs could not be compared.
        SeriesRandomSource series(11);
        SetRandomSource(&series);
        auto form = MakeActiveForm();
        // Players count from 1, so the leading -1 only fills slot 0.
        Apply(*form, {.Width = 5, .Height = 4, .Types = {-1, TypeHuman, TypeHuman, TypeNone, TypeNone}});
        NewGame(*form);
        TGkuvek& e = *form->Engine;
        const std::shared_ptr<Log> log = RecordEvents(e);
        auto act = [&](int col, int row, Qt::Key key) {
            if (!keys) {
                ClickCell(*form, col, row);
                return;
            }
            MoveCursorTo(*form, col, row);
            Press(*form, key);
        };
        // The limit of 200 moves keeps a game that never ends from hanging the test; the check for
        // StateIdle after the loop then reports it.
        for (int moves = 0; e.State != StateIdle && moves < 200; ++moves) {
            const std::optional<Move> move = FirstMove(e);
            if (!move) {
                // ASSERT macros need a function returning void, so the failure is added by hand
                // and the loop left.
                ADD_FAILURE() << "no move, yet the game goes on";
                break;
            }
            act(move->Col, move->Row, Qt::Key_Space);
            // Both confirming keys get their turn: move 0 is put down with Enter, move 1 with
            // Return, and so on.
            act(move->ToCol, move->ToRow, moves % 2 ? Qt::Key_Return : Qt::Key_Enter);
        }
        EXPECT_EQ(e.State, StateIdle);
        // The series is a local of this method, so its address must not stay registered after the
        // return.
        SetRandomSource(nullptr);
        return *log;
    }
};

TEST_F(KeyboardTest, TheCursorMovesAndStopsAtTheEdgesOfTheField)
{
    auto form = MakeActiveForm();
    Apply(*form, {.Width = 5, .Height = 4});
    TBoardKeys& keys = *form->KuvekTab().Keys();
    ASSERT_TRUE(Child<TImage>(*form, "Image1")->hasFocus());
    EXPECT_EQ(keys.Col(), 1);
    EXPECT_EQ(keys.Row(), 1);
    struct Step {
        Qt::Key key;
        int times, col, row;
    };
    // Each step starts where the one before ended: Right twice goes from column 1 to 3, then Right
    // nine times stops at 5, the last column.
    for (const Step& s : {Step{Qt::Key_Left, 1, 1, 1}, Step{Qt::Key_Up, 3, 1, 1}, Step{Qt::Key_Right, 2, 3, 1},
                          Step{Qt::Key_Right, 9, 5, 1}, Step{Qt::Key_Down, 2, 5, 3}, Step{Qt::Key_Down, 9, 5, 4},
                          Step{Qt::Key_Left, 1, 4, 4}, Step{Qt::Key_Up, 1, 4, 3}}) {
        Press(*form, s.key, s.times);
        EXPECT_EQ(keys.Col(), s.col) << s.key;
        EXPECT_EQ(keys.Row(), s.row) << s.key;
        const int c = form->CellSize;
        // Cells count from 1, so at 3,1 the frame lies two cell sizes right of the image's corner
        // and none below it.
        EXPECT_EQ(keys.Frame()->geometry(), QRect(Child<TImage>(*form, "Image1")->pos() + QPoint((s.col - 1) * c, (s.row - 1) * c), QSize(c, c)));
    }

    // A smaller field pulls the cursor in.
    Apply(*form, {.Width = 3, .Height = 2});
    // The steps above left the cursor at 4,3, outside a field of 3 by 2, so both coordinates are
    // cut to the new limits.
    EXPECT_EQ(keys.Col(), 3);
    EXPECT_EQ(keys.Row(), 2);
}

TEST_F(KeyboardTest, TheFrameIsDrawnOverTheCursorCellWhileTheBoardHasTheFocus)
{
    auto form = MakeActiveForm();
    Apply(*form, {.Width = 5, .Height = 4});
    NewGame(*form);
    Press(*form, Qt::Key_Right, 2);
    Press(*form, Qt::Key_Down);
    const int c = form->CellSize;
    // Two steps right and one down put the cursor on 3,2, whose corner is two cells right and one
    // down.
    const QPoint cell = Child<TImage>(*form, "Image1")->pos() + QPoint(2 * c, c);
    const QImage shown = form->Page(1)->grab().toImage();
    // Sampled on the frame's left edge at half the cell's height: black one pixel in, white two
    // pixels in.
    EXPECT_EQ(Pixel(shown, cell.x() + 1, cell.y() + c / 2), Rgb(0x000000));
    EXPECT_EQ(Pixel(shown, cell.x() + 2, cell.y() + c / 2), Rgb(0xFFFFFF));
    EXPECT_EQ(Pixel(shown, cell.x() + c / 2, cell.y() + c / 2), Pixel(Child<TImage>(*form, "Image1")->Canvas(), 2 * c + c / 2, c + c / 2))
        << "the cell shows through";
    EXPECT_NE(Pixel(shown, cell.x() - c + 2, cell.y() + c / 2), Rgb(0xFFFFFF)) << "only the cursor cell is framed";

    Child<QPushButton>(*form, "Button1")->setFocus();
    EXPECT_FALSE(form->KuvekTab().Keys()->Frame()->isVisible());
    const QImage unfocused = form->Page(1)->grab().toImage();
    EXPECT_NE(Pixel(unfocused, cell.x() + 2, cell.y() + c / 2), Rgb(0xFFFFFF));
}

TEST_F(KeyboardTest, AClickPutsTheCursorOnTheClickedCell)
{
    auto form = MakeActiveForm();
    Apply(*form, {.Width = 5, .Height = 4});
    ClickCell(*form, 4, 3);
    EXPECT_EQ(form->KuvekTab().Keys()->Col(), 4);
    EXPECT_EQ(form->KuvekTab().Keys()->Row(), 3);
    Press(*form, Qt::Key_Left);
    EXPECT_EQ(form->KuvekTab().Keys()->Col(), 3);
    // Beyond the field the cursor stops at its edge.
    QTest::mouseClick(Child<TImage>(*form, "Image1"), Qt::LeftButton, {}, QPoint(9 * form->CellSize, 8 * form->CellSize));
    // Nine cell sizes right and eight down would be column 10, row 9; the cursor is held to 5,4.
    EXPECT_EQ(form->KuvekTab().Keys()->Col(), 5);
    EXPECT_EQ(form->KuvekTab().Keys()->Row(), 4);
}

TEST_F(KeyboardTest, HolesAreCursorCellsToo)
{
    auto form = MakeActiveForm();
    Apply(*form, {.Width = 5, .Height = 4});
    // Makes the hole in the engine directly, in the cell just right of the cursor's start at 1,1.
    form->Engine->CellExists(2, 1) = 0;
    Press(*form, Qt::Key_Right);
    EXPECT_EQ(form->KuvekTab().Keys()->Col(), 2);
    const auto state = form->Engine->State;
    Press(*form, Qt::Key_Space);
    EXPECT_EQ(form->Engine->State, state);
}

TEST_F(KeyboardTest, AWholeGameByKeysRaisesTheEventsOfTheSameGameByClicks)
{
    const Log clicked = PlayWholeGame(false);
    const Log keyed = PlayWholeGame(true);
    // Two empty or very short logs would also be equal, so a minimum length and a winner are
    // required before the comparison.
    ASSERT_GT(clicked.size(), 20u);
    EXPECT_NE(std::find(clicked.begin(), clicked.end(), "Winner"), clicked.end());
    EXPECT_EQ(keyed, clicked);
}

TEST_F(KeyboardTest, EscapeDropsTheSelectionThroughTheEngine)
{
    auto form = MakeActiveForm();
    Apply(*form, {.Width = 5, .Height = 4, .Types = {-1, TypeHuman, TypeHuman, TypeNone, TypeNone}});
    NewGame(*form);
    TGkuvek& e = *form->Engine;
    const std::shared_ptr<Log> log = RecordEvents(e);

    Press(*form, Qt::Key_Escape);
    EXPECT_TRUE(log->empty()) << "nothing to drop";
    EXPECT_EQ(e.State, StateAwaitFrom);

    const std::optional<Move> move = FirstMove(e);
    ASSERT_TRUE(move);
    MoveCursorTo(*form, move->Col, move->Row);
    Press(*form, Qt::Key_Space);
    ASSERT_EQ(e.State, StateAwaitTo);
    Press(*form, Qt::Key_Escape);
    EXPECT_EQ(e.State, StateAwaitFrom);
    // The whole log is compared: dropping a selection raises Deselect alone, with no turn or board
    // event beside it.
    EXPECT_EQ(*log, (Log{"Select " + std::to_string(move->Col) + "," + std::to_string(move->Row), "Deselect"}));

    // What the keyboard dropped, the mouse can take again.
    ClickCell(*form, move->Col, move->Row);
    EXPECT_EQ(e.State, StateAwaitTo);
}

TEST_F(KeyboardTest, TheBoardTakesTheFocusWhenItsTabIsShown)
{
    auto form = MakeActiveForm();
    EXPECT_TRUE(Child<TImage>(*form, "Image1")->hasFocus());
    // The tab would give the focus back to the control that had it last.
    Child<QPushButton>(*form, "Button1")->setFocus();
    form->Pages()->setCurrentWidget(form->Page(2));
    Child<QSpinBox>(*form, "SpinEdit1")->setFocus();
    EXPECT_FALSE(Child<TImage>(*form, "Image1")->hasFocus());
    form->Pages()->setCurrentWidget(form->Page(1));
    EXPECT_TRUE(Child<TImage>(*form, "Image1")->hasFocus());
}

TEST_F(KeyboardTest, CtrlNStartsANewGameOfTheTabShown)
{
    auto form = MakeActiveForm();
    Apply(*form, {.Width = 5, .Height = 4, .Types = {-1, TypeHuman, TypeHuman, TypeNone, TypeNone}});
    ASSERT_EQ(form->Engine->State, StateIdle);
    QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);
    // The shortcut only leaves a request; the game itself starts while the event loop is pumped.
    EXPECT_TRUE(form->Engine->NewGameRequested);
    ASSERT_TRUE(PumpUntil([&] { return Settled(*form->Engine); }));
    EXPECT_EQ(form->Engine->State, StateAwaitFrom);

    // Settings has no game to start.
    form->Pages()->setCurrentWidget(form->Page(2));
    // A page without a game yields null here, and the shortcut must then leave no request behind.
    EXPECT_EQ(form->NewGameButton(), nullptr);
    QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_FALSE(form->Engine->NewGameRequested);
    form->Pages()->setCurrentWidget(form->Page(4));
    EXPECT_EQ(form->NewGameButton(), Child<QPushButton>(*form, "Button11"));
    form->Pages()->setCurrentWidget(form->Page(5));
    EXPECT_EQ(form->NewGameButton(), Child<QPushButton>(*form, "Button18"));
}

TEST_F(KeyboardTest, CtrlQClosesTheWindowAsItsCloseButtonDoes)
{
    auto form = MakeActiveForm();
    QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
    // Closing hides the window while the test still owns it, so its engine can be read afterwards.
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->Engine->State, StateIdle);
}

TEST_F(KeyboardTest, F1ShowsTheRulesOfTheThreeGames)
{
    auto form = MakeActiveForm();
    QTest::keyClick(form.get(), Qt::Key_F1);
    const QStringList boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1);
    for (const char* game : {"<b>Kuvek.</b>", "<b>Lines.</b>", "<b>Blocks.</b>"})
        EXPECT_TRUE(boxes[0].contains(QString::fromUtf8(game))) << game;
}

TEST_F(KeyboardTest, F1CoversThe3DControlsTheScoresAndEachBoardsMarks)
{
    auto form = MakeActiveForm();
    QTest::keyClick(form.get(), Qt::Key_F1);
    const QStringList boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1);
    // The formulas hold a multiplication sign and a true minus sign, hence fromUtf8; a plain x or
    // hyphen in the help text would not match.
    for (const char* part : {"right button", "Home", "Grid pointer", "Scrolling", "Escape", "Symbols",
                             "silver", "grey", "rise", "n × (n − 4)", "n × (n − 6)"})
        EXPECT_TRUE(boxes[0].contains(QString::fromUtf8(part))) << part;
}

} // namespace
