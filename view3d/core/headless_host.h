#pragma once
#include "host3d.h"

// A host with no window around it, for tests and benchmarks: the clock is a number the owner
// moves, the panel is whatever context is current, and the controls go nowhere. Subclasses
// draw (Redraw, Prepare) and override what they watch.
class THeadlessHost : public T3DHost {
public:
    double clock = 46000.5;
    int width = 433, height = 377;
    bool exposed = true;
    bool hasContext = true;
    bool timer = true;
    bool errorBox = false;
    bool stars = true;
    bool scrolling = false;
    bool transparency = true;

    double Now() override { return clock; }
    void WaitForEvents() override {}
    void RequestInit() override {}
    bool MakeCurrent() override { return hasContext; }
    bool Exposed() const override { return exposed; }
    int PanelWidth() const override { return width; }
    int PanelHeight() const override { return height; }
    int ClientWidth() const override { return width; }
    int ClientHeight() const override { return height; }
    void Invalidate() override {}
    void HidePanelCursor() override {}
    void MovePanel(bool) override {}
    bool ErrorBoxOpen() const override { return errorBox; }
    bool TimerEnabled() const override { return timer; }
    void SetTimerEnabled(bool enabled) override { timer = enabled; }
    void PlaySound(int, int) override {}
    bool Transparency() const override { return transparency; }
    bool StarsOn() const override { return stars; }
    bool Scrolling() const override { return scrolling; }
    int SphereQuality() const override { return 10; }
    std::string TextureFile() const override { return "drops.teX"; }
    std::string DataFile(const std::string&) const override { return {}; }
    void SetFramesText(const std::string&) override {}
    void SetScore(int, bool, const std::string&) override {}
    void SetScrollButtons(bool) override {}
};
