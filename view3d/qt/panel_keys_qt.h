#pragma once
#include <tabs3d_controls.h>

#include <QObject>

class T3DView;

// The keyboard of the 3D tabs on the window: the panel takes the keys while it has the focus, and
// the focus whenever a 3D tab is shown, so Space no longer presses a focused "New game". A double
// click of the right button turns the view back as Home does.
class TPanelKeys final : public QObject {
public:
    TPanelKeys(const T3DTabControls& controls, T3DView& view);
    ~TPanelKeys() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FocusPanel();

    const T3DTabControls c_;
    T3DView& view_;
};
