// The window on a real X display with a window manager (run by real_window.sh): resized and maximized
// from outside as a player would, its board filling the room on the screen, clicks through the X server
// playing on the corner cells of an 11 x 9 field, and the size left there again after a restart.
#include <window_fixture.h>

#include "monkey_scene.h"

#include <board_keys.h>
#include <board_labels.h>
#include <analysis_window.h>
#include <game_record.h>
#include <move_list.h>
#include <tglpanel.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace {

bool Xdotool(const QStringList& arguments)
{
    QProcess run;
    run.start(QStringLiteral("xdotool"), arguments);
    return run.waitForFinished(10000) && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
}

QString Id(const QWidget& window) { return QString::number(window.winId()); }

// Where screenshots go for a person to look at; none unless asked for.
void Keep(const QImage& shot, const QString& name)
{
    const QString folder = qEnvironmentVariable("KUVEK_SCREENSHOTS");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        shot.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace

class RealWindow : public WindowTest {
protected:
    std::unique_ptr<TForm1> Start()
    {
        TFormOptions options;
        options.DataDirs = {DataDir()};
        auto form = std::make_unique<TForm1>(options);
        AttachScene(*form);
        const QString unframed = Child<QLineEdit>(*form, "edit3")->text();
        form->show();
        // The window manager frames it; the window is fitted once more with the frame.
        EXPECT_TRUE(PumpUntil([&] { return form->isVisible() && Child<QLineEdit>(*form, "edit3")->text() != unframed; }, 10000));
        PumpUntil([] { return false; }, 300);
        return form;
    }

    static bool Settle(TForm1& form, QSize size)
    {
        return PumpUntil([&] { return form.size() == size; }, 10000);
    }

    // The screen's own pixels of the window's board: the largest cells that fit its room, centred, and
    // each corner cell showing what the engine holds there.
    void ExpectBoardFillsItsRoom(TForm1& form, const QString& shotName)
    {
        PumpUntil([] { return false; }, 300);
        const int cols = form.Engine->FieldWidth, rows = form.Engine->FieldHeight, s = form.CellSize;
        const QRect room = Child<TImage>(form, "Image1")->Area();
        // "Coordinates" (on by default) take a margin above and to the left of the cells.
        auto margin = [&form](int cell) { return form.Look.Coordinates ? LabelMargin(cell) : 0; };
        EXPECT_TRUE(cols * (s + 1) + margin(s + 1) > room.width() || rows * (s + 1) + margin(s + 1) > room.height());
        const QRect block = Child<TImage>(form, "Image1")->geometry().adjusted(-margin(s), -margin(s), 0, 0);
        EXPECT_LE(std::abs(block.center().x() - room.center().x()), 1);
        EXPECT_LE(std::abs(block.center().y() - room.center().y()), 1);
        const QRect window(form.mapToGlobal(QPoint(0, 0)), form.size());
        const QImage shot = form.screen()->grabWindow(0, window.x(), window.y(), window.width(), window.height()).toImage();
        Keep(shot, shotName);
        ASSERT_EQ(shot.size(), form.size());
        const QPoint board = Child<TImage>(form, "Image1")->mapTo(&form, QPoint(0, 0));
        // On the screen each label shows dark strokes in its box.
        if (form.Look.Coordinates)
            for (const TBoardLabel& label : BoardLabels(QRect(board, QSize(cols * s, rows * s)), cols, rows, s)) {
                int dark = 0;
                for (int y = label.Box.top(); y <= label.Box.bottom(); ++y)
                    for (int x = label.Box.left(); x <= label.Box.right(); ++x)
                        dark += qGray(shot.pixel(x, y)) < 96;
                EXPECT_GT(dark, 3) << label.Text.toStdString();
            }
        for (const QPoint corner : {QPoint(1, 1), QPoint(cols, 1), QPoint(1, rows), QPoint(cols, rows)}) {
            const int owner = form.Engine->Owner(corner.x(), corner.y());
            const QPoint middle = board + QPoint((corner.x() - 1) * s + s / 2, (corner.y() - 1) * s + s / 2);
            EXPECT_EQ(shot.pixel(middle) & 0xFFFFFF, owner ? Rgb(form.Look.Colors[owner]) : Rgb(Silver))
                << corner.x() << "," << corner.y();
        }
    }

    // Two humans' moves clicked through the X server: each the first legal move, its source and then its target.
    void PlayByClicks(TForm1& form, int moves)
    {
        const TGkuvek& e = *form.Engine;
        const int s = form.CellSize;
        auto clickCell = [&](int col, int row) {
            const QPoint at = Child<TImage>(form, "Image1")->mapToGlobal(QPoint((col - 1) * s + s / 2, (row - 1) * s + s / 2));
            return Xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                            QStringLiteral("click"), QStringLiteral("1")});
        };
        for (int k = 0; k < moves; ++k) {
            const std::optional<Move> m = FirstMove(e);
            ASSERT_TRUE(m);
            const std::size_t before = e.History.Cursor();
            ASSERT_TRUE(clickCell(m->Col, m->Row));
            ASSERT_TRUE(PumpUntil([&] { return e.State == StateAwaitTo; }, 5000));
            ASSERT_TRUE(clickCell(m->ToCol, m->ToRow));
            ASSERT_TRUE(PumpUntil([&] { return e.History.Cursor() == before + 1 && Settled(e); }, 5000));
        }
    }

    // The screen's own pixels of the flat board: each cell's middle in its owner's colour in `position`.
    void ExpectScreenShows(TForm1& form, const TGamePosition& position, int cols, int rows, const QString& shotName)
    {
        const int s = form.CellSize;
        const QRect window(form.mapToGlobal(QPoint(0, 0)), form.size());
        const QImage shot = form.screen()->grabWindow(0, window.x(), window.y(), window.width(), window.height()).toImage();
        Keep(shot, shotName);
        const QPoint board = Child<TImage>(form, "Image1")->mapTo(&form, QPoint(0, 0));
        for (int c = 1; c <= cols; ++c)
            for (int r = 1; r <= rows; ++r) {
                const int owner = position.Owner(c, r);
                const QPoint middle = board + QPoint((c - 1) * s + s / 2, (r - 1) * s + s / 2);
                EXPECT_EQ(shot.pixel(middle) & 0xFFFFFF, owner ? Rgb(form.Look.Colors[owner]) : Rgb(Silver))
                    << shotName.toStdString() << " cell " << c << "," << r;
            }
    }

    // Clicks through the X server on the middle of each corner cell: a chip of the player to move is
    // taken there, and put down again by the next click.
    void ExpectCornerClicksPlayThere(TForm1& form)
    {
        const TGkuvek& e = *form.Engine;
        const int cols = e.FieldWidth, rows = e.FieldHeight, s = form.CellSize;
        int taken = 0;
        for (const QPoint corner : {QPoint(1, 1), QPoint(cols, 1), QPoint(1, rows), QPoint(cols, rows)}) {
            const QPoint at = Child<TImage>(form, "Image1")->mapToGlobal(QPoint((corner.x() - 1) * s + s / 2, (corner.y() - 1) * s + s / 2));
            const QStringList click{QStringLiteral("mousemove"), QString::number(at.x()),
                                    QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")};
            const bool own = e.Owner(corner.x(), corner.y()) == e.Current;
            ASSERT_TRUE(Xdotool(click));
            EXPECT_TRUE(PumpUntil([&] { return form.KuvekTab().Keys()->Col() == corner.x() && form.KuvekTab().Keys()->Row() == corner.y(); }, 5000))
                << "the click reached " << form.KuvekTab().Keys()->Col() << "," << form.KuvekTab().Keys()->Row();
            if (!own)
                continue;
            EXPECT_TRUE(PumpUntil([&] { return e.State == StateAwaitTo; }, 5000));
            EXPECT_EQ(QPoint(e.SelCol, e.SelRow), corner);
            ASSERT_TRUE(Xdotool(click));
            EXPECT_TRUE(PumpUntil([&] { return e.State == StateAwaitFrom; }, 5000));
            ++taken;
        }
        EXPECT_EQ(taken, 2) << "the first player's two corners";
    }
};

TEST_F(RealWindow, ResizedAndMaximizedTheBoardFillsItsRoomAndCornerClicksPlayAndTheSizeStays)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    ASSERT_EQ(screen, QSize(1920, 1200)) << "run by real_window.sh";
    {
        auto form = Start();
        const QSize start = form->size();
        Apply(*form, TwoHumans(11, 9));
        NewGame(*form);
        ExpectBoardFillsItsRoom(*form, QStringLiteral("start"));

        for (const QSize size : {QSize(800, 520), QSize(1600, 1050)}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
            ASSERT_TRUE(Xdotool({QStringLiteral("windowsize"), Id(*form), QString::number(size.width()),
                                 QString::number(size.height())}));
            ASSERT_TRUE(Settle(*form, size)) << form->width() << "x" << form->height();
            ExpectBoardFillsItsRoom(*form, QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
            ExpectCornerClicksPlayThere(*form);
        }

        // The 3D panel fills its scaled place on the screen: the scene's pixels reach its corners.
        {
            const QRect place = Child<TGLPanel>(*form, "GLPanel1")->geometry();
            form->Pages()->setCurrentWidget(form->Page(4));
            PumpUntil([] { return false; }, 1500);
            EXPECT_EQ(Child<TGLPanel>(*form, "GLPanel1")->geometry(), place);
            EXPECT_GT(place.width(), 433 * 2);
            const QRect panel(Child<TGLPanel>(*form, "GLPanel1")->mapToGlobal(QPoint(0, 0)), place.size());
            const QImage shot = form->screen()->grabWindow(0, panel.x(), panel.y(), panel.width(), panel.height()).toImage();
            Keep(shot, QStringLiteral("3d-1600x1050"));
            const QColor face = form->palette().color(QPalette::Window);
            for (const QPoint at : {QPoint(3, 3), QPoint(panel.width() - 4, 3), QPoint(3, panel.height() - 4),
                                    QPoint(panel.width() - 4, panel.height() - 4)})
                EXPECT_NE(shot.pixelColor(at), face) << at.x() << "," << at.y();
            form->Pages()->setCurrentWidget(form->Page(1));
            NewGame(*form);
        }

        form->showMaximized();
        ASSERT_TRUE(PumpUntil([&] { return form->isMaximized() && form->width() > 1600; }, 10000));
        PumpUntil([] { return false; }, 300);
        EXPECT_GE(form->width(), start.width());
        ExpectBoardFillsItsRoom(*form, QStringLiteral("maximized"));
        ExpectCornerClicksPlayThere(*form);

        form->showNormal();
        ASSERT_TRUE(Settle(*form, QSize(1600, 1050)));
        form->close();
    }
    {
        // The size left is the size at the next start.
        auto form = Start();
        EXPECT_EQ(form->size(), QSize(1600, 1050));
        form->showMaximized();
        ASSERT_TRUE(PumpUntil([&] { return form->isMaximized(); }, 10000));
        form->close();
    }
    {
        auto form = Start();
        EXPECT_TRUE(PumpUntil([&] { return form->isMaximized(); }, 10000)) << "left maximized, it starts maximized";
        form->showNormal();
        EXPECT_TRUE(Settle(*form, QSize(1600, 1050)));
    }
}

TEST_F(RealWindow, TheHelpFitsA768PixelScreenWithItsFrameAndScrolls)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1366, 768)) << "run by real_window.sh";
    auto form = Start();
    bool checked = false;
    Boxes.Hold = true;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        Boxes.Hold = false;
        ASSERT_NE(box, nullptr);
        Boxes.Hold = true;
        // The window manager frames it as it framed the window (Qt may learn of the frame late).
        PumpUntil([&] { return box->frameGeometry().height() > box->height(); }, 3000);
        PumpUntil([] { return false; }, 300);
        Boxes.Hold = false;
        checked = true;
        const QRect screen = box->screen()->geometry();
        const QMargins frame(form->geometry().left() - form->frameGeometry().left(),
                             form->geometry().top() - form->frameGeometry().top(),
                             form->frameGeometry().right() - form->geometry().right(),
                             form->frameGeometry().bottom() - form->geometry().bottom());
        ASSERT_GT(frame.top(), 0) << "the window has a title bar";
        const QRect outer = box->geometry().marginsAdded(frame);
        Keep(box->screen()->grabWindow(0).toImage(), QStringLiteral("help-768"));
        EXPECT_LE(outer.height(), screen.height());
        EXPECT_GE(outer.top(), screen.top());
        EXPECT_LE(outer.bottom(), screen.bottom());
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()))) << "OK is on the screen";
        auto* scroll = box->findChild<QScrollArea*>(QStringLiteral("HelpScroll"));
        ASSERT_NE(scroll, nullptr);
        EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    });
    form->ShowRules();
    EXPECT_TRUE(checked);
    TakeBoxes();
}

// Through the X server as a player: two humans play, Ctrl+S saves the game, a new game starts, Ctrl+O opens the
// record, and each Right on the move list shows on the screen the position after that many moves.
TEST_F(RealWindow, ARecordSavedAndOpenedStepsThroughTheSamePositions)
{
    QTemporaryDir files;
    const QString file = files.filePath(QStringLiteral("played.kuvek"));
    auto form = Start();
    form->RecordFileName = [&](bool) { return file; };
    Apply(*form, TwoHumans(5, 5));
    NewGame(*form);
    const TGkuvek& e = *form->Engine;
    PlayByClicks(*form, 6);
    const TGameHistory played = e.History;
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("--window"), Id(*form), QStringLiteral("ctrl+s")}));
    ASSERT_TRUE(PumpUntil([&] { return QFile::exists(file); }, 5000));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("--window"), Id(*form), QStringLiteral("ctrl+n")}));
    ASSERT_TRUE(PumpUntil([&] { return Settled(e) && e.History.Entries().empty() && e.State == StateAwaitFrom; }, 5000));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("--window"), Id(*form), QStringLiteral("ctrl+o")}));
    ASSERT_TRUE(PumpUntil([&] { return form->OpenedRecord().has_value(); }, 5000));
    EXPECT_TRUE(SameGame(form->OpenedRecord()->History, played));
    EXPECT_EQ(form->KuvekTab().MoveList()->Rows()->count(), 7);
    for (std::size_t moves = 0; moves <= 6; ++moves) {
        if (moves > 0) {
            ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("--window"), Id(*form), QStringLiteral("Right")}));
        }
        ASSERT_TRUE(PumpUntil([&] { return form->KuvekTab().MoveList()->Viewed() == moves; }, 5000)) << moves;
        PumpUntil([] { return false; }, 200);
        TGameHistory at = played;
        TGamePosition p = at.Position();
        while (at.Cursor() > moves)
            at.Undo(p);
        ExpectScreenShows(*form, p, 5, 5, QStringLiteral("record-move-%1").arg(moves));
    }
    // Escape returns to the new game, which waited.
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("--window"), Id(*form), QStringLiteral("Escape")}));
    ASSERT_TRUE(PumpUntil([&] { return !form->OpenedRecord(); }, 5000));
    EXPECT_TRUE(e.History.Entries().empty());
    EXPECT_EQ(e.TurnHolds(), 0);
}

// Through the X server as a player: two humans play, "Analyse" under the buttons opens the chart beside the window,
// and a click on a point of it shows on the screen the position after that move.
TEST_F(RealWindow, AnAnalysisChartPointClickedShowsItsPosition)
{
    auto form = Start();
    Apply(*form, TwoHumans(5, 5));
    NewGame(*form);
    const TGkuvek& e = *form->Engine;
    PlayByClicks(*form, 6);
    TAnalysisPanel* panel = form->AnalysisPanel();
    panel->SetMoveTime(20);
    auto click = [](const QWidget& widget, QPoint at) {
        const QPoint global = widget.mapToGlobal(at);
        return Xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                        QStringLiteral("click"), QStringLiteral("1")});
    };
    const auto* analyse = Child<QPushButton>(*form, "ListAnalyseButton");
    ASSERT_TRUE(click(*analyse, analyse->rect().center()));
    auto* window = Child<TAnalysisWindow>(*form, "AnalysisWindow");
    ASSERT_TRUE(PumpUntil([&] { return window->isVisible() && !panel->Running() && panel->Analysis().Complete; }, 20000));
    PumpUntil([] { return false; }, 500);
    TAnalysisChart* chart = panel->Chart();
    ASSERT_EQ(chart->Moves(), 6);
    const QRect frame(window->mapToGlobal(QPoint(0, 0)), window->size());
    Keep(window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage(),
         QStringLiteral("analysis-window"));
    const QRect main = form->frameGeometry();
    const QRect board(Child<TImage>(*form, "Image1")->mapToGlobal(QPoint(0, 0)), Child<TImage>(*form, "Image1")->size());
    const QRect screen = form->screen()->availableGeometry();
    if (screen.right() - main.right() >= window->frameGeometry().width()) {
        EXPECT_FALSE(frame.intersects(main)) << "the chart beside the window";
    }
    EXPECT_FALSE(frame.intersects(board)) << "the board left free";
    EXPECT_TRUE(screen.contains(frame));
    for (const int move : {4, 2}) {
        ASSERT_TRUE(click(*chart, chart->PointAt(move, chart->Standings()[static_cast<std::size_t>(move - 1)][1])));
        ASSERT_TRUE(PumpUntil([&] { return form->KuvekTab().MoveList()->Viewed() == static_cast<std::size_t>(move); }, 5000))
            << move;
        PumpUntil([] { return false; }, 200);
        TGameHistory at = e.History;
        TGamePosition p = at.Position();
        while (at.Cursor() > static_cast<std::size_t>(move))
            at.Undo(p);
        ExpectScreenShows(*form, p, 5, 5, QStringLiteral("analysis-move-%1").arg(move));
        EXPECT_EQ(chart->CurrentMove(), move);
    }
    EXPECT_EQ(e.History.Cursor(), 6u) << "looking changes no game";
}
