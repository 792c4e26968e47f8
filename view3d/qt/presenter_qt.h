#pragma once
#include "board3d.h"
#include "lines_qt.h"
#include "panel_keys_qt.h"
#include "host3d.h"
#include "scene_clock.h"
#include "view3d.h"

#include <presenter3d.h>
#include <tabs3d_controls.h>

#include <functional>

class QTimer;

// The thin Qt side of the 3D presentation: the host over the window's panel, timer, sound,
// check boxes and edits, and the window's presenter interface over the view and the board; it wires
// "LOGO!" where the board is.
class T3DPresenterQt final : public T3DPresenter, public T3DHost {
public:
    explicit T3DPresenterQt(const T3DTabControls& controls);
    ~T3DPresenterQt() override;

    T3DView& View() { return view_; }
    TBoard3D& Board() { return board_; }
    TLines3DQt& Lines() { return lines_; }

    // The window's interface.
    void Bind3D() override;
    void Enter3DLines() override;
    void TimerTick() override;
    void LeaveLogo() override { view_.LogoMode = false; }
    void Shutdown() override;
    void ShowHint(int fromCol, int fromRow, int toCol, int toRow, int player) override;
    void DropHint() override;
    void SetOptions(const T3DOptions& options) override;
    void EndShow() override { board_.Clear3D(); }
    void ShowViewed(const TBoard* owners) override { board_.ShowViewed(owners); }
    std::vector<TScreenCell> ScreenCells() override;

    // The host.
    double Now() override { return Clock ? Clock() : clock_.Now(); }
    // The scene's time in days when set (a test moves it by hand); the scene clock otherwise.
    std::function<double()> Clock;
    bool DrivesFrames() const override { return true; }
    void SetFrameLoop(bool on) override;
    void WaitForEvents() override {}
    void Redraw() override;
    void Prepare() override;
    void RequestInit() override;
    bool MakeCurrent() override;
    bool Exposed() const override;
    int PanelWidth() const override;
    int PanelHeight() const override;
    int ClientWidth() const override;
    int ClientHeight() const override;
    void Invalidate() override;
    void HidePanelCursor() override;
    void MovePanel(bool toLines) override;
    bool ErrorBoxOpen() const override;
    bool TimerEnabled() const override;
    void SetTimerEnabled(bool enabled) override;
    void PlaySound(int fromMs, int toMs) override;
    bool Transparency() const override;
    bool StarsOn() const override;
    bool Scrolling() const override;
    int SphereQuality() const override;
    std::string TextureFile() const override;
    std::string DataFile(const std::string& name) const override;
    void SetFramesText(const std::string& text) override;
    void SetScore(int player, bool enabled, const std::string& text) override;
    void SetScrollButtons(bool enabled) override;
    TGkuvek& Engine() override;

private:
    void Connect();

    const T3DTabControls c_;
    T3DOptions options_;
    TSceneClock clock_;
    T3DView view_;
    TBoard3D board_;
    TLines3DQt lines_;
    TPanelKeys* keys_ = nullptr;
    // While a display plays: its frames as fast as the panel draws them, between the window's events.
    QTimer* frameLoop_ = nullptr;
    bool shutDown_ = false;
};
