#pragma once
#include <string>

class TGkuvek;

// Everything the 3D presentation needs of the application around it: the clock, the frame loop,
// the panel, the window timer, the sound, the options and the controls it writes. The Qt
// side implements it over the window; tests implement it over a headless context with a clock
// they move by hand.
class T3DHost {
public:
    virtual ~T3DHost() = default;

    // The scene clock, days since 30 December 1899; never goes back.
    virtual double Now() = 0;
    // True: the host's loop calls T3DView::FrameTick (from the window timer, and as often as it can
    // while SetFrameLoop is on), and a display ends some frames later. False: the view plays every
    // display to its end at once, drawing its frames in a plain loop with the clock the host moves.
    virtual bool DrivesFrames() const { return false; }
    virtual void SetFrameLoop(bool on) { (void)on; }
    // A display played at once while the panel cannot show frames (a hidden tab): the time of a frame
    // passes without one.
    virtual void WaitForEvents() = 0;

    // The panel: one frame (the context is made first when one was asked for), the rebuild
    // (OnGLPrep, then OnResize), and a new context at the next frame.
    virtual void Redraw() = 0;
    virtual void Prepare() = 0;
    virtual void RequestInit() = 0;
    // Makes the panel's context current; false while it has none.
    virtual bool MakeCurrent() = 0;
    // The panel can show a frame now (its tab is visible).
    virtual bool Exposed() const = 0;
    // Logical size, as the mouse positions come; the drawable size in device pixels.
    virtual int PanelWidth() const = 0;
    virtual int PanelHeight() const = 0;
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    // Repaint the panel's window (no erase).
    virtual void Invalidate() = 0;
    virtual void HidePanelCursor() = 0;
    // Puts the panel on the "3D Kuvek" (false) or "3D Lines" (true) tab, if it is elsewhere.
    virtual void MovePanel(bool toLines) = 0;
    // An error box is open: frames would fail again and stack boxes.
    virtual bool ErrorBoxOpen() const = 0;

    virtual bool TimerEnabled() const = 0;
    virtual void SetTimerEnabled(bool enabled) = 0;
    // A part of the sound file, when sounds are on.
    virtual void PlaySound(int fromMs, int toMs) = 0;

    // Settings tab check boxes.
    virtual bool Transparency() const = 0;
    virtual bool StarsOn() const = 0;
    virtual bool Scrolling() const = 0;
    // "Qualityof 3D balls": slices and stacks of every sphere.
    virtual int SphereQuality() const = 0;
    // The board texture file: "3D"/"texture" of the store, default "drops.teX", looked up
    // among the data folders unless absolute.
    virtual std::string TextureFile() const = 0;
    // A data file by its fixed name; empty when none is found.
    virtual std::string DataFile(const std::string& name) const = 0;

    // Controls of the "3D Kuvek" tab.
    virtual void SetFramesText(const std::string& text) = 0;
    // Player k (1..4): its label enabled or not, its count edit's text.
    virtual void SetScore(int player, bool enabled, const std::string& text) = 0;
    virtual void SetScrollButtons(bool enabled) = 0;

    virtual TGkuvek& Engine() = 0;
};
