#include "tglpanel.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPointer>
#include <QResizeEvent>
#include <QSurfaceFormat>
#include <QWindow>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

// The native surface of the panel. It paints nothing on expose (the owner decides when frames
// are made) and passes its mouse events on to the panel, which would otherwise never see them.
class TGLPanelWindow : public QWindow {
public:
    explicit TGLPanelWindow(TGLPanel* panel) : panel_(panel)
    {
        setSurfaceType(QSurface::OpenGLSurface);
        // A click then leaves the keyboard with the widgets, where the panel takes the focus
        // itself; a focused inner window would swallow the keys.
        setFlag(Qt::WindowDoesNotAcceptFocus);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override { panel_->ForwardMouse(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { panel_->ForwardMouse(e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { panel_->ForwardMouse(e); }
    void mouseMoveEvent(QMouseEvent* e) override { panel_->ForwardMouse(e); }
    // Should the platform focus the window anyway, that is still the panel's focus.
    void focusInEvent(QFocusEvent*) override { panel_->FocusChanged(); }
    void focusOutEvent(QFocusEvent*) override
    {
        // No focus window at all: the application was deactivated, the focus did not move.
        if (QGuiApplication::focusWindow())
            panel_->FocusChanged();
    }

private:
    TGLPanel* panel_;
};

namespace {

// Immediate mode, display lists and GLU need it; a core context would fail them silently.
bool HasCompatibilityProfile(const QOpenGLContext& current)
{
    if (current.format().version() < qMakePair(3, 2))
        return true;
    GLint mask = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
    return mask & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT;
}

std::vector<TGLPanel*> livePanels;

// The drag in progress; its source is null when there is none.
struct TDrag {
    QPointer<TGLPanel> source;
    QPointer<TGLPanel> over;
    bool accepted = false;
    QPointF at;
};
TDrag drag;

// Where the pointer was at the last mouse event any panel saw: QCursor::pos asks the window
// system, which synthetic events never move.
QPointF lastPointer;

// Found from the panels' own geometry: QApplication::widgetAt asks the window system, which
// also knows other applications' windows.
TGLPanel* PanelAt(QPointF global)
{
    for (auto it = livePanels.rbegin(); it != livePanels.rend(); ++it) {
        TGLPanel* panel = *it;
        if (panel->isVisible() && panel->visibleRegion().contains(panel->mapFromGlobal(global).toPoint()))
            return panel;
    }
    return nullptr;
}

}  // namespace

TShiftState ShiftStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    TShiftState state;
    const auto add = [&state](bool held, TShiftStateMember member) {
        if (held)
            state = state + member;
    };
    add(modifiers & Qt::ShiftModifier, ssShift);
    add(modifiers & Qt::AltModifier, ssAlt);
    add(modifiers & Qt::ControlModifier, ssCtrl);
    add(buttons & Qt::LeftButton, ssLeft);
    add(buttons & Qt::RightButton, ssRight);
    add(buttons & Qt::MiddleButton, ssMiddle);
    return state;
}

TGLPanel::TGLPanel(QWidget* owner)
    : QWidget(owner), window_(new TGLPanelWindow(this)), container_(createWindowContainer(window_, this))
{
    pfdFlags_ = FlagsToPFD(flags_);
    pfdPixelType_ = PixelTypeToPFD(pixelType_, pfdPixelType_);
    pfdLayerType_ = LayerTypeToPFD(layerType_, pfdLayerType_);
    container_->setGeometry(rect());
    // The inner window reports every move; without tracking the widget would drop those
    // without a button held.
    setMouseTracking(true);
    SetTabStop(false);
    livePanels.push_back(this);
    OfferFormat();
}

TGLPanel::~TGLPanel()
{
    std::erase(livePanels, this);
    if (drag.source == this) {
        drag = {};
        QGuiApplication::restoreOverrideCursor();
    }
    if (context_) {
        context_->doneCurrent();
        delete context_;
    }
}

// Until the native window exists (it is made when the panel is first shown, or by the first
// Redraw), it takes the format the properties ask for; afterwards it keeps the one it got.
void TGLPanel::OfferFormat()
{
    if (!window_->handle() && colorBits_ <= 255 && depthBits_ <= 255)
        window_->setFormat(RequestedFormat());
}

void TGLPanel::SetGLColorBits(std::uint32_t bits)
{
    colorBits_ = bits;
    OfferFormat();
}

void TGLPanel::SetGLDepthBits(std::uint32_t bits)
{
    depthBits_ = bits;
    OfferFormat();
}

void TGLPanel::SetGLFlags(TPFDFlags flags)
{
    if (flags == flags_)
        return;
    flags_ = flags;
    pfdFlags_ = FlagsToPFD(flags_);
    pixelFormatChanged_ = true;
    OfferFormat();
}

void TGLPanel::SetGLPixelType(TPFDPixelTypes types)
{
    if (types == pixelType_)
        return;
    pixelType_ = types;
    pfdPixelType_ = PixelTypeToPFD(pixelType_, pfdPixelType_);
    pixelFormatChanged_ = true;
    OfferFormat();
}

void TGLPanel::SetGLLayerType(TPFDLayerTypes types)
{
    if (types == layerType_)
        return;
    layerType_ = types;
    pfdLayerType_ = LayerTypeToPFD(layerType_, pfdLayerType_);
    pixelFormatChanged_ = true;
    OfferFormat();
}

void TGLPanel::RequestInit()
{
    initPending_ = true;
}

void TGLPanel::Redraw()
{
    DrawFrame();
}

void TGLPanel::Raise(const TNotifyEvent& event)
{
    if (event)
        event(*this);
}

void TGLPanel::Prepare()
{
    MakeCurrent();
    Raise(OnGLPrep);
    Raise(OnResize);
}

void TGLPanel::Resize()
{
    MakeCurrent();
    Raise(OnResize);
}

bool TGLPanel::MakeCurrent()
{
    return context_ && window_->handle() && context_->makeCurrent(window_);
}

int TGLPanel::ClientWidth() const
{
    return static_cast<int>(std::lround(width() * devicePixelRatioF()));
}

int TGLPanel::ClientHeight() const
{
    return static_cast<int>(std::lround(height() * devicePixelRatioF()));
}

QSurfaceFormat TGLPanel::RequestedFormat() const
{
    // Version and profile stay at their defaults: that gives the compatibility profile, whereas
    // asking for 3.2 or above gives a core context where immediate mode and GLU do nothing.
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    const int channel = std::clamp(static_cast<int>(colorBits_ / 3), 1, 8);
    format.setRedBufferSize(channel);
    format.setGreenBufferSize(channel);
    format.setBlueBufferSize(channel);
    format.setDepthBufferSize(static_cast<int>(depthBits_));
    format.setSwapBehavior(flags_.Contains(GLf_DOUBLEBUFFER) ? QSurfaceFormat::DoubleBuffer
                                                            : QSurfaceFormat::SingleBuffer);
    format.setStereo(flags_.Contains(GLf_STEREO));
    // Redraw must not wait for the display's refresh.
    format.setSwapInterval(0);
    return format;
}

void TGLPanel::SetupPixelFormat()
{
    if (colorBits_ > 255 || depthBits_ > 255)
        throw std::out_of_range("Range check error");
    const QSurfaceFormat wanted = RequestedFormat();
    if (!window_->handle()) {
        window_->setFormat(wanted);
        window_->create();
        if (!window_->handle()) {
            panelError_ = ErrorSetPixelFormat;
            return;
        }
    } else if (window_->requestedFormat() != wanted) {
        // A native window keeps the format it was created with; the context is then made on it.
        panelError_ = ErrorSetPixelFormat;
        return;
    }
    if (window_->format().redBufferSize() <= 0)
        panelError_ = ErrorDescribePixelFormat;
}

bool TGLPanel::CreateContext()
{
    auto* fresh = new QOpenGLContext(this);
    fresh->setFormat(window_->format());
    // Sharing with the context it replaces keeps the scene's display lists and textures valid.
    fresh->setShareContext(context_);
    if (!fresh->create() || fresh->format().profile() == QSurfaceFormat::CoreProfile) {
        delete fresh;
        panelError_ = ErrorCreateContext;
        return false;
    }
    if (!fresh->makeCurrent(window_)) {
        delete fresh;
        panelError_ = ErrorMakeCurrent;
        return false;
    }
    if (!HasCompatibilityProfile(*fresh)) {
        delete fresh;
        panelError_ = ErrorCreateContext;
        return false;
    }
    delete context_;
    context_ = fresh;
    context_->makeCurrent(window_);
    return true;
}

void TGLPanel::DrawFrame()
{
    if (pixelFormatChanged_) {
        pixelFormatChanged_ = false;
        SetupPixelFormat();
    }
    if (initPending_) {
        initPending_ = false;
        SetupPixelFormat();
        if (!CreateContext())
            return;
        Raise(OnGLInit);
        Raise(OnGLPrep);
        Raise(OnResize);
    }
    // A hidden tab's window is not exposed: nothing would reach the screen.
    if (!window_->isExposed())
        return;
    if (!MakeCurrent()) {
        panelError_ = ErrorBeginPaint;
        return;
    }
    Raise(OnGLDraw);
    if (flags_.Contains(GLf_DOUBLEBUFFER))
        SwapFrame();
    else
        glFlush();
}

void TGLPanel::SwapFrame()
{
    context_->swapBuffers(window_);
}

void TGLPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    container_->setGeometry(rect());
    Resize();
}

void TGLPanel::ForwardMouse(QMouseEvent* event)
{
    lastPointer = event->globalPosition();
    event->accept();
    if (TGLPanel* source = drag.source) {
        const bool moved = lastPointer != drag.at;
        if (moved && (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease))
            source->DragTo(lastPointer);
        if (event->type() == QEvent::MouseButtonRelease)
            source->EndDrag(true);
        return;
    }
    // A window gets the second press of a double click twice, as a press and as a double click;
    // widgets only see the double click, and so does the panel, or it would press twice.
    if (event->type() == QEvent::MouseButtonPress && event->flags().testFlag(Qt::MouseEventCreatedDoubleClick))
        return;
    if (event->type() == QEvent::MouseButtonPress && (focusPolicy() & Qt::ClickFocus))
        setFocus(Qt::MouseFocusReason);
    // The window fills the panel, so its coordinates are the panel's.
    const QPointF local = event->position();
    QMouseEvent copy(event->type(), local, mapTo(window(), local.toPoint()), event->globalPosition(),
                     event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
    QCoreApplication::sendEvent(this, &copy);
    event->setAccepted(copy.isAccepted());
}

void TGLPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && dragMode_ == dmAutomatic) {
        BeginDrag();
        return;
    }
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    const QPoint at = event->position().toPoint();
    if (OnMouseDown)
        OnMouseDown(*this, event->button(), ShiftStateOf(event->buttons(), event->modifiers()), at.x(), at.y());
}

void TGLPanel::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (OnMouseUp)
        OnMouseUp(*this, event->button(), ShiftStateOf(event->buttons(), event->modifiers()), at.x(), at.y());
    if (pressed_ && event->button() == Qt::LeftButton) {
        pressed_ = false;
        if (rect().contains(at))
            Raise(OnClick);
    }
}

// The second press of a double click: it is still a press, so OnMouseDown comes too, marked
// Double. It starts no click, so its release raises no OnClick.
void TGLPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && dragMode_ == dmAutomatic) {
        BeginDrag();
        return;
    }
    if (event->button() == Qt::LeftButton)
        Raise(OnDblClick);
    const QPoint at = event->position().toPoint();
    if (OnMouseDown)
        OnMouseDown(*this, event->button(), ShiftStateOf(event->buttons(), event->modifiers()) + ssDouble, at.x(),
                    at.y());
}

void TGLPanel::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (OnMouseMove)
        OnMouseMove(*this, ShiftStateOf(event->buttons(), event->modifiers()), at.x(), at.y());
}

void TGLPanel::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    FocusChanged();
}

void TGLPanel::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Deactivating the application or opening a popup keeps the panel the focused control.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        FocusChanged();
}

// The panel and its inner window share one focus: a move between the two changes nothing.
void TGLPanel::FocusChanged()
{
    const bool focused = hasFocus() || (window_->isVisible() && QGuiApplication::focusWindow() == window_);
    if (focused == focused_)
        return;
    focused_ = focused;
    Raise(focused ? OnEnter : OnExit);
}

bool TGLPanel::Dragging() const
{
    return drag.source == this;
}

void TGLPanel::BeginDrag()
{
    if (drag.source)
        return;
    // The release belongs to the drag: it must not click.
    pressed_ = false;
    drag.source = this;
    QGuiApplication::setOverrideCursor(Qt::ForbiddenCursor);
    Raise(OnStartDrag);
    if (Dragging())
        DragTo(lastPointer);
}

bool TGLPanel::AcceptsDrop(TGLPanel& source, QPointF global, TDragState state)
{
    if (!OnDragOver)
        return false;
    bool accept = true;
    const QPoint at = mapFromGlobal(global).toPoint();
    OnDragOver(*this, source, at.x(), at.y(), state, accept);
    return accept;
}

void TGLPanel::DragTo(QPointF global)
{
    TGLPanel* over = PanelAt(global);
    if (drag.over && drag.over != over)
        drag.over->AcceptsDrop(*this, drag.at, dsDragLeave);
    const TDragState state = drag.over == over ? dsDragMove : dsDragEnter;
    drag.over = over;
    drag.at = global;
    drag.accepted = over && over->AcceptsDrop(*this, global, state);
    if (Dragging())
        QGuiApplication::changeOverrideCursor(drag.accepted ? dragCursor_ : Qt::ForbiddenCursor);
}

void TGLPanel::EndDrag(bool drop)
{
    if (!Dragging())
        return;
    const QPointer<TGLPanel> over = drag.over;
    const bool dropped = drop && drag.accepted && over;
    const QPointF global = drag.at;
    // Over before the handlers run, so that they may start the next drag.
    drag = {};
    QGuiApplication::restoreOverrideCursor();
    if (over)
        over->AcceptsDrop(*this, global, dsDragLeave);
    QPoint at;
    if (dropped && over) {
        at = over->mapFromGlobal(global).toPoint();
        if (over->OnDragDrop)
            over->OnDragDrop(*over, *this, at.x(), at.y());
    }
    if (OnEndDrag)
        OnEndDrag(*this, dropped ? over.data() : nullptr, at.x(), at.y());
}
