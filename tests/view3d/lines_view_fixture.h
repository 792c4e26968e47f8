#pragma once
#include "high_scores_fakes.h"
#include "lines_presenter.h"
#include "scene_fixture.h"
#include "tglines.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

inline constexpr double Start = 46000.5;
inline constexpr double Second = 1.0 / SecondsPerDay;
inline constexpr int PanelW = 450;
inline constexpr int PanelH = 360;

// The 3D view around the Lines presenter, by hand: a clock that advances one frame step per frame, frames that
// render the root and throw what a destructor kept, and a rebuild like the panel's.
class FakeLinesView : public LinesViewHost {
public:
    tglobj* SceneRoot() override { return root.get(); }
    tglobj* BoardRoot() override { return board; }
    tgLines* LinesGame() override { return game.get(); }
    double Now() override { return now; }
    void SetWaitUntil(double until) override { waitUntil = until; }
    void WaitAnimation() override;
    void Redraw() override { Frame(); }
    void SetScoreText(const std::string& text) override { scoreTexts.push_back(text); }

    void Frame();
    // Frames for this long, as the window's timer would draw them.
    void Idle(double seconds);
    // Releases the old root first, then builds the Lines scene for the game; an empty root for a game over.
    void Rebuild();

    TLinesPresenter* presenter = nullptr;
    std::unique_ptr<tglobj> root;
    tglobj* board = nullptr;
    std::unique_ptr<tgLines> game = std::make_unique<tgLines>();
    double now = Start;
    double waitUntil = 0;
    double frameStep = 0.01 * Second;
    int frames = 0;
    // Runs after each frame, with the frame's number: the user acting while a move is shown.
    std::function<void(int)> afterFrame;
    std::vector<std::string> scoreTexts;
};

// A board picture: nine rows, the first is Y = 9; '.' empty, '1'..'7' a ball.
using Picture = std::vector<std::string>;
void SetBoard(tgLines& game, const Picture& rows);

// The pixel at the centre of cell (x, y) as the click picks it.
int PixelX(int x);
int PixelY(int y);

class LinesView : public SceneGL {
protected:
    void SetUp() override;
    void TearDown() override;
    void Click(int x, int y) { presenter.MouseDown(PixelX(x), PixelY(y), PanelW, PanelH); }
    void Hover(int x, int y) { presenter.MouseMove(PixelX(x), PixelY(y), PanelW, PanelH); }
    tglobj* Ball(int x, int y);

    FakeLinesView view;
    FakeHighStore store;
    FakeHighHost host;
    THighScoreBoard highScores{store, host};
    TLinesPresenter presenter{view, highScores};
};
