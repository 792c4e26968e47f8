#pragma once
#include <board3d.h>
#include <cells3d.h>
#include <host3d.h>
#include <random.h>
#include <tgkuvek.h>
#include <view3d.h>

#include <string>
#include <vector>

// The 3D view on a headless context with a clock that moves 10 ms a frame, as the window's
// timer would, for timing frames of fixed scenes.
class BenchHost final : public T3DHost {
public:
    BenchHost();
    ~BenchHost() override;

    TGkuvek engine;
    T3DView view{*this};
    TBoard3D board{view};
    double clock = 46000.5;
    bool stars = true;
    int width = 433, height = 377;

    double Now() override { return clock; }
    void ProcessMessages() override {}
    bool Terminated() const override { return false; }
    void WaitForEvents() override {}
    void Redraw() override;
    void Prepare() override;
    void RequestInit() override {}
    bool MakeCurrent() override { return true; }
    bool Exposed() const override { return true; }
    int PanelWidth() const override { return width; }
    int PanelHeight() const override { return height; }
    int ClientWidth() const override { return width; }
    int ClientHeight() const override { return height; }
    void Invalidate() override {}
    void HidePanelCursor() override {}
    void MovePanel(bool) override {}
    bool ErrorBoxOpen() const override { return false; }
    bool TimerEnabled() const override { return true; }
    void SetTimerEnabled(bool) override {}
    void PlaySound(int, int) override {}
    bool Transparency() const override { return true; }
    bool StarsOn() const override { return stars; }
    bool Scrolling() const override { return false; }
    int SphereQuality() const override { return 10; }
    std::string TextureFile() const override;
    std::string DataFile(const std::string&) const override { return {}; }
    void SetFramesText(const std::string&) override {}
    void SetScore(int, bool, const std::string&) override {}
    void SetScrollButtons(bool) override {}
    TGkuvek& Engine() override { return engine; }
    tgLines* LinesGame() override { return nullptr; }
};

// The scenes measured, by name: "stars", "board5x5", "board11x9", "comets20".
const std::vector<std::string>& SceneNames();
// Builds the scene on a fresh host, with the generator seeded the same way every time.
void BuildScene(BenchHost& host, const std::string& name, SeriesRandomSource& random);
