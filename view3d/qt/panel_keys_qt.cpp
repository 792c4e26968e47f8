/*
 * Works the 3D view from the keyboard: the filter sees the panel's events first, KeyOf turns a key
 * into a command and ViewKey carries it out. Keys arrive only while the panel has the focus, so
 * FocusPanel runs at each page change. The destructor takes the filter off again.
 */
#include "panel_keys_qt.h"

#include "view3d.h"
#include "view_keys.h"

#include <tabs3d.h>
#include <tglpanel.h>

#include <QKeyEvent>
#include <QMouseEvent>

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
    c_.Tabs->WhenPageChanged(this, [this] { FocusPanel(); });
}

TPanelKeys::~TPanelKeys()
{
    if (c_.GLPanel1)
        c_.GLPanel1->removeEventFilter(this);
}

void TPanelKeys::FocusPanel()
{
    if (c_.Tabs->PanelShown())
        c_.GLPanel1->setFocus(Qt::TabFocusReason);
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
    // Keypad arrows and Enter carry the keypad flag and pass; Ctrl+Left or Shift+Home stays with
    // the panel.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const std::optional<TViewKey> k = KeyOf(key->key());
    // True ends the event here; an unmapped key, or one ViewKey answers with false, goes on to the
    // panel.
    return k && ViewKey(view_, *k);
}
