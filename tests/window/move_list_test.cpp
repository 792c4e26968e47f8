// The move list beside the flat board: its rows follow the history, a move looked at changes no game, "Continue from
// here" takes moves back as undo does, and games go to records and come back.
#include <window_fixture.h>

#include <analysis_marks.h>
#include <analysis_window.h>
#include <better_move_frame.h>
#include <game_record.h>
#include <move_list.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QAction>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

::testing::AssertionResult BoardShows(const TForm1& form, const TBoard& owners, int width, int height)
{
    // Compares what is drawn with the given position and stops at the first cell that differs,
    // naming both owners. The cast to int makes the owner print as a number even if the board's
    // cells are of a character type.
    for (int c = 1; c <= width; ++c)
        for (int r = 1; r <= height; ++r)
            if (ShownOwner(form, c, r) != owners(c, r))
                return ::testing::AssertionFailure() << "cell " << c << "," << r << " shows " << ShownOwner(form, c, r)
                                                     << ", the position has " << int(owners(c, r));
    return ::testing::AssertionSuccess();
}

// Each test makes its own window and plays by clicks, so the list is filled through the same path
// as in a game between people.
class MoveListWindow : public WindowTest {
protected:
    // Two humans play `moves` first moves.
    void Play(TForm1& form, int moves)
    {
        // The move is asked for anew each round, since the one before changed the position. A
        // failed ASSERT leaves only this helper and not the test that called it, so tests go on to
        // check the number of rows or entries themselves.
        for (int k = 0; k < moves; ++k) {
            const std::optional<Move> m = FirstMove(*form.Engine);
            ASSERT_TRUE(m);
            ClickCell(form, m->Col, m->Row);
            ClickCell(form, m->ToCol, m->ToRow);
        }
    }
    QListWidget* Rows(const TForm1& form) { return form.KuvekTab().MoveList()->Rows(); }
    QString Status(const TForm1& form) { return Child<QLineEdit>(form, "edit3")->text(); }
    // A new folder for each test, removed with the fixture, so records of one test are not seen by
    // another.
    QTemporaryDir files_;
};

TEST(MoveList, RowsNumberTheMovesInTheMoversColoursWithMarkerAndChipsTaken)
{
    const TPlayerLook look = TPlayerLook::Defaults();
    struct Case {
        int Col, Row, DX, DY;
        std::uint8_t Player;
        std::vector<std::pair<int, int>> Turned;
        QString Text;
    };
    // A step names only its target and a jump names both cells, with the column as a letter. From
    // 2,2 by 1,1 the target is 3,3, written c3; from 1,1 by 2,0 it is a1-c1, and the two chips
    // turned add +2.
    const std::vector<Case> cases{
        {2, 2, 1, 1, 1, {}, QStringLiteral("1.\u25C6c3")},
        {1, 1, 2, 0, 2, {{4, 1}, {4, 2}}, QStringLiteral("2.\u21B7a1-c1 +2")},
        {5, 5, 0, -1, 1, {{6, 4}}, QStringLiteral("3.\u25C6e4 +1")},
    };
    TGameHistory h;
    TGamePosition before;
    before.Current = 1;
    h.Start(before);
    for (const Case& c : cases) {
        // The position is prepared by hand before each move: the mover gets a chip on the source,
        // and the cells to be turned go to player 3, who never moves here. That way the count in
        // the row can come only from the chips listed in the case.
        before.Owner(c.Col, c.Row) = c.Player;
        for (const auto& [col, row] : c.Turned)
            before.Owner(col, row) = 3;
        TGamePosition after = before;
        after.Owner(c.Col + c.DX, c.Row + c.DY) = c.Player;
        // The longer of the two offsets is the distance: 2,0 gives 2, a jump, which empties its
        // source, while 1,1 gives 1 and the source keeps its chip.
        if (std::max(std::abs(c.DX), std::abs(c.DY)) == 2)
            after.Owner(c.Col, c.Row) = 0;
        for (const auto& [col, row] : c.Turned)
            after.Owner(col, row) = c.Player;
        after.Current = c.Player == 1 ? 2 : 1;
        h.Record(before, c.Col, c.Row, c.DX, c.DY, after);
        before = after;
    }
    TMoveList list;
    list.Show(h, look);
    // One row for the start and one for each of the three moves, so move k counted from 0 stands
    // in row k + 1.
    ASSERT_EQ(list.Rows()->count(), 4);
    EXPECT_EQ(list.Rows()->item(0)->text(), QStringLiteral("Start"));
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const QListWidgetItem* row = list.Rows()->item(static_cast<int>(k + 1));
        EXPECT_EQ(row->text(), cases[k].Text);
        EXPECT_EQ(row->foreground().color(), RgbColor(look.Colors[cases[k].Player]));
    }
    EXPECT_EQ(list.Rows()->currentRow(), 3) << "the current move is the last one";
    EXPECT_TRUE(list.Rows()->item(3)->font().bold());
    EXPECT_FALSE(list.Rows()->item(2)->font().bold());
    // Marks are given by move and not by row: the first is empty and leaves row 1 as it was, the
    // second is added to row 2 after a space. The list may be shorter than the game, as here with
    // two marks for three moves.
    list.SetMarks({QString(), QStringLiteral("?? better: d4")});
    EXPECT_EQ(list.Rows()->item(2)->text(), cases[1].Text + QStringLiteral(" ?? better: d4"));
    EXPECT_EQ(list.Rows()->item(1)->text(), cases[0].Text);
    ASSERT_TRUE(list.AnalysisArea());
    EXPECT_EQ(list.AnalysisArea()->objectName(), QStringLiteral("AnalysisArea"));
}

TEST_F(MoveListWindow, TheListGrowsWithTheGameAndUndoAndRedoMoveItsHighlight)
{
    auto form = MakeForm();
    Apply(*form, TwoHumans(5, 5));
    NewGame(*form);
    Play(*form, 4);
    const TGameHistory& h = form->Engine->History;
    ASSERT_EQ(h.Entries().size(), 4u);
    QListWidget* rows = Rows(*form);
    ASSERT_EQ(rows->count(), 5);
    for (int k = 1; k <= 4; ++k) {
        // Entries count from 0 and row 0 is the start, so row k belongs to entry k - 1.
        const THistoryEntry& e = h.Entries()[static_cast<std::size_t>(k - 1)];
        EXPECT_TRUE(rows->item(k)->text().contains(QString::fromStdString(FormatMove(e))));
        EXPECT_EQ(rows->item(k)->foreground().color(), RgbColor(form->Look.Colors[e.Player]));
    }
    EXPECT_EQ(rows->currentRow(), 4);
    // Undo moves the highlight from row 4 to row 3 but keeps row 4, because the history still
    // holds that move for a redo.
    Child<QPushButton>(*form, "UndoButton")->click();
    EXPECT_EQ(rows->currentRow(), 3);
    EXPECT_TRUE(rows->item(4)->font().italic()) << "the move taken back is shown as one a redo plays again";
    Child<QPushButton>(*form, "RedoButton")->click();
    EXPECT_EQ(rows->currentRow(), 4);
    EXPECT_FALSE(rows->item(4)->font().italic());
}

TEST_F(MoveListWindow, LookingAtAMoveShowsItsPositionAndChangesNoGame)
{
    auto form = MakeForm();
    Apply(*form, TwoHumans(5, 5));
    NewGame(*form);
    Play(*form, 5);
    TGkuvek& e = *form->Engine;
    // Copies, since e refers to the live engine: comparing its history or board with a reference
    // would compare it with itself.
    const std::vector<THistoryEntry> entries = e.History.Entries();
    const TBoard inPlay = e.Owner;
    QListWidget* rows = Rows(*form);
    rows->setFocus();
    // The position looked at sits where the game's does, its coordinates around it.
    const QRect boardInPlay = Child<TImage>(*form, "Image1")->geometry();
    const auto* labels = form->findChild<QWidget*>(QStringLiteral("BoardLabels"));
    ASSERT_NE(labels, nullptr);
    ASSERT_TRUE(labels->isVisible());
    // Row 2 clicked, then the arrows: each position the board shows is the history's after that many moves.
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(rows->item(2)).center());
    ASSERT_TRUE(form->Viewing());
    EXPECT_EQ(Status(*form), QStringLiteral("Viewing move 2 of 5 — End returns to the game"));
    // From row 2 the keys lead to 1, 0, 1, 2 and 3, so the position is reached going back, by a
    // leap to the start and going forward. End is kept for later, as it closes the view.
    for (const auto& [key, moves] : std::vector<std::pair<Qt::Key, std::size_t>>{
             {Qt::Key_Left, 1}, {Qt::Key_Home, 0}, {Qt::Key_Right, 1}, {Qt::Key_Right, 2}, {Qt::Key_Right, 3}}) {
        QTest::keyClick(rows, key);
        // The expected position comes from undoing on a copy, which leaves the game alone: for
        // moves = 1, four of the five moves are taken back and p ends as the position after the
        // first.
        TGameHistory at = e.History;
        TGamePosition p = at.Position();
        while (at.Cursor() > moves)
            at.Undo(p);
        SCOPED_TRACE(moves);
        EXPECT_TRUE(BoardShows(*form, p.Owner, 5, 5));
        EXPECT_EQ(rows->currentRow(), static_cast<int>(moves));
        EXPECT_EQ(Child<QLineEdit>(*form, "edit1")->text(), QString::number(p.Counts[1]));
        EXPECT_EQ(Child<QLineEdit>(*form, "edit2")->text(), QString::number(p.Counts[2]));
        EXPECT_EQ(Child<TImage>(*form, "Image1")->geometry(), boardInPlay);
        EXPECT_TRUE(labels->isVisible());
    }
    // A click on the board while looking plays nothing.
    const std::optional<Move> m = FirstMove(e);
    // The move is legal in the game in play, so a board that still took clicks would really play
    // it and the history below would differ.
    ASSERT_TRUE(m);
    ClickCell(*form, m->Col, m->Row);
    ClickCell(*form, m->ToCol, m->ToRow);
    EXPECT_EQ(e.History.Entries(), entries);
    EXPECT_EQ(e.History.Cursor(), 5u);
    EXPECT_EQ(e.Owner, inPlay);
    QTest::keyClick(rows, Qt::Key_End);
    EXPECT_FALSE(form->Viewing());
    EXPECT_TRUE(BoardShows(*form, inPlay, 5, 5));
    EXPECT_EQ(Child<QLineEdit>(*form, "edit1")->text(), QString::number(e.Counts[1]));
    EXPECT_EQ(e.TurnHolds(), 0) << "the game goes on once the view has ended";
}

TEST_F(MoveListWindow, ContinueFromHereTakesTheLaterMovesBackAsUndoDoes)
{
    auto form = MakeForm();
    Apply(*form, TwoHumans(5, 5));
    NewGame(*form);
    Play(*form, 4);
    TGkuvek& e = *form->Engine;
    // The expected outcome is built in advance on a copy: two undos from four moves end at cursor
    // 2, the same place as viewing move 2 and continuing from there. Entries stay in the history
    // when undone, so the whole list can be compared.
    TGameHistory undone = e.History;
    TGamePosition p = undone.Position();
    undone.Undo(p);
    undone.Undo(p);
    form->ViewMove(2);
    QPushButton* go = form->KuvekTab().MoveList()->ContinueButton();
    ASSERT_FALSE(go->isHidden());
    ASSERT_TRUE(go->isEnabled());
    go->click();
    EXPECT_FALSE(form->Viewing());
    EXPECT_EQ(e.History.Cursor(), 2u);
    EXPECT_EQ(e.History.Entries(), undone.Entries()) << "the moves taken back can be redone";
    // The engine has to come to rest before its board and player to move are compared with the
    // expected ones.
    ASSERT_TRUE(PumpUntil([&] { return Settled(e); }));
    EXPECT_EQ(e.History.Position(), p);
    EXPECT_EQ(e.Owner, p.Owner);
    EXPECT_EQ(e.Current, p.Current);
    EXPECT_TRUE(BoardShows(*form, p.Owner, 5, 5));
    EXPECT_TRUE(Child<QPushButton>(*form, "RedoButton")->isEnabled());
    EXPECT_EQ(Rows(*form)->currentRow(), 2);
}

TEST_F(MoveListWindow, ContinueFromHereIsGreyedWhereUndoWouldNotGo)
{
    auto form = MakeForm();
    Apply(*form, {.Width = 5, .Height = 5, .Types = {-1, TypeHuman, TypeComputer, TypeNone, TypeNone}, .Level = 1});
    NewGame(*form);
    Play(*form, 1);
    // Cursor 2 means that Red's move and the computer's answer are both made; a view started
    // earlier could catch the game with the answer still to come.
    ASSERT_TRUE(PumpUntil([&] { return Settled(*form->Engine) && form->Engine->History.Cursor() == 2; }));
    // After Red's move Blue, the computer, was to move: no undo lands there.
    form->ViewMove(1);
    EXPECT_FALSE(form->KuvekTab().MoveList()->ContinueButton()->isEnabled());
    // At the start Red, a human, is to move, so this position is one an undo can reach and the
    // button is live again.
    form->ViewMove(0);
    EXPECT_TRUE(form->KuvekTab().MoveList()->ContinueButton()->isEnabled());
    form->EndView();
}

// The list's own menu saves and opens as the keys do.
TEST_F(MoveListWindow, TheListsMenuSavesAndOpensTheGame)
{
    auto form = MakeForm();
    Apply(*form, TwoHumans(5, 5));
    NewGame(*form);
    Play(*form, 3);
    const TGameHistory played = form->Engine->History;
    const QString file = files_.filePath(QStringLiteral("menu.kuvek"));
    // Keeps the flag of each request for a file name, in order: true for saving, false for
    // opening. The comparison at the end also fails if an action asks twice.
    std::vector<bool> asked;
    form->RecordFileName = [&](bool save) {
        asked.push_back(save);
        return file;
    };
    QListWidget* rows = Rows(*form);
    EXPECT_EQ(rows->contextMenuPolicy(), Qt::ActionsContextMenu);
    auto* save = rows->findChild<QAction*>(QStringLiteral("SaveGameAction"));
    auto* open = rows->findChild<QAction*>(QStringLiteral("OpenGameAction"));
    ASSERT_TRUE(save && open);
    // With this menu policy Qt builds the menu from the widget's own actions, so being a child of
    // the list is not enough: both must be among its actions.
    EXPECT_TRUE(rows->actions().contains(save) && rows->actions().contains(open));
    EXPECT_TRUE(save->text().startsWith(QStringLiteral("Save game…")));
    EXPECT_TRUE(open->text().startsWith(QStringLiteral("Open game…")));
    save->trigger();
    ASSERT_TRUE(QFile::exists(file));
    // A new game empties the history, so the moves found afterwards must have come from the file.
    NewGame(*form);
    open->trigger();
    ASSERT_TRUE(form->OpenedRecord());
    EXPECT_TRUE(SameGame(form->OpenedRecord()->History, played));
    EXPECT_EQ(asked, (std::vector<bool>{true, false}));
}

TEST_F(MoveListWindow, ASavedGameOpensToTheSameMovesAndContinuesAsANewGame)
{
    auto form = MakeForm();
    Apply(*form, TwoHumans(5, 5));
    NewGame(*form);
    Play(*form, 6);
    // A copy is needed, as the new game started below clears the engine's own history.
    const TGameHistory played = form->Engine->History;
    const QString file = files_.filePath(QStringLiteral("game.kuvek"));
    form->RecordFileName = [&](bool) { return file; };
    form->SaveGameRecord();
    ASSERT_TRUE(QFile::exists(file));
    NewGame(*form);
    ASSERT_TRUE(form->Engine->History.Entries().empty());

    form->OpenGameRecord();
    ASSERT_TRUE(form->OpenedRecord());
    EXPECT_TRUE(SameGame(form->OpenedRecord()->History, played));
    QListWidget* rows = Rows(*form);
    ASSERT_EQ(rows->count(), 7);
    for (int k = 1; k <= 6; ++k)
        EXPECT_TRUE(rows->item(k)->text().contains(
            QString::fromStdString(FormatMove(played.Entries()[static_cast<std::size_t>(k - 1)]))));
    EXPECT_TRUE(form->Engine->History.Entries().empty()) << "the game in play is not the record";
    // An opened record starts at row 0, so the first Right shows one move and the sixth shows the
    // last. Each time the expected board is found by undoing a copy of the game played.
    for (std::size_t moves = 1; moves <= 6; ++moves) {
        QTest::keyClick(rows, Qt::Key_Right);
        TGameHistory at = played;
        TGamePosition p = at.Position();
        while (at.Cursor() > moves)
            at.Undo(p);
        EXPECT_TRUE(BoardShows(*form, p.Owner, 5, 5)) << moves;
    }
    form->ViewMove(3);
    // Continuing turns the record into the game in play: no opened record remains, and the
    // engine's history holds all six moves with its cursor at 3.
    form->KuvekTab().MoveList()->ContinueButton()->click();
    EXPECT_FALSE(form->OpenedRecord());
    ASSERT_TRUE(PumpUntil([&] { return Settled(*form->Engine); }));
    EXPECT_EQ(form->Engine->History.Cursor(), 3u);
    EXPECT_EQ(form->Engine->State, StateAwaitFrom);
    TGameHistory at = played;
    TGamePosition p = at.Position();
    while (at.Cursor() > 3)
        at.Undo(p);
    EXPECT_EQ(form->Engine->History.Position(), p);
    EXPECT_EQ(form->Engine->Owner, p.Owner);
    EXPECT_TRUE(BoardShows(*form, p.Owner, 5, 5));
    EXPECT_EQ(Rows(*form)->count(), 7) << "the moves after the one continued from can be redone";
    EXPECT_EQ(Rows(*form)->currentRow(), 3);
}

TEST_F(MoveListWindow, ABadRecordIsRefusedWithItsLineAndTheGameInPlayStays)
{
    auto form = MakeForm();
    Apply(*form, TwoHumans(5, 5));
    NewGame(*form);
    Play(*form, 3);
    const TGameHistory played = form->Engine->History;
    const std::string good = *FormatGameRecord(RecordOfGame(*form->Engine, "2027-01-05"));
    struct Bad {
        const char* Name;
        std::string Text;
        QString Line;
    };
    // An empty line parts the head of the record from its moves, so cutting at body + 2 keeps a
    // valid head and puts the fault in the first line of moves.
    const std::size_t body = good.find("\n\n");
    ASSERT_NE(body, std::string::npos);
    const int bodyLine = static_cast<int>(std::count(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(body), '\n')) + 3;
    // The second record is well formed but cannot be played: even if the first a1-a3 is legal, it
    // is a jump that empties a1 and leaves the next one nothing to move. The third fails earlier,
    // as zz names no cell.
    const std::vector<Bad> bads{
        {"garbage first line", "hello\n" + good, QStringLiteral("Line 1:")},
        {"an illegal move", good.substr(0, body + 2) + "a1-a3 a1-a3 a1-a3\n", QStringLiteral("Line %1:").arg(bodyLine)},
        {"no move at all", good.substr(0, body + 2) + "zz\n", QStringLiteral("Line %1:").arg(bodyLine)},
    };
    for (const Bad& bad : bads) {
        SCOPED_TRACE(bad.Name);
        const QString file = files_.filePath(QString::fromLatin1(bad.Name) + QStringLiteral(".kuvek"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bad.Text.data(), static_cast<qint64>(bad.Text.size()));
        // Closing writes out what is buffered; the window reads the same file right after.
        out.close();
        form->RecordFileName = [&](bool) { return file; };
        form->OpenGameRecord();
        // Taking the boxes in each round keeps the count per file, so exactly one message must
        // belong to this record.
        const QStringList boxes = TakeBoxes();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].contains(bad.Line)) << boxes[0].toStdString();
        EXPECT_FALSE(form->OpenedRecord());
        EXPECT_EQ(form->Engine->History.Entries(), played.Entries());
        EXPECT_EQ(form->Engine->State, StateAwaitFrom);
        // Still the start and the three moves played, so the list was not switched to the refused
        // record.
        EXPECT_EQ(Rows(*form)->count(), 4);
    }
}

} // namespace

namespace {

TEST_F(MoveListWindow, The3DTabShowsTheSameMovesOnOneLineUnderItsUnchangedPanel)
{
    auto form = MakeForm();
    // Taken before a game exists, so that a panel pushed aside by the growing list would show up
    // in the comparison below.
    const QRect panel = Child<QWidget>(*form, "GLPanel1")->geometry();
    Apply(*form, TwoHumans(5, 5));
    NewGame(*form);
    Play(*form, 3);
    TMoveList* list = form->Tabs3D().MoveList();
    ASSERT_EQ(list->Rows()->count(), 4);
    // Both tabs have a list of their own; equal texts row by row show that one history feeds them
    // both.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(list->Rows()->item(k)->text(), Rows(*form)->item(k)->text());
    EXPECT_EQ(list->Rows()->currentRow(), 3);
    Child<QPushButton>(*form, "UndoButton")->click();
    EXPECT_EQ(list->Rows()->currentRow(), 2);
    EXPECT_EQ(Child<QWidget>(*form, "GLPanel1")->geometry(), panel);
    const QRect strip = list->geometry();
    EXPECT_GE(strip.top(), panel.bottom()) << "the strip lies under the panel";
}

} // namespace

namespace {

// A computer's search would play its move on the board looked at: it waits for the view to end, and the computer
// then searches anew and moves.
TEST_F(MoveListWindow, AComputerSearchingWhenTheViewStartsMovesOnlyOnceItEnds)
{
    auto form = MakeForm();
    // A large field and a high level make the search last long enough for the view to begin while
    // it runs.
    Apply(*form, {.Width = 11, .Height = 9, .Types = {-1, TypeHuman, TypeComputer, TypeNone, TypeNone}, .Level = 5});
    NewGame(*form);
    TGkuvek& e = *form->Engine;
    ClickCell(*form, 1, 1);
    // Set up before the second click, because that click completes Red's move and so brings on the
    // search. The view opens once, at the first sign of progress.
    const auto viewed = OnceWhileSearching(*form, [&] { return e.ProgressPos >= 1; }, [&] { form->ViewMove(0); });
    const int s = form->CellSize;
    // The middle of cell 2,2: with cells of 40 pixels, 40 + 20 = 60 in both directions.
    QTest::mouseClick(Child<TImage>(*form, "Image1"), Qt::LeftButton, {}, QPoint(s + s / 2, s + s / 2));
    ASSERT_TRUE(PumpUntil([&] { return *viewed && !e.Thinking(); }));
    // The condition is never true, so this runs the event loop for the full 300 ms and gives a
    // late computer move the time to appear. Its result says nothing and is dropped.
    PumpUntil([] { return false; }, 300);
    EXPECT_FALSE(e.Thinking());
    ASSERT_TRUE(form->Viewing());
    EXPECT_EQ(e.History.Cursor(), 1u) << "the computer has not moved while one looks";
    TGamePosition start = e.History.StartPosition();
    EXPECT_TRUE(BoardShows(*form, start.Owner, 11, 9));
    form->EndView();
    // The long limit leaves room for a whole new search. Cursor 2 with a source awaited means that
    // Blue has answered and Red is on turn.
    ASSERT_TRUE(PumpUntil([&] { return Settled(e) && e.History.Cursor() == 2 && e.State == StateAwaitFrom; }, 60000));
    EXPECT_EQ(e.Current, 1);
}

} // namespace

// "Analyse" in the list's room analyses the game in play in a window beside this one while the game goes on; the
// marks come into the rows, a point of the chart views its position with the better move framed, and a new game
// clears it all.
TEST_F(MoveListWindow, AnalysisMarksTheRowsAndAChartPointViewsItsPositionWithTheBetterMoveFramed)
{
    auto form = MakeForm();
    form->show();
    Apply(*form, TwoHumans(5, 5));
    NewGame(*form);
    Play(*form, 8);
    TGkuvek& e = *form->Engine;
    TAnalysisPanel* panel = form->AnalysisPanel();
    panel->SetMoveTime(10);
    auto* window = Child<TAnalysisWindow>(*form, "AnalysisWindow");
    EXPECT_FALSE(window->isVisible()) << "the chart shows only once asked for";
    Child<QPushButton>(*form, "ListAnalyseButton")->click();
    EXPECT_TRUE(window->isVisible());
    const QRect screen = form->screen()->availableGeometry();
    // The window goes to the right if it fits there: with the frame ending at 800 and a window 400
    // wide, a screen ending at 1919 has room, as 1200 is less. On one ending at 1199 it must only
    // stay within the screen's right edge.
    if (form->frameGeometry().right() + window->width() < screen.right())
        EXPECT_GT(window->x(), form->frameGeometry().right()) << "beside the main window";
    else
        EXPECT_LE(window->geometry().right(), screen.right()) << "on the screen, over the main window's right edge";
    ASSERT_TRUE(panel->Running());
    // The game goes on meanwhile: two more moves, which the analysis does not mark.
    Play(*form, 2);
    EXPECT_EQ(e.History.Cursor(), 10u);
    ASSERT_TRUE(PumpUntil([&] { return !panel->Running(); }));
    ASSERT_TRUE(panel->Analysis().Complete);
    // Eight is the number of moves made when the analysis began; the two played meanwhile get no
    // mark.
    const std::vector<QString> marks = MoveMarkTexts(panel->Analysis(), 8);
    QListWidget* rows = Rows(*form);
    ASSERT_EQ(rows->count(), 11);
    int marked = 0;
    for (std::size_t k = 0; k < 8; ++k) {
        const QString row = rows->item(static_cast<int>(k + 1))->text();
        // The two sides must agree: a row with a mark ends in a space and that mark, and one
        // without a mark must not end in a bare space.
        EXPECT_EQ(row.endsWith(u' ' + marks[k]), !marks[k].isEmpty()) << row.toStdString();
        marked += !marks[k].isEmpty();
    }
    EXPECT_GT(marked, 0) << "the first legal move each time loses somewhere";
    for (int k : {9, 10})
        EXPECT_FALSE(rows->item(k)->text().contains(u'?'));

    // A click on a point of a marked move's position shows it, with the expert's move framed.
    std::size_t p = 1;
    // The search starts at 1 because the click below reads the standing at point - 1, which
    // position 0 does not have. Position p is the one before move p + 1, where the better move
    // could have been played.
    while (p < 8 && !panel->BetterMove(p))
        ++p;
    ASSERT_LT(p, 8u) << "a marked move after the first";
    TAnalysisChart* chart = panel->Chart();
    const int point = static_cast<int>(p);
    // The chart turns the position's number and player 1's standing into a pixel, so the click
    // lands on a drawn point whatever the chart's size.
    QTest::mouseClick(chart, Qt::LeftButton, {}, chart->PointAt(point, chart->Standings()[point - 1][1]));
    ASSERT_TRUE(form->Viewing());
    EXPECT_EQ(form->KuvekTab().MoveList()->Viewed(), static_cast<std::size_t>(point));
    EXPECT_EQ(chart->CurrentMove(), point);
    TGameHistory at = e.History;
    TGamePosition position = at.Position();
    while (at.Cursor() > static_cast<std::size_t>(point))
        at.Undo(position);
    EXPECT_TRUE(BoardShows(*form, position.Owner, 5, 5));
    EXPECT_EQ(form->Board2D->BetterMove(), panel->BetterMove(static_cast<std::size_t>(point)));
    // The canvas holds the frame on the move's cells, with the coordinates as by default and once they are off (the
    // board is placed anew): drawing it once more on a copy changes nothing.
    for (const bool coordinates : {true, false}) {
        SCOPED_TRACE(coordinates);
        Child<QCheckBox>(*form, "CoordinatesCheck")->setChecked(coordinates);
        // Makes sure the box really took effect; otherwise both rounds would test the same layout.
        ASSERT_EQ(form->Look.Coordinates, coordinates);
        EXPECT_TRUE(BoardShows(*form, position.Owner, 5, 5));
        const std::optional<TFramedMove> better = panel->BetterMove(p);
        const QImage& canvas = Child<TImage>(*form, "Image1")->Canvas();
        // A copy, so that drawing does not touch the board's own image. If the frames are already
        // there, drawing them again on both cells alters no pixel; a missing or shifted frame
        // makes the images differ.
        QImage framed = canvas.copy();
        for (const auto& [c, r] : {std::pair(better->FromCol, better->FromRow), std::pair(better->ToCol, better->ToRow)})
            DrawBetterMoveFrame2D(framed, form->CellSize, c, r);
        EXPECT_EQ(framed, canvas);
    }
    EXPECT_EQ(e.History.Cursor(), 10u) << "looking changes no game";
    QTest::keyClick(rows, Qt::Key_End);
    EXPECT_FALSE(form->Viewing());
    EXPECT_FALSE(form->Board2D->BetterMove()) << "the game in play frames no better move";

    Child<QPushButton>(*form, "Button1")->click();
    // The empty history shows that the new game has replaced the old one; only then must the
    // analysis and its chart be empty too.
    ASSERT_TRUE(PumpUntil([&] { return Settled(e) && e.History.Entries().empty(); }));
    EXPECT_TRUE(panel->Analysis().Moves.empty());
    EXPECT_EQ(chart->Moves(), 0);
}
