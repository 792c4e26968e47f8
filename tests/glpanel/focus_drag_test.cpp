/*
 * Checks how TGLPanel reports focus and drags, by comparing event logs. The fixture shows a line
 * edit above two touching panels; LogFocus and LogDrag set hooks that append a text for each event
 * to one shared log. A test sets its hooks first, then sends mouse or key events or moves the
 * focus, and compares the whole log, so that order, repeats and unexpected events all count. Mouse
 * events go to a panel's inner GL window in that window's coordinates, while a drag event is
 * logged in those of the panel it concerns. The cursor test reads Qt's override cursor instead.
 */
#include "tglpanel.h"
#include "x_window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

std::string At(int x, int y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

std::string StateName(TDragState state)
{
    // Without a default a compiler can warn of a state that has no name here.
    switch (state) {
    case dsDragEnter:
        return "enter";
    case dsDragLeave:
        return "leave";
    case dsDragMove:
        return "move";
    }
    return "?";
}

// The cursor Qt shows over everything, or none.
int OverrideShape()
{
    // No cursor shape equals -1, as Qt's shapes start at 0 with ArrowCursor.
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : -1;
}

// Presses the left button at the first point, moves through the others and releases at the last.
void DragAlong(QWindow* w, std::initializer_list<QPoint> path)
{
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, *path.begin());
    // The loop sends the press point once more; the expected logs hold no move for it. Points past
    // the window's edge still go to w, as they do when a pressed button holds the mouse.
    for (const QPoint& p : path)
        QTest::mouseMove(w, p);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, *std::prev(path.end()));
}

// A line edit above two 200×120 panels that touch, left and right.
class FocusAndDrag : public ::testing::Test {
protected:
    void SetUp() override
    {
        top = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(top.get());
        // No margins or spacing, so that the panels touch and a drag passes from one straight to
        // the other.
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        edit = new QLineEdit(top.get());
        column->addWidget(edit);
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        column->addLayout(row);
        const auto add = [&](const char* name) {
            auto* panel = new TGLPanel(top.get());
            panel->setObjectName(name);
            panel->setFixedSize(200, 120);
            row->addWidget(panel);
            return panel;
        };
        left = add("left");
        right = add("right");
        // winId creates the native window, so this call has one to work on before anything is
        // shown.
        KeepContentsOffscreen(top->winId());
        top->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(left->GLWindow()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(right->GLWindow()));
        // The drag tests count on this offset of 200: x = 250 in the left window is x = 50 in the
        // right panel.
        ASSERT_EQ(right->x() - left->x(), 200);
        ASSERT_EQ(right->y(), left->y());
        // Qt's own notion of the active window: the X server's input focus is contended by the
        // other tests on the same display.
        QApplication::setActiveWindow(top.get());
        // The focus starts outside both panels, so that a panel's first focus is a real enter. It
        // comes after the activation because hasFocus needs an active window.
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
    }
    // Both panels exist even if SetUp stopped at an assertion, since they are made before the
    // first one.
    void TearDown() override
    {
        // A failed test must not leave its drag to the next one.
        left->EndDrag(false);
        right->EndDrag(false);
    }

    void LogFocus(TGLPanel& panel)
    {
        panel.OnEnter = [this](TGLPanel& p) { log.push_back("enter " + p.objectName().toStdString()); };
        panel.OnExit = [this](TGLPanel& p) { log.push_back("exit " + p.objectName().toStdString()); };
    }
    // Every drag event of a panel, and any mouse event that should not come during a drag.
    void LogDrag(TGLPanel& panel, bool accept)
    {
        // The hooks copy name and accept, because they run after LogDrag has returned; only the
        // fixture is held by pointer.
        const auto name = [](TGLPanel& p) { return p.objectName().toStdString(); };
        panel.OnStartDrag = [this, name](TGLPanel& p) { log.push_back("start " + name(p)); };
        panel.OnDragOver = [this, name, accept](TGLPanel& p, TGLPanel& source, int x, int y, TDragState state,
                                                bool& accepted) {
            // The panel hands accepted over as true, so a hook that leaves it alone accepts the
            // drop.
            EXPECT_TRUE(accepted);
            accepted = accept;
            log.push_back("over " + name(p) + " " + StateName(state) + " " + At(x, y) + " from " + name(source));
        };
        panel.OnDragDrop = [this, name](TGLPanel& p, TGLPanel& source, int x, int y) {
            log.push_back("drop " + name(p) + " " + At(x, y) + " from " + name(source));
        };
        panel.OnEndDrag = [this, name](TGLPanel& p, TGLPanel* target, int x, int y) {
            log.push_back("end " + name(p) + " on " + (target ? name(*target) : "nothing") + " " + At(x, y));
        };
        panel.OnMouseDown = [this](TGLPanel&, Qt::MouseButton, TShiftState, int, int) { log.push_back("down"); };
        panel.OnMouseUp = [this](TGLPanel&, Qt::MouseButton, TShiftState, int, int) { log.push_back("up"); };
        panel.OnClick = [this](TGLPanel&) { log.push_back("click"); };
    }

    std::unique_ptr<QWidget> top;
    QLineEdit* edit;
    TGLPanel* left = nullptr;
    TGLPanel* right = nullptr;
    Log log;
};

}  // namespace

TEST_F(FocusAndDrag, ClickingTheInnerWindowEntersOnceAndLeavingExitsOnce)
{
    LogFocus(*left);
    LogFocus(*right);
    QTest::mouseClick(left->GLWindow(), Qt::LeftButton, Qt::NoModifier, {30, 30});
    // The panel already has the focus, so the second click adds no enter.
    QTest::mouseClick(left->GLWindow(), Qt::LeftButton, Qt::NoModifier, {60, 30});
    EXPECT_EQ(log, (Log{"enter left"}));
    EXPECT_TRUE(left->hasFocus());
    // The keys stay with the widgets, where the panel is the focus.
    EXPECT_NE(QGuiApplication::focusWindow(), left->GLWindow());

    QTest::mouseClick(right->GLWindow(), Qt::LeftButton, Qt::NoModifier, {30, 30});
    edit->setFocus();
    EXPECT_EQ(log, (Log{"enter left", "exit left", "enter right", "exit right"}));
}

TEST_F(FocusAndDrag, DeactivatingTheApplicationKeepsThePanelEntered)
{
    LogFocus(*left);
    left->setFocus();
    // hasFocus goes false with the active window, but no exit is logged until the focus moves to
    // another widget. The log therefore holds one pair, not two.
    QApplication::setActiveWindow(nullptr);
    EXPECT_FALSE(left->hasFocus());
    QApplication::setActiveWindow(top.get());
    EXPECT_TRUE(left->hasFocus());
    edit->setFocus();
    EXPECT_EQ(log, (Log{"enter left", "exit left"}));
}

TEST_F(FocusAndDrag, TabStopDecidesWhetherTabReachesThePanel)
{
    EXPECT_FALSE(left->TabStop());
    EXPECT_EQ(left->focusPolicy(), Qt::ClickFocus);
    LogFocus(*left);
    // With neither panel a tab stop, Tab finds nowhere to go and the edit keeps the focus.
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(edit->hasFocus());

    // Set by name through Qt's property system here, and through the setter below; both must
    // change the focus policy.
    left->setProperty("TabStop", true);
    EXPECT_TRUE(left->TabStop());
    EXPECT_EQ(left->focusPolicy(), Qt::StrongFocus);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(left->hasFocus());
    EXPECT_EQ(log, (Log{"enter left"}));

    left->SetTabStop(false);
    EXPECT_EQ(left->focusPolicy(), Qt::ClickFocus);
}

TEST_F(FocusAndDrag, AutomaticDragDropsOnAnAcceptingPanel)
{
    EXPECT_EQ(left->DragMode(), dmManual);
    EXPECT_EQ(left->DragCursor(), Qt::DragMoveCursor);
    left->SetDragMode(dmAutomatic);
    LogDrag(*left, false);
    LogDrag(*right, true);
    // Past the left panel's edge the pointer is over the right one.
    DragAlong(left->GLWindow(), {{20, 30}, {120, 30}, {250, 40}});
    // The leave of the left panel carries the last point over it, 120,30, not the point that left
    // it. On release the target gets its leave before the drop, and the source's end comes last.
    // The press and release of a drag reach no mouse hook, so there is no down, up or click.
    const Log expected{"start left",
                       "over left enter 20,30 from left",
                       "over left move 120,30 from left",
                       "over left leave 120,30 from left",
                       "over right enter 50,40 from left",
                       "over right leave 50,40 from left",
                       "drop right 50,40 from left",
                       "end left on right 50,40"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(left->Dragging());
}

TEST_F(FocusAndDrag, TheCursorShowsWhetherTheDropWouldBeAccepted)
{
    left->SetDragMode(dmAutomatic);
    left->SetDragCursor(Qt::PointingHandCursor);
    LogDrag(*right, true);
    QWindow* w = left->GLWindow();
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, {20, 30});
    EXPECT_TRUE(left->Dragging());
    // The left panel has no OnDragOver hook here and counts as refusing, even as the source. Over
    // the right one, which accepts, the source's own drag cursor shows.
    EXPECT_EQ(OverrideShape(), Qt::ForbiddenCursor);
    QTest::mouseMove(w, {250, 40});
    EXPECT_EQ(OverrideShape(), Qt::PointingHandCursor);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, {250, 40});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(FocusAndDrag, ARefusedDropEndsWithNoTargetAndNoDrop)
{
    left->SetDragMode(dmAutomatic);
    right->SetDragMode(dmAutomatic);
    LogDrag(*left, false);
    LogDrag(*right, false);
    // The right panel starts at 200, so -150 in its window is 50 in the left panel. After a
    // refusal the end has no target and the point 0,0.
    DragAlong(right->GLWindow(), {{50, 40}, {-150, 40}});
    const Log expected{"start right",
                       "over right enter 50,40 from right",
                       "over right leave 50,40 from right",
                       "over left enter 50,40 from right",
                       "over left leave 50,40 from right",
                       "end right on nothing 0,0"};
    EXPECT_EQ(log, expected);
}

TEST_F(FocusAndDrag, ManualDragStartsFromBeginDragAndDropsOnItself)
{
    LogDrag(*left, true);
    // Replaces the hook LogDrag has just set, so it must come after that call. In manual mode the
    // press reaches the handler first, hence down before start.
    left->OnMouseDown = [this](TGLPanel& p, Qt::MouseButton, TShiftState, int x, int y) {
        log.push_back("down " + At(x, y));
        p.BeginDrag();
    };
    DragAlong(left->GLWindow(), {{20, 30}, {25, 35}});
    const Log expected{"down 20,30",
                       "start left",
                       "over left enter 20,30 from left",
                       "over left move 25,35 from left",
                       "over left leave 25,35 from left",
                       "drop left 25,35 from left",
                       "end left on left 25,35"};
    EXPECT_EQ(log, expected);

    // Without BeginDrag the same press is an ordinary click.
    left->OnMouseDown = nullptr;
    // The first half of the log is already compared. OnMouseDown is now empty, so the click below
    // logs only up and click.
    log.clear();
    QTest::mouseClick(left->GLWindow(), Qt::LeftButton, Qt::NoModifier, {25, 35});
    EXPECT_EQ(log, (Log{"up", "click"}));
}

TEST_F(FocusAndDrag, EndDragWithoutDropOnlyEnds)
{
    LogDrag(*left, true);
    // BeginDrag takes no position; the enter at 70,80 comes from this earlier move.
    QTest::mouseMove(left->GLWindow(), {70, 80});
    left->BeginDrag();
    // The panel under the pointer accepts, yet false means no drop: only the leave and an end
    // without target follow.
    left->EndDrag(false);
    const Log expected{"start left", "over left enter 70,80 from left", "over left leave 70,80 from left",
                       "end left on nothing 0,0"};
    EXPECT_EQ(log, expected);
}

TEST_F(FocusAndDrag, FocusPassingToTheInnerWindowStaysEntered)
{
    LogFocus(*left);
    left->setFocus();
    // Where the platform focuses the inner window on a click anyway. Only this test asks the X
    // server for the input focus, and only for a moment.
    QWindow* w = left->GLWindow();
    // Lifts the flag that keeps the inner window from taking the focus, so that the request below
    // can succeed.
    w->setFlag(Qt::WindowDoesNotAcceptFocus, false);
    top->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top.get()));
    w->requestActivate();
    // The X server grants the focus in its own time, so the test waits for it rather than checking
    // at once.
    ASSERT_TRUE(QTest::qWaitFor([w] { return QGuiApplication::focusWindow() == w; }));
    EXPECT_FALSE(left->hasFocus());
    EXPECT_EQ(log, (Log{"enter left"}));

    // The focus now leaves the inner window for the top-level one, and only this brings the exit.
    top->windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QGuiApplication::focusWindow() == top->windowHandle(); }));
    EXPECT_EQ(log, (Log{"enter left", "exit left"}));
}
