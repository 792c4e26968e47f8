#pragma once
#include "high_scores.h"
#include "lines_game_slot.h"
#include "lines_greedy.h"
#include "lines_grid.h"
#include "scene_ref.h"
#include "view3d.h"

#include <cstdint>
#include <string>

// The hover class of a cell: 1 a click does something there, 2 another ball while one is selected, 3 nothing,
// 4 the game is over.
int HoverClass(const tgLines& game, int x, int y);

// The "3D Lines" tab on the 3D view (its scene kind 1): clicks become ClickCell, the selected ball is lifted,
// each move is shown (hops, new balls growing, removed balls exploding, the score), and a finished game meets
// its own game's high-score table. The game is the slot's, read anew at every event; the slot hears of every change.
class TLines3D final : public T3DSceneKind {
public:
    TLines3D(T3DView& view, THighScoreBoard& highScores, TLinesGameSlot& game);
    ~TLines3D() override;

    T3DView& View;

    // The tab became active: play is blocked until "New game", except on the first entry with a game that came
    // back from a restart (ResumeOnEntry, from the slot), which goes on where it was left.
    void EnterTab();
    bool ResumeOnEntry = false;
    // "New game".
    void Button18Click();
    // The game type: 0 Lines, 1 Blocks. A swap reloads the table and starts a new game.
    void RadioGroup5Click(int item);
    void ClearLifted();
    void LiftBall(int x, int y);
    void DropBall(int x, int y);
    void ShowLinesMove();
    // Ctrl+Z and "Undo": the last move taken back and the board shown as it was, at once. Nothing while a move
    // is shown or once the game has ended.
    void Undo();
    bool CanUndo();
    // "Hint" and H: a move that removes balls now, else the built-in player's; its two cells pulse until the
    // next click. False when there is nothing to suggest.
    bool Hint();
    // Explodes the balls the last removal took and shows the score. Throws "NIL IS DEMOLISHED" when a removed
    // cell has no ball object.
    void demolish();

    bool Idle() override;
    void BuildScene() override;
    void Click(int x, int y) override;
    void ClickCell(int column, int row) override;
    void Drop() override;
    void Hovered(const THoverResult& hover) override;
    tglobj* PreviewRoot() override { return NextBallsRoot(); }
    bool Hover(int x, int y) override;

    tglobj* NextBallsRoot() const { return nextBalls_.Get(); }
    tglobj* DemolishRoot() const { return demolish_.Get(); }

    LinesGrid<std::int8_t> LiftedBalls;
    bool LinesBusy = false;
    double JumpTimeScale = 1.0;
    // The game in play was started by the demo: its score is not entered.
    bool DemoGame = false;

private:
    tgLines* Game() { return game_.Game(); }
    void Jump(int x, int y, float dz);
    void AddDemolisher(tglobj& root, double at);
    void ShowNewBalls(tglobj& root, const tgLines& game, double landed);
    void ColorBlinkers(const tgLines& game);
    void SetScoreText(const std::string& text);
    // The jumpers follow the game's path: they go before the game does.
    void DropJumpers();

    THighScoreBoard& highScores_;
    TLinesGameSlot& game_;
    SceneRef nextBalls_;
    SceneRef demolish_;
    // Counts the games started: a display that waited tells whether its game is still the one in play.
    std::uint64_t games_ = 0;
    TLinesGreedyPlayer hintLines_{false, 1};
    TLinesGreedyPlayer hintBlocks_{true, 1};
};
