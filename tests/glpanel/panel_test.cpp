/*
 * These tests drive a TGLPanel in a real window on an X server and check the order of its
 * handlers, the GL context behind them, the pixels that reach the screen and the mouse events of
 * its inner window. The fixture builds a hidden top-level widget filled by one panel; tests that
 * need frames or events then call Show, which waits until both windows are exposed. Handlers
 * append words to a Log that is compared whole, so an extra or misplaced event fails just like a
 * missing one. Pixels are read from the X server, not from GL.
 */
#include "tglpanel.h"
#include "x_window.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Counts the swaps instead of hiding them in the context.
class CountingPanel : public TGLPanel {
public:
    using TGLPanel::TGLPanel;
    // Raised before the base call, so it counts how often the panel asks for a swap and not how
    // many swaps succeed.
    int swaps = 0;

protected:
    void SwapFrame() override
    {
        ++swaps;
        TGLPanel::SwapFrame();
    }
};

// The handlers hold log by reference, so it must outlive the panel's later events. Each assignment
// replaces the handler set before it; a test that wants an OnGLInit or OnGLDraw of its own has to
// set it after this call.
void LogEvents(TGLPanel& panel, Log& log)
{
    panel.OnGLInit = [&log](TGLPanel&) { log.push_back("init"); };
    panel.OnGLPrep = [&log](TGLPanel&) { log.push_back("prep"); };
    panel.OnResize = [&log](TGLPanel&) { log.push_back("resize"); };
    panel.OnGLDraw = [&log](TGLPanel&) { log.push_back("draw"); };
}

// Clears the whole panel to one colour.
void DrawIn(TGLPanel& panel, const QColor& colour)
{
    // The colour is captured by value because the handler runs after this function has returned.
    // It also replaces a logging draw handler, so "draw" no longer appears in the log after
    // DrawIn.
    panel.OnGLDraw = [colour](TGLPanel& p) {
        glViewport(0, 0, p.ClientWidth(), p.ClientHeight());
        glClearColor(colour.redF(), colour.greenF(), colour.blueF(), 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    };
}

// What the X server shows of the panel's window.
QColor OnScreen(TGLPanel& panel, QPoint at)
{
    return WindowPixel(panel.GLWindow()->winId(), at);
}

void ShowAlone(QWidget& top)
{
    // winId() creates the native window if there is none yet, so the redirection is in place
    // before show() maps it.
    KeepContentsOffscreen(top.winId());
    top.show();
}

// Names are joined in the order of the table, whatever order the set was filled in: ssMiddle and
// ssLeft give "left+middle". An empty set gives "-", so a log line keeps its number of words.
std::string Held(TShiftState shift)
{
    static const std::pair<TShiftStateMember, const char*> names[] = {
        {ssShift, "shift"}, {ssAlt, "alt"},       {ssCtrl, "ctrl"},    {ssLeft, "left"},
        {ssRight, "right"}, {ssMiddle, "middle"}, {ssDouble, "double"},
    };
    std::string out;
    for (const auto& [member, name] : names)
        if (shift.Contains(member))
            out += (out.empty() ? "" : "+") + std::string(name);
    return out.empty() ? "-" : out;
}

std::string ButtonName(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return "left";
    case Qt::RightButton:
        return "right";
    case Qt::MiddleButton:
        return "middle";
    // Any other button appears as its enum number, so an unexpected one can still be told apart in
    // a failed comparison.
    default:
        return std::to_string(button);
    }
}

// Every mouse event as one line: the kind, the button (presses and releases), what is held, where.
void LogMouse(TGLPanel& panel, Log& log)
{
    const auto at = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y); };
    // The lambda at is a local of this function, so the handlers take a copy of it; log is held by
    // reference and must outlive them.
    panel.OnMouseDown = [&log, at](TGLPanel&, Qt::MouseButton b, TShiftState shift, int x, int y) {
        log.push_back("down " + ButtonName(b) + " " + Held(shift) + " " + at(x, y));
    };
    panel.OnMouseUp = [&log, at](TGLPanel&, Qt::MouseButton b, TShiftState shift, int x, int y) {
        log.push_back("up " + ButtonName(b) + " " + Held(shift) + " " + at(x, y));
    };
    panel.OnMouseMove = [&log, at](TGLPanel&, TShiftState shift, int x, int y) {
        log.push_back("move " + Held(shift) + " " + at(x, y));
    };
    panel.OnClick = [&log](TGLPanel&) { log.push_back("click"); };
    panel.OnDblClick = [&log](TGLPanel&) { log.push_back("dblclick"); };
}

// Logs the mouse events of one double click with button at 40,40.
void DoubleClickWith(TGLPanel& panel, Qt::MouseButton button, Log& log)
{
    LogMouse(panel, log);
    QWindow* w = panel.GLWindow();
    // Qt 6.4 makes a double click on this window only while QTest's clock is within the
    // interval of zero; earlier tests in the same run have moved it on.
    QTest::lastMouseTimestamp = 0;
    // The pointer goes to the spot beforehand and that move is dropped from the log, which leaves
    // just presses, releases and clicks to compare.
    QTest::mouseMove(w, {40, 40});
    log.clear();
    QTest::mouseDClick(w, button, Qt::NoModifier, {40, 40});
}

// top owns the layout and the panel through Qt's parent link. Assigning top in SetUp destroys the
// previous widget with its panel, so a test may call SetUp again to get a fresh one; pointers to
// the old panel are dead after that.
class Panel : public ::testing::Test {
protected:
    // The window stays hidden here, which lets a test set the pixel format before any native
    // window exists.
    void SetUp() override
    {
        top = std::make_unique<QWidget>();
        top->resize(240, 180);
        auto* layout = new QVBoxLayout(top.get());
        layout->setContentsMargins(0, 0, 0, 0);
        panel = new CountingPanel(top.get());
        layout->addWidget(panel);
    }
    // The inner GL window is a native window of its own and may be exposed later than the one
    // around it. Both are awaited because Redraw draws nothing while the inner one is not exposed.
    void Show()
    {
        ShowAlone(*top);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top.get()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel->GLWindow()));
    }
    std::unique_ptr<QWidget> top;
    CountingPanel* panel;
};

}  // namespace

// Nothing has been shown or drawn, so these values come from construction alone, and there is
// neither a context nor a platform window yet.
TEST_F(Panel, NewPanelHasThePublishedDefaultsAndNoContext)
{
    EXPECT_EQ(panel->GLColorBits(), 24u);
    EXPECT_EQ(panel->GLDepthBits(), 32u);
    EXPECT_EQ(panel->GLFlags(), (TPFDFlags{GLf_DOUBLEBUFFER, GLf_DRAW_TO_WINDOW, GLf_SUPPORT_OPENGL}));
    EXPECT_EQ(panel->GLPixelType(), TPFDPixelTypes{GLp_TYPE_RGBA});
    EXPECT_EQ(panel->GLLayerType(), TPFDLayerTypes{GLL_MAIN_PLANE});
    EXPECT_FALSE(panel->Locked());
    // 0x25 is 0x1 + 0x4 + 0x20, the bits for double buffering, drawing to a window and OpenGL
    // support.
    EXPECT_EQ(panel->PFDFlags(), 0x25);
    EXPECT_EQ(panel->PFDPixelType(), 0);
    EXPECT_EQ(panel->PFDLayerType(), 0);
    EXPECT_FALSE(panel->PixelFormatChanged());
    EXPECT_TRUE(panel->InitPending());
    EXPECT_EQ(panel->PanelError(), 0u);
    EXPECT_EQ(panel->Context(), nullptr);
    EXPECT_EQ(panel->GLWindow()->handle(), nullptr);
    EXPECT_EQ(panel->property("GLColorBits").toUInt(), 24u);
}

TEST_F(Panel, SettersMarkTheFormatChangedOnlyForANewValue)
{
    // This is the default set again, so the mark stays off. The two bit counts do change, from 24
    // and 32 to 8, and are stored without setting the mark either.
    panel->SetGLFlags({GLf_DOUBLEBUFFER, GLf_DRAW_TO_WINDOW, GLf_SUPPORT_OPENGL});
    panel->SetGLColorBits(8);
    panel->SetGLDepthBits(8);
    EXPECT_FALSE(panel->PixelFormatChanged());
    EXPECT_EQ(panel->GLDepthBits(), 8u);

    panel->SetGLLayerType({GLL_MAIN_PLANE, GLL_UNDERLAY_PLANE});
    EXPECT_TRUE(panel->PixelFormatChanged());
    // With two members present the underlay plane decides, which gives -1.
    EXPECT_EQ(panel->PFDLayerType(), -1);
    panel->SetGLPixelType({GLp_TYPE_COLORINDEX});
    EXPECT_EQ(panel->PFDPixelType(), 1);
    // The setter replaces the whole set: 0x4 for drawing to a window plus 0x2 for stereo make 0x6,
    // and the bits 0x1 and 0x20 of the earlier set are gone.
    panel->SetGLFlags({GLf_DRAW_TO_WINDOW, GLf_STEREO});
    EXPECT_EQ(panel->PFDFlags(), 0x6);
}

TEST_F(Panel, FirstRedrawInitialisesInOrderAndLaterOnesOnlyDraw)
{
    Show();
    Log log;
    LogEvents(*panel, log);
    bool compatibility = false;
    // Replaces the logging handler from LogEvents, so it has to log "init" itself. The context is
    // examined inside the handler because it must already be current there. Any profile but core
    // passes, NoProfile included.
    panel->OnGLInit = [&](TGLPanel& p) {
        log.push_back("init");
        compatibility = QOpenGLContext::currentContext() == p.Context() &&
                        p.Context()->format().profile() != QSurfaceFormat::CoreProfile &&
                        glGetString(GL_VERSION) != nullptr;
    };
    panel->Redraw();
    EXPECT_EQ(log, (Log{"init", "prep", "resize", "draw"}));
    EXPECT_TRUE(compatibility);
    EXPECT_FALSE(panel->InitPending());
    EXPECT_EQ(panel->PanelError(), 0u);

    log.clear();
    panel->Redraw();
    EXPECT_EQ(log, (Log{"draw"}));

    log.clear();
    // Prepare repeats the prep and resize steps on the existing context, without init and without
    // a frame.
    panel->Prepare();
    EXPECT_EQ(log, (Log{"prep", "resize"}));
}

TEST_F(Panel, RedrawWithoutHandlersStillMakesTheContextAndSwaps)
{
    Show();
    panel->Redraw();
    ASSERT_NE(panel->Context(), nullptr);
    GLint mask = 0;
    // GL is queried directly here, which works only because Redraw leaves the panel's context
    // current when it returns.
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
    EXPECT_TRUE(mask & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT);
    panel->Redraw();
    EXPECT_EQ(panel->swaps, 2);
    EXPECT_EQ(panel->PanelError(), 0u);
}

TEST_F(Panel, RequestInitMakesANewContextThatKeepsTheDisplayLists)
{
    Show();
    Log log;
    LogEvents(*panel, log);
    panel->Redraw();
    const QOpenGLContext* first = panel->Context();
    // The list is made in the first context, still current after Redraw. It stays empty, since
    // only its existence is tested later.
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glEndList();

    log.clear();
    panel->RequestInit();
    panel->Redraw();
    EXPECT_EQ(log, (Log{"init", "prep", "resize", "draw"}));
    // first serves only as an address to compare; it is not dereferenced after RequestInit.
    EXPECT_NE(panel->Context(), first);
    EXPECT_EQ(QOpenGLContext::currentContext(), panel->Context());
    // A list name from the old context is known to the new one only if the two share their
    // objects.
    EXPECT_TRUE(glIsList(list));
    EXPECT_EQ(panel->PanelError(), 0u);
}

TEST_F(Panel, SwapsOnlyWithDoubleBuffering)
{
    struct Case {
        TPFDFlags flags;
        int swaps;
        QSurfaceFormat::SwapBehavior behaviour;
    };
    const Case cases[] = {
        {{GLf_DOUBLEBUFFER, GLf_DRAW_TO_WINDOW, GLf_SUPPORT_OPENGL}, 3, QSurfaceFormat::DoubleBuffer},
        {{GLf_DRAW_TO_WINDOW, GLf_SUPPORT_OPENGL}, 0, QSurfaceFormat::SingleBuffer},
    };
    for (const Case& c : cases) {
        // Each case needs a new panel, because the flags have to be set before the native window
        // is created with its format.
        SetUp();
        panel->SetGLFlags(c.flags);
        Show();
        DrawIn(*panel, Qt::blue);
        for (int i = 0; i < 3; ++i)
            panel->Redraw();
        EXPECT_EQ(panel->swaps, c.swaps);
        EXPECT_EQ(panel->GLWindow()->format().swapBehavior(), c.behaviour);
        // In the single buffered case no swap happens, yet the blue frame must still have reached
        // the window.
        EXPECT_EQ(OnScreen(*panel, {20, 20}), QColor(Qt::blue));
    }
}

TEST_F(Panel, RedrawPutsTheFrameOnTheScreenAtOnce)
{
    Show();
    // The way the animation loops draw: from a handler that keeps processing events.
    std::vector<std::string> seen;
    bool done = false;
    QTimer::singleShot(0, [&] {
        // Neighbouring colours differ, so a frame that arrives one Redraw late shows up as the
        // previous colour.
        for (const QColor& colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue), QColor(Qt::yellow)}) {
            DrawIn(*panel, colour);
            panel->Redraw();
            // The pixel is read before events are processed; a frame that needed the event loop to
            // appear would be missed here.
            seen.push_back(OnScreen(*panel, {panel->width() / 2, panel->height() / 2}).name().toStdString());
            QCoreApplication::processEvents();
        }
        done = true;
    });
    // The zero timer fires only when this wait runs the event loop, so the whole animation takes
    // place inside it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"#ff0000", "#00ff00", "#0000ff", "#ffff00"}));
}

TEST_F(Panel, DrawsAQuadThatReadsBack)
{
    Show();
    panel->OnGLDraw = [](TGLPanel& p) {
        glViewport(0, 0, p.ClientWidth(), p.ClientHeight());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor3f(1, 1, 1);
        // With both matrices at identity the vertices are clip coordinates, so x from -1 to 0
        // covers the left half of the viewport. The samples at 1/4 and 3/4 of the width lie well
        // inside the white and the black half, away from the edge.
        glBegin(GL_QUADS);
        glVertex2f(-1, -1);
        glVertex2f(0, -1);
        glVertex2f(0, 1);
        glVertex2f(-1, 1);
        glEnd();
    };
    panel->Redraw();
    EXPECT_EQ(OnScreen(*panel, {panel->width() / 4, panel->height() / 2}), QColor(Qt::white));
    EXPECT_EQ(OnScreen(*panel, {panel->width() * 3 / 4, panel->height() / 2}), QColor(Qt::black));
}

TEST_F(Panel, HiddenPanelGetsNoFrameButKeepsItsContext)
{
    Show();
    Log log;
    LogEvents(*panel, log);
    panel->Redraw();
    panel->hide();
    // Wait until the hiding has reached the inner window; until then Redraw could still find it
    // exposed and draw.
    QTRY_VERIFY(!panel->GLWindow()->isExposed());
    log.clear();
    panel->Redraw();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(panel->swaps, 1);

    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel->GLWindow()));
    panel->Redraw();
    // The log was last cleared before the hidden Redraw, so a lone "draw" shows that showing the
    // panel again runs no handler and that the context needed no new init.
    EXPECT_EQ(log, (Log{"draw"}));
}

TEST_F(Panel, MovesBetweenTabPages)
{
    QTabWidget tabs;
    tabs.resize(320, 240);
    const std::array<QWidget*, 2> pages{new QWidget, new QWidget};
    for (QWidget* page : pages) {
        page->setLayout(new QVBoxLayout);
        page->layout()->setContentsMargins(0, 0, 0, 0);
        tabs.addTab(page, "page");
    }
    auto* moved = new TGLPanel;
    pages[0]->layout()->addWidget(moved);
    ShowAlone(tabs);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(moved->GLWindow()));
    Log log;
    LogEvents(*moved, log);
    moved->Redraw();
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glEndList();

    // The panel starts on page 0, so this takes it away, back and away again.
    for (int page : {1, 0, 1}) {
        // addWidget moves the panel from its old page to this one. The inner window then has to be
        // exposed in its new place before a frame can be drawn, hence the new wait.
        pages[page]->layout()->addWidget(moved);
        tabs.setCurrentIndex(page);
        moved->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(moved->GLWindow())) << page;
        moved->RequestInit();
        log.clear();
        const QColor colour = page ? Qt::green : Qt::magenta;
        DrawIn(*moved, colour);
        moved->Redraw();
        // DrawIn has replaced the logging draw handler, so "draw" is missing here; the pixel below
        // shows that the frame came.
        EXPECT_EQ(log, (Log{"init", "prep", "resize"})) << page;
        EXPECT_EQ(moved->parentWidget(), pages[page]);
        EXPECT_EQ(OnScreen(*moved, {10, 10}), colour) << page;
        EXPECT_TRUE(glIsList(list)) << page;
    }
}

TEST_F(Panel, MouseEventsOfTheInnerWindowReachThePanel)
{
    Show();
    Log log;
    LogMouse(*panel, log);
    QWindow* w = panel->GLWindow();
    QTest::mouseMove(w, {50, 60});
    // Modifiers belong to a single call and are not held between calls: the move after this press
    // reports the left button alone, and the release reports alt with the left button already
    // gone.
    QTest::mousePress(w, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, {12, 34});
    QTest::mouseMove(w, {30, 40});
    QTest::mouseRelease(w, Qt::LeftButton, Qt::AltModifier, {30, 40});
    // QTest moves the pointer to the press point first, already with the press's modifiers.
    const Log expected{"move - 50,60",    "move shift+ctrl 12,34", "down left shift+ctrl+left 12,34",
                       "move left 30,40", "up left alt 30,40",     "click"};
    EXPECT_EQ(log, expected);
}

TEST_F(Panel, AMoveWithTheRightButtonDownReportsRight)
{
    Show();
    Log log;
    LogMouse(*panel, log);
    QWindow* w = panel->GLWindow();
    QTest::mousePress(w, Qt::RightButton, Qt::ShiftModifier, {12, 34});
    QTest::mouseMove(w, {30, 40});
    QTest::mouseRelease(w, Qt::RightButton, Qt::NoModifier, {30, 40});
    // One more move after the release shows that the right button is no longer held.
    QTest::mouseMove(w, {31, 41});
    const Log expected{"move shift 12,34", "down right shift+right 12,34", "move right 30,40", "up right - 30,40",
                       "move - 31,41"};
    EXPECT_EQ(log, expected);
}

// In a line such as "down left left+middle" the first button is the one that changed and the rest
// is the held set after the change: a pressed button is already in it, a released one already out.
// Both presses are at one point, so only the first is preceded by a move.
TEST_F(Panel, HeldButtonsAddUpAndLeaveOneByOne)
{
    Show();
    Log log;
    LogMouse(*panel, log);
    QWindow* w = panel->GLWindow();
    QTest::mousePress(w, Qt::MiddleButton, Qt::NoModifier, {20, 20});
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, {20, 20});
    QTest::mouseMove(w, {22, 22});
    QTest::mouseRelease(w, Qt::MiddleButton, Qt::NoModifier, {22, 22});
    QTest::mouseMove(w, {24, 24});
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, {24, 24});
    // The left button went down and up inside the panel, so it clicks although the middle one
    // was held too.
    const Log expected{"move - 20,20",
                       "down middle middle 20,20",
                       "down left left+middle 20,20",
                       "move left+middle 22,22",
                       "up middle left 22,22",
                       "move left 24,24",
                       "up left - 24,24",
                       "click"};
    EXPECT_EQ(log, expected);
}

TEST_F(Panel, OtherButtonsNeitherClickNorDoubleClick)
{
    Show();
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        const std::string name = ButtonName(button);
        const Log expected{"down " + name + " " + name + " 40,40", "up " + name + " - 40,40",
                           "down " + name + " " + name + "+double 40,40", "up " + name + " - 40,40"};
        Log log;
        // Points the handlers at this round's log before any event is sent, so the two buttons are
        // logged apart.
        DoubleClickWith(*panel, button, log);
        EXPECT_EQ(log, expected) << name;
    }
}

TEST_F(Panel, ADoubleClickIsAClickThenADoublePress)
{
    Show();
    // The click belongs to the first press and release. The dblclick comes before the second press
    // is reported, and the second release adds no click of its own.
    const Log expected{"down left left 40,40",        "up left - 40,40", "click", "dblclick",
                       "down left left+double 40,40", "up left - 40,40"};
    Log log;
    DoubleClickWith(*panel, Qt::LeftButton, log);
    EXPECT_EQ(log, expected);
}

TEST_F(Panel, FailingSetUpStepsLeaveTheirCodes)
{
    Show();
    // The setter takes the value; it is Redraw that throws.
    panel->SetGLColorBits(256);
    EXPECT_THROW(panel->Redraw(), std::out_of_range);

    // Starts again with a new panel, since the first one still holds the refused bit count.
    SetUp();
    Show();
    Log log;
    LogEvents(*panel, log);
    panel->Redraw();
    // The native window keeps its format: a changed one cannot be applied, the frame still comes.
    panel->SetGLFlags({GLf_DRAW_TO_WINDOW, GLf_SUPPORT_OPENGL});
    log.clear();
    panel->Redraw();
    EXPECT_EQ(panel->PanelError(), static_cast<std::uint32_t>(TGLPanel::ErrorSetPixelFormat));
    // The mark is cleared even though the format could not be applied, and the error code is what
    // remains to tell. No init, prep or resize runs for it.
    EXPECT_FALSE(panel->PixelFormatChanged());
    EXPECT_EQ(log, (Log{"draw"}));
}
