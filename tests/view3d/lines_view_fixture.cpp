/*
 * Stands in for the view with a clock of its own: waiting and idling step that clock and draw
 * frames, and Rebuild makes a new scene from the game. The helpers write boards into the model and
 * turn cells into pixels.
 */
#include "lines_view_fixture.h"

#include "animators.h"
#include "lines_scene.h"
#include "pending_error.h"

void FakeLinesView::Frame()
{
    SceneTime = now;
    ++frames;
    if (root)
        root->Render();
    // Comes before afterFrame, so an error kept during the rendering stops the test before its
    // callback runs.
    ThrowPendingError();
    if (afterFrame)
        afterFrame(frames);
}

void FakeLinesView::WaitAnimation()
{
    while (now < waitUntil) {
        now += frameStep;
        Frame();
    }
}

void FakeLinesView::Idle(double seconds)
{
    const double until = now + seconds * Second;
    while (now < until) {
        now += frameStep;
        Frame();
    }
}

void FakeLinesView::Rebuild()
{
    root.reset();
    // The board belongs to the old root and died with it, so the bare pointer must not outlive it.
    board = nullptr;
    SceneTime = now;
    root = std::make_unique<tglobj>(0, 0, 0, -18);
    root->SetRotation(-25, 0, 0);
    // An ended game leaves an empty root and a null board.
    if (game->GameState == LinesGameOver)
        return;
    board = new tglobj(366, 0, 0, 0);
    root->AddOwned(board);
    auto* arrow = new tglARROW(115, 0, 0, 2, 0.5f, 0.15f);
    root->AddOwned(arrow);
    for (const std::int16_t id : {11, 12}) {
        auto* blinker = new tglEnhBlinker(id, 0.1f, 0.1f, 1.0f, 0.5f, 0.5 * Second);
        blinker->MinLevel = 0.3f;
        blinker->Visible = false;
        root->AddOwned(blinker);
    }
    // The root owns the arrow; blinker 12 only shares it.
    FindSafe(root.get(), 12)->AddShared(arrow);
    presenter->BuildLinesScene(*root, *board, *game);
}

void SetBoard(tgLines& game, const Picture& rows)
{
    game.Cells.Fill(0);
    game.BallCount = 0;
    for (int row = 0; row < LinesSide; ++row)
        for (int x = 1; x <= LinesSide; ++x) {
            const char c = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(x - 1)];
            if (c != '.') {
                game.Cells(x, LinesSide - row) = static_cast<std::int8_t>(c - '0');
                ++game.BallCount;
            }
        }
}

// With a panel 900 wide, cell 2 would give 150.
int PixelX(int x) { return (x - 1) * (PanelW / LinesSide) + PanelW / LinesSide / 2; }
int PixelY(int y) { return PanelH - ((y - 1) * (PanelH / LinesSide) + PanelH / LinesSide / 2); }

void LinesView::SetUp()
{
    SceneGL::SetUp();
    SceneTime = Start;
    view.presenter = &presenter;
    highScores.LoadHighScores("LinesHigh");
}

void LinesView::TearDown()
{
    view.afterFrame = nullptr;
    // The scene objects go before the base class shuts down what they were drawn with.
    view.root.reset();
    SceneGL::TearDown();
}

tglobj* LinesView::Ball(int x, int y) { return FindSafe(view.root.get(), LinesBallId(x, y)); }
