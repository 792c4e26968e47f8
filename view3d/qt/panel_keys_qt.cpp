/*
 * Turns key presses on the 3D panel into view commands, by way of an event filter on the panel.
 * KeyOf maps the Qt key to a TViewKey, ViewKey carries it out, and its answer decides whether the
 * panel still gets the event. FocusPanel gives the panel the focus after a change of tab, so that
 * the keys arrive there.
 */
#include "panel_keys_qt.h"

#include "view3d.h"
#include "view_keys.h"

#include <tglpanel.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTimer>

#include <optional>

namespace {

std::optional<TViewKey> KeyOf(int key)
{
    switch (key) {
    case Qt::Key_Left: return TViewKey::Left;
    case Qt::Key_Right: return TViewKey::Right;
    case Qt::Key_Up: return TViewKey::Up;
    case Qt::Key_Down: return TViewKey::Down;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: return TViewKey::Click;
    case Qt::Key_Escape: return TViewKey::Drop;
    case Qt::Key_Home: return TViewKey::Home;
    default: return std::nullopt;
    }
}

} // namespace

TPanelKeys::TPanelKeys(const T3DTabControls& controls, T3DView& view)
    : QObject(controls.GLPanel1), c_(controls), view_(view)
{
    TGLPanel* panel = c_.GLPanel1;
    panel->setFocusPolicy(Qt::StrongFocus);
    panel->installEventFilter(this);
    // After the window's own handling of the change, which moves the panel onto the tab.
    connect(c_.PageControl1, &QTabWidget::currentChanged, this, [this] { FocusPanel(); }, Qt::QueuedConnection);
}

TPanelKeys::~TPanelKeys()
{
    if (c_.GLPanel1)
        c_.GLPanel1->removeEventFilter(this);
}

void TPanelKeys::FocusPanel()
{
    QWidget* page = c_.PageControl1->currentWidget();
    TGLPanel* panel = c_.GLPanel1;
    // The panel may not have reached the new tab, so its parent is checked too.
    if ((page == c_.TabSheet4 || page == c_.TabSheet5) && panel->parentWidget() == page)
        panel->setFocus(Qt::TabFocusReason);
}

bool TPanelKeys::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            ViewKey(view_, TViewKey::Home);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is let through, so Enter on the keypad works, while Ctrl+Left is left to
    // others.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const std::optional<TViewKey> k = KeyOf(key->key());
    // True stops the event here; a key without a meaning, or one ViewKey declines, goes on to the
    // panel.
    return k && ViewKey(view_, *k);
}
