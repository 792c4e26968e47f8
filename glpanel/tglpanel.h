#pragma once
#include "pfd.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class QFocusEvent;
class QMouseEvent;
class QOpenGLContext;
class QSurfaceFormat;
class QWindow;

// What the mouse events report as held: the keyboard modifiers and the mouse buttons that are
// down, so a drag can tell which button moves it. Double marks the press that makes a double
// click.
enum TShiftStateMember : std::uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSetOf<TShiftStateMember, std::uint8_t>;

// Qt's held buttons and modifiers as a shift state; Double is the caller's to add.
TShiftState ShiftStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

// Automatic: a left press on the panel starts a drag. Manual: only BeginDrag does.
enum TDragMode : std::uint8_t { dmManual, dmAutomatic };
// Where a drag is with respect to the panel that OnDragOver asks.
enum TDragState : std::uint8_t { dsDragEnter, dsDragLeave, dsDragMove };

// A panel that owns one OpenGL context (compatibility profile) on its own native window and
// hands all drawing to its owner through events. It never draws by itself: a frame is made only
// when the owner calls Redraw, and it is on the screen when Redraw returns.
//
// The GL surface is a QWindow embedded with QWidget::createWindowContainer; the panel is the
// widget that goes into layouts and tab pages, and mouse events of the inner window reach the
// panel as its own.
//
// The usual control properties are the QWidget ones: Align is the layout the panel sits in,
// Alignment the layout item's alignment, Enabled isEnabled, Visible isVisible, ShowHint toolTip
// (an empty one shows nothing; a hint inherited from the parent has no counterpart), PopupMenu
// contextMenuPolicy with customContextMenuRequested, and TabOrder QWidget::setTabOrder.
//
// The panel has the keyboard focus while it or its inner window holds it; OnEnter and OnExit
// come once per change, not when the whole application is activated or deactivated.
//
// A drag carries one panel onto another (or onto itself) inside the application; it is not a
// drag and drop of the window system. While it runs the mouse belongs to the drag: the panels
// raise no mouse events and no click.
class TGLPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(quint32 GLColorBits READ GLColorBits WRITE SetGLColorBits)
    Q_PROPERTY(quint32 GLDepthBits READ GLDepthBits WRITE SetGLDepthBits)
    Q_PROPERTY(bool Locked READ Locked WRITE SetLocked)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)

public:
    using TNotifyEvent = std::function<void(TGLPanel& sender)>;
    using TMouseEvent = std::function<void(TGLPanel& sender, Qt::MouseButton button, TShiftState shift, int x, int y)>;
    using TMouseMoveEvent = std::function<void(TGLPanel& sender, TShiftState shift, int x, int y)>;
    // Accept starts true; a panel without OnDragOver never accepts.
    using TDragOverEvent =
        std::function<void(TGLPanel& sender, TGLPanel& source, int x, int y, TDragState state, bool& accept)>;
    using TDragDropEvent = std::function<void(TGLPanel& sender, TGLPanel& source, int x, int y)>;
    // Target is null, and x, y are 0, when the drag ended without an accepted drop.
    using TEndDragEvent = std::function<void(TGLPanel& sender, TGLPanel* target, int x, int y)>;

    // PanelError codes: the step of the last failed set-up or frame.
    enum : std::uint32_t {
        NoError = 0,
        ErrorCreateContext = 1,  // no context, or one without the compatibility profile
        ErrorMakeCurrent = 2,    // the new context could not be made current
        ErrorBeginPaint = 3,     // a frame found no context to make current on the window
        ErrorSetPixelFormat = 4,  // the window could not be given the asked surface format
        ErrorDescribePixelFormat = 5,  // the window reports no usable surface format
    };

    explicit TGLPanel(QWidget* owner = nullptr);
    ~TGLPanel() override;

    std::uint32_t GLColorBits() const { return colorBits_; }
    void SetGLColorBits(std::uint32_t bits);
    std::uint32_t GLDepthBits() const { return depthBits_; }
    void SetGLDepthBits(std::uint32_t bits);
    TPFDFlags GLFlags() const { return flags_; }
    void SetGLFlags(TPFDFlags flags);
    TPFDPixelTypes GLPixelType() const { return pixelType_; }
    void SetGLPixelType(TPFDPixelTypes types);
    TPFDLayerTypes GLLayerType() const { return layerType_; }
    void SetGLLayerType(TPFDLayerTypes types);
    bool Locked() const { return locked_; }
    void SetLocked(bool locked) { locked_ = locked; }
    // Tab reaches the panel: the focus policy is StrongFocus rather than ClickFocus.
    bool TabStop() const { return focusPolicy() & Qt::TabFocus; }
    void SetTabStop(bool stop) { setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus); }
    TDragMode DragMode() const { return dragMode_; }
    void SetDragMode(TDragMode mode) { dragMode_ = mode; }
    // The cursor while the drag is over a panel that accepts it; elsewhere it is ForbiddenCursor.
    Qt::CursorShape DragCursor() const { return dragCursor_; }
    void SetDragCursor(Qt::CursorShape cursor) { dragCursor_ = cursor; }

    TNotifyEvent OnGLInit, OnGLPrep, OnGLDraw, OnResize;
    // Left button only: a click is a left press and release inside the panel.
    TNotifyEvent OnClick, OnDblClick;
    TMouseEvent OnMouseDown, OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnEnter, OnExit;
    TNotifyEvent OnStartDrag;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;

    // Starts dragging this panel from where the pointer was last seen over a panel: OnStartDrag,
    // then OnDragOver of the panel under the pointer. The next button release drops. One drag
    // at a time in the application.
    void BeginDrag();
    // Ends this panel's drag: the panel under it gets OnDragOver with dsDragLeave, then, when
    // drop is asked and that panel accepted, its OnDragDrop; last this panel's OnEndDrag.
    void EndDrag(bool drop);
    bool Dragging() const;

    // The next Redraw creates a new context and raises OnGLInit, OnGLPrep and OnResize again.
    // Display lists and textures carry over to the new context.
    void RequestInit();
    // Makes one frame: creates the context on the first call, raises OnGLDraw, swaps when
    // double buffered. A window that is not exposed (a hidden tab) gets no frame.
    void Redraw();
    // OnGLPrep, then OnResize.
    void Prepare();
    // OnResize; the panel raises it whenever it changes size.
    void Resize();

    // The descriptor values of the published sets and the set-up state.
    std::uint16_t PFDFlags() const { return pfdFlags_; }
    std::uint16_t PFDPixelType() const { return pfdPixelType_; }
    std::int32_t PFDLayerType() const { return pfdLayerType_; }
    bool PixelFormatChanged() const { return pixelFormatChanged_; }
    bool InitPending() const { return initPending_; }
    std::uint32_t PanelError() const { return panelError_; }

    // The drawable size in device pixels, for glViewport.
    int ClientWidth() const;
    int ClientHeight() const;
    QOpenGLContext* Context() const { return context_; }
    QWindow* GLWindow() const { return window_; }
    // Makes the panel's context current, for GL work outside the events (freeing display lists
    // when the scene goes away). False while there is no context.
    bool MakeCurrent();

protected:
    // Shows the back buffer; called after OnGLDraw only when GLFlags hold GLf_DOUBLEBUFFER.
    virtual void SwapFrame();

    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class TGLPanelWindow;

    void DrawFrame();
    void SetupPixelFormat();
    bool CreateContext();
    QSurfaceFormat RequestedFormat() const;
    void OfferFormat();
    void ForwardMouse(QMouseEvent* event);
    void Raise(const TNotifyEvent& event);
    void FocusChanged();
    void DragTo(QPointF global);
    bool AcceptsDrop(TGLPanel& source, QPointF global, TDragState state);

    std::uint32_t colorBits_ = 24;
    std::uint32_t depthBits_ = 32;
    TPFDFlags flags_{GLf_DOUBLEBUFFER, GLf_DRAW_TO_WINDOW, GLf_SUPPORT_OPENGL};
    TPFDPixelTypes pixelType_{GLp_TYPE_RGBA};
    TPFDLayerTypes layerType_{GLL_MAIN_PLANE};
    bool locked_ = false;

    std::uint16_t pfdFlags_ = 0;
    std::uint16_t pfdPixelType_ = PFD_TYPE_RGBA;
    std::int32_t pfdLayerType_ = PFD_MAIN_PLANE;
    bool pixelFormatChanged_ = false;
    bool initPending_ = true;
    std::uint32_t panelError_ = NoError;
    bool pressed_ = false;
    bool focused_ = false;
    TDragMode dragMode_ = dmManual;
    Qt::CursorShape dragCursor_ = Qt::DragMoveCursor;

    QWindow* window_;
    QWidget* container_;
    QOpenGLContext* context_ = nullptr;
};
