/*
 * Presents a Lines game in a scene reached through LinesViewHost: it builds the cubes and balls,
 * follows the mouse and shows each move. MouseMove and MouseDown turn window pixels into
 * PickColumn and PickRow; a click goes to the model, whose new state decides between lifting a
 * ball and ShowLinesMove. That method queues timed objects in the scene, waits in place until the
 * animation has ended and then puts the game back into play. BuildLinesScene makes the roots that
 * the display fills, and LinesBusy refuses clicks during the wait.
 */
#include "lines_presenter.h"

#include "explosion.h"
#include "handlers.h"
#include "lines_look.h"
#include "lines_scene.h"
#include "movers.h"
#include "recolorers.h"
#include "scene_error.h"
#include "shapes.h"
#include "tglballjumper.h"
#include "tglines.h"

#include <algorithm>
#include <cmath>

namespace {

// Scene times are fractions of a day, so each duration below is a number of seconds multiplied by
// this.
constexpr double Second = 1.0 / SecondsPerDay;
constexpr double HopTime = 0.22 * Second;
constexpr double LiftTime = 0.3 * Second;
constexpr GLfloat LiftHeight = 0.4f;
constexpr GLfloat CubeSize = 0.9f;
constexpr GLfloat BallSize = 0.4f;
constexpr GLfloat SmallBall = 0.2f;
constexpr std::int16_t CubeIdBase = 1000;
constexpr std::int16_t HoverBlinkerId = 11;
constexpr std::int16_t PointerBlinkerId = 12;
constexpr std::int16_t ArrowId = 115;

// Packs row and column into one number: cell 3, 4 gets 1000 + 3 * SceneRowStride + 3. The ids stay
// distinct as long as the stride is not smaller than LinesSide.
std::int16_t CubeId(int x, int y) { return static_cast<std::int16_t>(CubeIdBase + (y - 1) * SceneRowStride + x); }

tglsphere* NewBall(std::int16_t id, int x, int y, GLfloat z, GLfloat size, int color)
{
    auto* ball = new tglsphere(id, LinesCellX(x), LinesCellY(y), z, size);
    // LinesColors needs at least eight entries for this clamp; a colour of 9 would be drawn as 7.
    ball->SetColorRec(PlatformColor(LinesColors[static_cast<std::size_t>(std::clamp(color, 0, 7))]));
    ball->ColorMode |= cmSpecular;
    return ball;
}

// The previous hover cell gives up its highlight.
void ReleaseHovered(tglobj& blinker)
{
    // Looking at the head is enough, since MouseMove empties the blinker before it links a new
    // cube.
    if (TLItem* held = blinker.Children->Head)
        if (auto* obj = dynamic_cast<tglobj*>(static_cast<tptrLitem*>(held)->Target))
            obj->HasColor = false;
    // The cube was linked and not owned, so the blinker lets go of it and the board keeps it.
    blinker.Clear();
}

// Restores what a move's display left on every way out, a thrown one too.
class MoveShown {
public:
    // Not to be nested on the same flag: the inner object would clear it while the outer display
    // still runs.
    explicit MoveShown(bool& busy) : busy_(busy) { busy_ = true; }
    ~MoveShown() { busy_ = false; }
    MoveShown(const MoveShown&) = delete;
    MoveShown& operator=(const MoveShown&) = delete;

private:
    bool& busy_;
};

} // namespace

int HoverClass(const tgLines& game, int x, int y)
{
    switch (game.GameState) {
    case LinesNoSelection:
        return game.Cells(x, y) > 0 ? 1 : 3;
    case LinesBallSelected:
    case LinesMoveToShow:
        // A positive PathMap wins over everything else; what the cell holds matters only when no
        // path leads there.
        return game.PathMap(x, y) > 0 ? 1 : game.Cells(x, y) > 0 ? 2 : 3;
    default:
        return 4;
    }
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

TLinesPresenter::TLinesPresenter(LinesViewHost& view, THighScoreBoard& highScores)
    : view_(view), highScores_(highScores)
{
}

void TLinesPresenter::BuildLinesScene(tglobj& root, tglobj& board, const tgLines& game)
{
    // Cubes go under the board and balls under the root, so a cube has to be looked up through
    // BoardRoot, as MouseMove does.
    for (int x = 1; x <= LinesSide; ++x)
        for (int y = 1; y <= LinesSide; ++y)
            board.AddOwned(new tglrotcube(CubeId(x, y), LinesCellX(x), LinesCellY(y), 0, CubeSize));
    for (int x = 1; x <= LinesSide; ++x)
        for (int y = 1; y <= LinesSide; ++y)
            if (game.Cells(x, y) > 0)
                root.AddOwned(NewBall(LinesBallId(x, y), x, y, BallRestZ, BallSize, game.Cells(x, y)));
    // The explosion root is added before FreeId is asked for the preview root, so that the two
    // cannot get the same id.
    auto* explosions = new tglobj(FreeId(&root), 0, 0, 0);
    root.AddOwned(explosions);
    demolish_.Set(explosions);
    auto* preview = new tglobj(FreeId(&root), 0, 0, 0);
    root.AddOwned(preview);
    nextBalls_.Set(preview);
    for (std::size_t i = 0; i < game.NextBalls.size(); ++i) {
        const tBallPlace& next = game.NextBalls[i];
        preview->AddOwned(NewBall(static_cast<std::int16_t>(i + 1), next.X, next.Y, BallRestZ, SmallBall, next.Color));
    }
}

void TLinesPresenter::ClearLifted() { LiftedBalls.Fill(0); }

// Shifts the ball by dz from where it stands, so a lift and a drop of the same height cancel out.
// Ball and jumper are freed together if the ball goes first.
void TLinesPresenter::Jump(int x, int y, GLfloat dz)
{
    tglobj* ball = FindSafe(view_.SceneRoot(), LinesBallId(x, y));
    if (!ball)
        return;
    // Freed once it arrives: clicking back and forth would otherwise pile finished jumpers on the ball.
    auto* jumper = new tgljumper(FreeId(ball), 0, 0, 0);
    jumper->AutoFree = true;
    ball->AddOwned(jumper);
    jumper->AddLinked(ball);
    jumper->StartMove(0, 0, dz, 0, 0, 0, LiftTime);
    jumper->SetJumpHeight(0, 0, dz);
    view_.SetWaitUntil(view_.Now() + LiftTime);
}

void TLinesPresenter::LiftBall(int x, int y)
{
    // The mark makes a repeated lift harmless to the height: without it the ball would rise by
    // LiftHeight each time.
    if (!OnLinesBoard(x, y) || LiftedBalls(x, y) > 0)
        return;
    ++LiftedBalls(x, y);
    Jump(x, y, LiftHeight);
}

void TLinesPresenter::DropBall(int x, int y)
{
    // An old selection off the board, or one whose ball is not up, is ignored, so MouseDown can
    // pass it unchecked.
    if (!OnLinesBoard(x, y) || LiftedBalls(x, y) < 1)
        return;
    --LiftedBalls(x, y);
    Jump(x, y, -LiftHeight);
}

void TLinesPresenter::MouseDown(int x, int y, int w, int h)
{
    tgLines* game = view_.LinesGame();
    // While a move is shown nothing is clicked: a "New game" meanwhile must not start a second display.
    if (!game || LinesBusy || game->GameState == LinesGameOver)
        return;
    // The lower bound of 1 avoids a division by zero in a tiny window. The clamp catches the
    // edges: the cell size is rounded down, so with w = 50 * LinesSide + 1 the last pixel gives
    // LinesSide + 1.
    PickColumn = std::clamp(x / std::max(w / LinesSide, 1) + 1, 1, LinesSide);
    // Rows count upwards while window y grows downwards. The top pixel, y = 0, gives at least
    // LinesSide + 1 before the clamp.
    PickRow = std::clamp((h - y) / std::max(h / LinesSide, 1) + 1, 1, LinesSide);
    const int oldX = game->SelX;
    const int oldY = game->SelY;
    game->ClickCell(static_cast<std::uint8_t>(PickColumn), static_cast<std::uint8_t>(PickRow));
    if (game->GameState == LinesBallSelected && (game->SelX != oldX || game->SelY != oldY)) {
        DropBall(oldX, oldY);
        LiftBall(game->SelX, game->SelY);
    }
    // The game may have ended with this very move, which must be shown like the others.
    if (game->GameState == LinesMoveToShow || game->GameState == LinesGameOver)
        ShowLinesMove();
}

void TLinesPresenter::MouseMove(int x, int y, int w, int h)
{
    tglobj* root = view_.SceneRoot();
    tglobj* arrow = FindSafe(root, ArrowId);
    tgLines* game = view_.LinesGame();
    if (!arrow || !game)
        return;
    w = std::max(w, 1);
    h = std::max(h, 1);
    // The window is mapped to board units centred on 0: x = 0 gives -LinesSide / 2 and x = w gives
    // LinesSide / 2. Y is negated because it grows the other way on screen.
    arrow->X = static_cast<GLfloat>(x * double(LinesSide) / w - LinesSide / 2.0);
    arrow->Y = static_cast<GLfloat>(-(y * double(LinesSide) / h - LinesSide / 2.0));
    const int rw = std::max(RoundHalfEven(double(w) / LinesSide), 1);
    const int rh = std::max(RoundHalfEven(double(h) / LinesSide), 1);
    PickColumn = std::clamp(x / rw + 1, 1, LinesSide);
    PickRow = std::clamp((h - y) / rh + 1, 1, LinesSide);
    tglobj* board = view_.BoardRoot();
    tglobj* cube = FindSafe(board, CubeId(PickColumn, PickRow));
    tglobj* blinker = FindSafe(root, HoverBlinkerId);
    if (!cube || !blinker)
        return;
    TLItem* held = blinker->Children->Head;
    // While the mouse stays on one cube its highlight is left as it is; ColorPointer renews the
    // colours after a move.
    if (held && static_cast<tptrLitem*>(held)->Target == cube)
        return;
    // The old cube has to be released first, because this also empties the blinker that the new
    // cube is linked to below.
    ReleaseHovered(*blinker);
    MoveToTail(board, cube->Id);
    cube->SetColor(0.7f, 0.7f, 0.7f, 0.7f);
    cube->ColorMode = cmAmbient | cmDiffuse;
    const tglcolor& c = HoverColors[static_cast<std::size_t>(HoverClass(*game, PickColumn, PickRow))];
    blinker->Color = c;
    blinker->AddLinked(cube);
    if (tglobj* pointer = FindSafe(root, PointerBlinkerId))
        pointer->Color = c;
}

void TLinesPresenter::ColorPointer(const tgLines& game)
{
    // No cell may have been picked yet, and HoverClass must not be asked about one off the board.
    if (!OnLinesBoard(PickColumn, PickRow))
        return;
    const tglcolor& c = HoverColors[static_cast<std::size_t>(HoverClass(game, PickColumn, PickRow))];
    tglobj* root = view_.SceneRoot();
    for (const std::int16_t id : {HoverBlinkerId, PointerBlinkerId})
        if (tglobj* blinker = FindSafe(root, id))
            blinker->Color = c;
}

// Nothing calls demolish by the clock directly: the waiter dies at `at`, and the destruction of
// the object it owns runs the handler.
void TLinesPresenter::AddDemolisher(tglobj& root, double at)
{
    auto* waiter = new tglWaiter(FreeId(&root), at - 0.01 * Second, at);
    waiter->DieAtEnd = true;
    root.AddOwned(waiter);
    // It also fires when its scene is freed (a rebuild, a swap, the end): then there is nothing to explode.
    tglobj* scene = &root;
    waiter->AddOwned(new tglOnDestroy(1, [this, scene](tglHandler&) {
        // The comparison comes first, so that scene is read only while it is still the current
        // root.
        if (view_.SceneRoot() == scene && !scene->Dying)
            demolish();
    }));
}

void TLinesPresenter::ShowNewBalls(tglobj& root, const tgLines& game, double landed)
{
    if (tglobj* preview = NextBallsRoot())
        preview->Clear();
    // Half a second covers the 0.4 s of growth and rise, which are owned by this waiter and end
    // with it.
    auto* waiter = new tglWaiter(FreeId(&root), landed, landed + 0.5 * Second);
    waiter->DieAtEnd = true;
    root.AddOwned(waiter);
    auto* resizer = new tglresizer(1);
    resizer->AutoFree = true;
    waiter->AddOwned(resizer);
    resizer->StartResize(BallSize, 0.4 * Second);
    // StartTime is put at the landing, as this code runs before the first hop.
    resizer->StartTime = resizer->LastTime = landed;
    for (const tBallPlace& placed : game.PlacedBalls) {
        tglsphere* ball = NewBall(LinesBallId(placed.X, placed.Y), placed.X, placed.Y, BallRestZ, SmallBall, placed.Color);
        // The root owns the placed balls, so they remain when the waiter and its resizer are gone.
        root.AddOwned(ball);
        resizer->AddLinked(ball);
    }
    auto* rise = new tglMover(2, 0, 0, 0);
    // The mover takes id 2 because the resizer under the same waiter has 1.
    waiter->AddOwned(rise);
    rise->StartMove(0, 0, SmallBall, 0, 0, 0, 0.4 * Second);
    rise->StartTime = landed;
    if (tglobj* preview = NextBallsRoot())
        for (std::size_t i = 0; i < game.NextBalls.size(); ++i) {
            const tBallPlace& next = game.NextBalls[i];
            tglsphere* ball = NewBall(static_cast<std::int16_t>(i + 1), next.X, next.Y, SmallBall, SmallBall, next.Color);
            preview->AddOwned(ball);
            rise->AddLinked(ball);
        }
}

void TLinesPresenter::ShowLinesMove()
{
    tgLines* game = view_.LinesGame();
    tglobj* root = view_.SceneRoot();
    if (!game || !root)
        return;
    const MoveShown shown(LinesBusy);
    // Compared again after the wait: a different number means the board now belongs to another
    // game, whose state must be left alone.
    const std::uint64_t generation = generation_;
    // What the player has to be credited with, whatever "New game" or a swap does while the move is shown.
    const bool finished = game->GameState == LinesGameOver;
    const std::int32_t score = game->Score;
    const std::string section = HighSectionOf(*game);

    const double t0 = view_.Now();
    SceneTime = t0;
    // The ball takes the id of its destination before it hops, so that demolish can find it by
    // cell.
    Renumber(root, LinesBallId(game->SelX, game->SelY), LinesBallId(game->DestX, game->DestY));
    // The mark would otherwise sink the next ball that lands on the vacated cell.
    LiftedBalls(game->SelX, game->SelY) = 0;
    const double step = HopTime * JumpTimeScale;
    try {
        auto* jumper = new tglBallJumper(FreeId(root), root, game, game->SelX, game->SelY, game->DestX, game->DestY, step);
        root->AddOwned(jumper);
        // With a PathLength of 3 and a JumpTimeScale of 1 the ball lands 4 * 0.22 = 0.88 s after
        // t0.
        const double landed = t0 + step * (jumper->PathLength + 1);
        if (game->MoveScored) {
            AddDemolisher(*root, landed);
        } else {
            // The new balls are added before the demolisher, which may have to remove some of
            // them.
            ShowNewBalls(*root, *game, landed);
            if (game->NewScored)
                AddDemolisher(*root, landed);
        }
        view_.SetWaitUntil(landed + 0.4 * Second);
    } catch (...) {
        // Play goes on from the model's board at the next rebuild.
        if (!finished)
            game->GameState = LinesNoSelection;
        throw;
    }
    view_.WaitAnimation();
    view_.Redraw();

    // The game can have been replaced during the wait, so the pointer from the start is not used
    // again.
    game = view_.LinesGame();
    // A finished game is credited from the copied score and section, whatever game is in place by
    // now; a demo's score is not entered.
    if (finished) {
        if (!Demo)
            highScores_.CheckHighScore(score, section);
    } else if (game && generation == generation_ && game->GameState == LinesMoveToShow) {
        game->GameState = LinesNoSelection;
    }
    game = view_.LinesGame();
    if (game && generation == generation_)
        ColorPointer(*game);
}

void TLinesPresenter::demolish()
{
    tglobj* root = view_.SceneRoot();
    tglobj* explosions = DemolishRoot();
    const tgLines* game = view_.LinesGame();
    if (!root || !game)
        return;
    for (int x = 1; x <= LinesSide; ++x)
        for (int y = 1; y <= LinesSide; ++y) {
            if (game->RemovedMap(x, y) == 0)
                continue;
            tglobj* ball = FindSafe(root, LinesBallId(x, y));
            if (!ball)
                throw SceneError("NIL IS DEMOLISHED");
            // Marking the ball does not depend on the explosion root: without one it still goes,
            // just with no burst.
            ball->Dying = true;
            if (explosions) {
                const tglcolor& c = ball->Color;
                // The burst takes twice the ball's colour values, so 0.4 becomes 0.8, and starts
                // 0.3 above its centre.
                explosions->AddOwned(new tglExplosion(FreeId(explosions), ball->X, ball->Y, ball->Z + 0.3f, 2 * c[0],
                                                      2 * c[1], 2 * c[2], 1.0f, 0.8f, 0.6 * Second));
            }
        }
    // Reached only when no removed cell lacked its ball, since the throw above leaves the old text
    // standing.
    view_.SetScoreText(std::to_string(game->Score));
}
