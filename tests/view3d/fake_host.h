#pragma once
#include <board3d.h>
#include <cells3d.h>
#include <headless_host.h>
#include <lines_game_slot.h>
#include <tgkuvek.h>
#include <tglines.h>
#include <turn_host.h>
#include <view3d.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The 3D view's host without any window: the panel is the test's EGL context, and the clock moves
// only by hand (a fixed step per frame drawn), so that every display, played to its end at once, is
// finite and repeatable. It is the engine's host too, one that runs no steps of its own.
class FakeHost final : public THeadlessHost, public TTurnHost {
public:
    FakeHost();
    ~FakeHost() override;

    TGkuvek engine;
    TLinesGameSlot lines{std::make_unique<tgLines>()};
    T3DView view{*this};
    TBoard3D board{view};

    double stepPerFrame = Seconds(0.01);
    int frames = 0;
    int prepares = 0;
    int inits = 0;
    bool initPending = true;
    std::string texture = "no-such-texture.teX";
    std::string framesText;
    std::vector<std::pair<int, int>> sounds;
    std::vector<std::string> scoreTexts = std::vector<std::string>(5);
    std::vector<bool> scoreEnabled = std::vector<bool>(5, true);
    bool scrollButtons = false;
    // Run after every frame, with the frame's number.
    std::function<void(int)> onFrame;

    void WaitForEvents() override { clock += stepPerFrame; }
    void Redraw() override;
    void Prepare() override;
    void RequestInit() override { initPending = true; }
    void PlaySound(int fromMs, int toMs) override { sounds.emplace_back(fromMs, toMs); }
    std::string TextureFile() const override { return texture; }
    // The generated data files, where the test program knows them.
    std::string DataFile(const std::string& name) const override;
    void SetFramesText(const std::string& text) override { framesText = text; }
    void SetScore(int player, bool enabled, const std::string& text) override;
    void SetScrollButtons(bool enabled) override { scrollButtons = enabled; }
    TGkuvek& Engine() override { return engine; }
    void ShowError(const std::string&) override {}

    // A field of w x h with the chips given as (column, row, owner); player 1 human, 2 a
    // computer, the rest absent; the engine as in a running game with player 1 to move.
    void SetField(int w, int h, std::initializer_list<std::array<int, 3>> chips);
};
