#pragma once
#include "high_scores.h"
#include "lines_grid.h"
#include "scene_ref.h"

#include <cstdint>
#include <string>

class tglobj;
class tgLines;

// What the Lines presenter needs of the 3D view around it: the scene, the clock and the frame loop.
class LinesViewHost {
public:
    virtual ~LinesViewHost() = default;
    // None while there is no scene, or while one is being released.
    virtual tglobj* SceneRoot() = 0;
    virtual tglobj* BoardRoot() = 0;
    // Asked anew after every message pump: a swap of the game frees the old one.
    virtual tgLines* LinesGame() = 0;
    // The clock SceneTime is set from, in days.
    virtual double Now() = 0;
    virtual void SetWaitUntil(double until) = 0;
    // Draws and processes messages until the time set by SetWaitUntil, or the application terminates.
    virtual void WaitAnimation() = 0;
    virtual void Redraw() = 0;
    // The score line; nothing when there is none.
    virtual void SetScoreText(const std::string& text) = 0;
};

// The hover class of a cell: 1 a click does something there, 2 another ball while one is selected, 3 nothing,
// 4 the game is over.
int HoverClass(const tgLines& game, int x, int y);
// Nearest integer, halves to even.
int RoundHalfEven(double v);

// The "3D Lines" tab on the 3D scene: clicks become ClickCell, the selected ball is lifted, each move is shown
// (hops, new balls growing, removed balls exploding, the score), and a finished game meets its high-score table.
class TLinesPresenter {
public:
    TLinesPresenter(LinesViewHost& view, THighScoreBoard& highScores);

    // The Lines part of a rebuild: the 81 cubes under board, the balls, the explosions' root, the preview.
    void BuildLinesScene(tglobj& root, tglobj& board, const tgLines& game);

    void ClearLifted();
    void LiftBall(int x, int y);
    void DropBall(int x, int y);
    // A left click at panel pixel (x, y) of a w x h panel.
    void MouseDown(int x, int y, int w, int h);
    // The pointer and the hover highlight; nothing before a Lines scene with its pointer exists.
    void MouseMove(int x, int y, int w, int h);
    void ShowLinesMove();
    // Explodes the balls the last removal took and shows the score. Throws "NIL IS DEMOLISHED" when a removed
    // cell has no ball object.
    void demolish();
    // "New game" or a swap of the game: what is being shown belongs to a game that is gone.
    void GameReplaced() { ++generation_; }

    tglobj* NextBallsRoot() const { return nextBalls_.Get(); }
    tglobj* DemolishRoot() const { return demolish_.Get(); }

    LinesGrid<std::int8_t> LiftedBalls;
    bool LinesBusy = false;
    double JumpTimeScale = 1.0;
    int PickColumn = 0;
    int PickRow = 0;
    // A demo plays: its scores are not entered.
    bool Demo = false;

private:
    void Jump(int x, int y, GLfloat dz);
    void AddDemolisher(tglobj& root, double at);
    void ShowNewBalls(tglobj& root, const tgLines& game, double landed);
    void ColorPointer(const tgLines& game);

    LinesViewHost& view_;
    THighScoreBoard& highScores_;
    SceneRef nextBalls_;
    SceneRef demolish_;
    std::uint64_t generation_ = 0;
};
