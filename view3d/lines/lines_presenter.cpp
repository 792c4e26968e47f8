/*
 * Plays the Lines and Blocks games in the 3D view: it turns clicks into calls on the game model
 * and shows the model's answers as moving balls. The model makes a move at once; ShowLinesMove
 * then queues waiters and jumpers on the scene clock that let the picture catch up, with LinesBusy
 * holding off clicks, hints and undo meanwhile. Balls are found through their ChipId, which must
 * therefore follow the model's cells. A new game, a swap or an undo may cut into this, so jumpers
 * are dropped before the model changes, and games_ tells a late completion that its game is gone.
 */
#include "lines_presenter.h"

#include "cell_hint.h"
#include "cells3d.h"
#include "scene_ids.h"
#include "hover.h"
#include "ray_picking.h"
#include "winner_words.h"
#include "lines_look.h"
#include "lines_scene.h"
#include "on_exit.h"
#include "picking.h"

#include <animators.h>
#include <explosion.h>
#include <movers.h>
#include <scene_error.h>
#include <shapes.h>
#include <stroke_font.h>
#include <tgblocks.h>
#include <tglballjumper.h>
#include <tglines.h>
#include <text_string.h>

#include <algorithm>

namespace {

static_assert(LinesBallId(3, 4) == ChipId(3, 4), "the jumper finds balls by the view's ids");

constexpr double HopSeconds = 0.22;
constexpr double LiftSeconds = 0.3;
constexpr float LiftHeight = 0.4f;
constexpr float BallSize = 0.4f;
constexpr float SmallBall = 0.2f;

// The colour is clamped to 0 to BallColorCount, so a value out of range takes an end colour
// instead of reading past LinesColors. The caller must hand the ball to an owner.
tglsphere* NewBall(std::int16_t id, int x, int y, float z, float size, int color)
{
    const std::uint32_t c = LinesColors[static_cast<std::size_t>(std::clamp(color, 0, BallColorCount))];
    auto* ball = new tglsphere(id, LinesCellX(x), LinesCellY(y), z, size);
    ball->SetColor(RedOf(c), GreenOf(c), BlueOf(c), 1.0f);
    ball->ColorMode |= cmSpecular;
    return ball;
}

// The root owns the waiter, which dies when its time is over and takes its own children with it.
// The returned pointer is for adding those children right away, not for keeping.
tglWaiter* AddWaiter(tglobj& root, double from, double to)
{
    auto* waiter = new tglWaiter(FreeId(&root), from, to);
    waiter->DieAtEnd = true;
    root.AddOwned(waiter);
    return waiter;
}

const tglcolor& HoverColor(const tgLines& game, int x, int y)
{
    return HoverColors[static_cast<std::size_t>(HoverClass(game, x, y))];
}

} // namespace

// Gives the index into HoverColors. While a ball is selected the path test goes first: a cell with
// PathMap above 0 gives 1 whatever it holds, another cell with a ball 2, an empty one 3. States
// not listed, such as a finished game, give 4.
int HoverClass(const tgLines& game, int x, int y)
{
    switch (game.GameState) {
    case LinesNoSelection:
        return game.Cells(x, y) > 0 ? 1 : 3;
    case LinesBallSelected:
    case LinesMoveToShow:
        return game.PathMap(x, y) > 0 ? 1 : game.Cells(x, y) > 0 ? 2 : 3;
    default:
        return 4;
    }
}

TLines3D::TLines3D(T3DView& view, THighScoreBoard& highScores, TLinesGameSlot& game)
    : View(view), ResumeOnEntry(game.Resumed()), highScores_(highScores), game_(game)
{
    View.Kinds[1] = this;
}

TLines3D::~TLines3D()
{
    // The slot is cleared only if it still holds this presenter, so one registered later keeps its
    // place.
    if (View.Kinds[1] == this)
        View.Kinds[1] = nullptr;
}

void TLines3D::EnterTab()
{
    ClearLifted();
    View.ClicksAllowed = true;
    View.TimerRedraw = true;
    View.SceneBusy = false;
    View.SceneKind = 1;
    // A game that was not resumed is marked as over, which makes Idle true and leaves the scene
    // empty until a new game. The flag below is spent at the first entry, so a later entry ends
    // the game in play.
    if (tgLines* game = Game(); game && !ResumeOnEntry)
        game->GameState = LinesGameOver;
    ResumeOnEntry = false;
    View.Host.MovePanel(true);
    View.Host.RequestInit();
    View.Redraw();
}

void TLines3D::Button18Click()
{
    // The new game's paths are not the ones a hop in flight follows, even when no rebuild follows.
    DropJumpers();
    ClearLifted();
    // A move display still queued compares this count with the one it started under; without the
    // step it would change the state of the new game when it completes.
    ++games_;
    DemoGame = false;
    if (tgLines* game = Game())
        game->NewGame();
    View.LogoMode = false;
    View.ForgetBoardLook(1);
    View.Prepare();
    game_.Changed();
}

bool TLines3D::CanUndo()
{
    const tgLines* game = Game();
    return game && !LinesBusy && game->CanUndo();
}

// The jumpers follow the model's path and the marks describe lifted balls of the old scene, so
// both go before the model steps back; Prepare then rebuilds the balls from the restored board.
void TLines3D::Undo()
{
    tgLines* game = Game();
    if (!CanUndo())
        return;
    DropJumpers();
    ClearLifted();
    game->Undo();
    View.LogoMode = false;
    View.Prepare();
    game_.Changed();
}

bool TLines3D::Hint()
{
    const tgLines* game = Game();
    if (!game || LinesBusy || View.SceneKind != 1 ||
        (game->GameState != LinesNoSelection && game->GameState != LinesBallSelected))
        return false;
    // tgBlocks is a kind of tgLines, so the dynamic type decides which of the two players is
    // asked.
    TLinesGreedyPlayer& player = dynamic_cast<const tgBlocks*>(game) ? hintBlocks_ : hintLines_;
    const std::optional<LinesMove> move = player.Hint(*game);
    if (!move)
        return false;
    ShowCellHint(View, move->from.x, move->from.y, move->to.x, move->to.y, 1.0f, 0.85f, 0.3f);
    View.Redraw();
    // Asked after the redraw, so the result tells whether the mark is still shown, not merely that
    // a move was found.
    return CellHintShown(View);
}

void TLines3D::DropJumpers()
{
    tglobj* root = View.SceneRoot.get();
    if (!root)
        return;
    // Each removal may take more than one child: the walk starts again from the head.
    for (;;) {
        TLItem* jumper = root->Children->Head;
        while (jumper && !dynamic_cast<tglBallJumper*>(static_cast<tptrLitem*>(jumper)->Target))
            jumper = jumper->Next;
        if (!jumper)
            return;
        root->Remove(jumper->Id);
    }
}

void TLines3D::RadioGroup5Click(int item)
{
    tgLines* game = Game();
    const bool blocks = dynamic_cast<tgBlocks*>(game) != nullptr;
    // Item 1 is Blocks, any other Lines. Choosing the kind already in play changes nothing and
    // keeps the game.
    if (!game || (item == 1) == blocks)
        return;
    // Jumpers hold a pointer to the game they show, so they must go before Replace puts another in
    // its place.
    DropJumpers();
    game_.Replace(item == 1 ? std::make_unique<tgBlocks>() : std::make_unique<tgLines>());
    highScores_.LoadHighScores(HighSectionOf(*Game()));
    highScores_.ShowHighScores();
    Button18Click();
}

bool TLines3D::Idle()
{
    const tgLines* game = Game();
    return !game || game->GameState == LinesGameOver;
}

// Fills the root from the model's present state, so it serves a new game and a rebuild in mid-game
// alike. The explosions and preview nodes are remembered through demolish_ and nextBalls_ for the
// displays that come later. Each FreeId is asked for after the previous child was added, so it can
// see the ids already taken.
void TLines3D::BuildScene()
{
    tglobj* root = View.SceneRoot.get();
    const tgLines* game = Game();
    if (!root || !game)
        return;
    for (int x = 1; x <= LinesSide; ++x)
        for (int y = 1; y <= LinesSide; ++y)
            if (game->Cells(x, y) > 0)
                root->AddOwned(NewBall(ChipId(x, y), x, y, BallRestZ, BallSize, game->Cells(x, y)));
    auto* explosions = new tglobj(FreeId(root), 0, 0, 0);
    root->AddOwned(explosions);
    demolish_.Set(explosions);
    const std::string fontFile = View.Host.DataFile("electro.fnt");
    auto* font = new tglFont(FreeId(root), fontFile.empty() ? std::string("electro.fnt") : fontFile);
    root->AddOwned(font);
    DefaultFont = font;
    // The score of the game in play: "0" for a new one, and still right after a rebuild in mid-game.
    auto score = std::make_unique<tglString>(0, -4.8f, 4.0f, -16.0f, std::to_string(game->Score), font);
    score->SetColor(0.75f, 0.55f, 0.3f, 1.0f);
    // The score text hangs outside the root but draws with a font the root owns, so it must not
    // outlive the scene.
    View.ScoreText = std::move(score);
    auto* preview = new tglobj(FreeId(root), 0, 0, 0);
    root->AddOwned(preview);
    nextBalls_.Set(preview);
    for (std::size_t i = 0; i < game->NextBalls.size(); ++i) {
        const tBallPlace& next = game->NextBalls[i];
        preview->AddOwned(NewBall(static_cast<std::int16_t>(i + 1), next.X, next.Y, BallRestZ, SmallBall, next.Color));
    }
}

void TLines3D::ClearLifted() { LiftedBalls.Fill(0); }

// Moves a ball by dz from where it is: up for a positive value, down for a negative one. The ball
// owns its jumper, so removing the ball removes both. WaitUntil is set to the end of the motion,
// which holds back displays queued with waitClock.
void TLines3D::Jump(int x, int y, float dz)
{
    tglobj* ball = FindSafe(View.SceneRoot.get(), ChipId(x, y));
    if (!ball)
        return;
    // Freed once it arrives: clicking back and forth would otherwise pile finished jumpers on the ball.
    auto* jumper = new tgljumper(FreeId(ball), 0, 0, 0);
    jumper->AutoFree = true;
    ball->AddOwned(jumper);
    jumper->AddLinked(ball);
    jumper->StartMove(0, 0, dz, 0, 0, 0, Seconds(LiftSeconds));
    jumper->SetJumpHeight(0, 0, dz);
    View.WaitUntil = View.Now() + Seconds(LiftSeconds);
}

// The mark in LiftedBalls goes from 0 to 1 and a second lift returns early, so a ball cannot climb
// twice. DropBall is the counterpart and ignores a ball that is not marked; together they keep
// each LiftHeight up matched by one down.
void TLines3D::LiftBall(int x, int y)
{
    if (!OnLinesBoard(x, y) || LiftedBalls(x, y) > 0)
        return;
    ++LiftedBalls(x, y);
    Jump(x, y, LiftHeight);
}

void TLines3D::DropBall(int x, int y)
{
    if (!OnLinesBoard(x, y) || LiftedBalls(x, y) < 1)
        return;
    --LiftedBalls(x, y);
    Jump(x, y, -LiftHeight);
}

void TLines3D::Click(int x, int y)
{
    tgLines* game = Game();
    // While a move is shown nothing is clicked: after a "New game" meanwhile a click would start a second display.
    if (!game || LinesBusy || game->GameState == LinesGameOver)
        return;
    if (const std::optional<TPanelCell> cell = PointerCell(View, LinesSide, LinesSide, x, y))
        ClickCell(cell->Column, cell->Row);
}

void TLines3D::ClickCell(int column, int row)
{
    tgLines* game = Game();
    if (!game || LinesBusy || game->GameState == LinesGameOver)
        return;
    DropCellHint(View);
    View.PickColumn = column;
    View.PickRow = row;
    // The old selection is read before the model's ClickCell overwrites it. With (2, 3) selected,
    // a click that selects (5, 5) drops the first ball and lifts the second.
    const int oldX = game->SelX;
    const int oldY = game->SelY;
    const bool wasSelected = game->GameState == LinesBallSelected;
    game->ClickCell(static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row));
    // After a move the model still names its source as the selection: a ball selected there anew rises too.
    const bool changed = game->SelX != oldX || game->SelY != oldY || !wasSelected;
    if (game->GameState == LinesBallSelected && changed) {
        DropBall(oldX, oldY);
        LiftBall(game->SelX, game->SelY);
    }
    // A game already over returned at the top, so LinesGameOver here means that this click ended
    // it, and its last move is still to be shown.
    if (game->GameState == LinesMoveToShow || game->GameState == LinesGameOver)
        ShowLinesMove();
}

bool TLines3D::Hover(int x, int y)
{
    const tgLines* game = Game();
    // Before "New game" the scene is the empty root: no pointer, nothing to hover.
    if (!game)
        return false;
    const THoverResult hover = HoverBoard(View, LinesSide, LinesSide, x, y);
    if (hover.Cube)
        ColorBlinkers(*game);
    return hover.Pointer;
}

void TLines3D::Hovered(const THoverResult& hover)
{
    if (const tgLines* game = Game(); game && hover.Cube)
        ColorBlinkers(*game);
}

void TLines3D::Drop()
{
    tgLines* game = Game();
    if (!game || LinesBusy || game->GameState != LinesBallSelected)
        return;
    DropBall(game->SelX, game->SelY);
    // SelX and SelY keep the old cell. ClickCell looks at the state as well, so clicking the same
    // ball again still lifts it.
    game->GameState = LinesNoSelection;
    ColorBlinkers(*game);
}

void TLines3D::ColorBlinkers(const tgLines& game)
{
    // The picked cell may lie off the board, and HoverClass would read the model's maps with it.
    if (!OnLinesBoard(View.PickColumn, View.PickRow))
        return;
    const tglcolor& c = HoverColor(game, View.PickColumn, View.PickRow);
    for (const std::int16_t id : {HoverBlinkerId, PointerBlinkerId})
        if (tglobj* blinker = FindSafe(View.SceneRoot.get(), id))
            blinker->Color = c;
}

void TLines3D::SetScoreText(const std::string& text)
{
    // The cast gives null when there is no score text or when it is not a string; the call then
    // does nothing.
    if (auto* score = dynamic_cast<tglString*>(View.ScoreText.get()))
        score->SetText(text);
}

// Runs demolish at the time `at` through destruction: the waiter ends then, dies, and the
// tglOnDestroy it owns fires as it goes.
void TLines3D::AddDemolisher(tglobj& root, double at)
{
    tglWaiter* waiter = AddWaiter(root, at - Seconds(0.01), at);
    // It fires too when its scene is freed (a rebuild, a swap, the end): then there is nothing to explode.
    tglobj* scene = &root;
    waiter->AddOwned(new tglOnDestroy(1, [this, scene](tglHandler&) {
        // The captured pointer is compared before it is followed: Dying is read only when this
        // scene is still the view's root, so a freed one is not touched.
        if (View.SceneRoot.get() == scene && !View.ReleasingScene && !scene->Dying)
            demolish();
    }));
}

void TLines3D::ShowNewBalls(tglobj& root, const tgLines& game, double landed)
{
    if (tglobj* preview = NextBallsRoot())
        preview->Clear();
    tglWaiter* waiter = AddWaiter(root, landed, landed + Seconds(0.5));
    auto* resizer = new tglresizer(1);
    resizer->AutoFree = true;
    waiter->AddOwned(resizer);
    resizer->StartResize(BallSize, Seconds(0.4));
    // The growth is set to begin at the landing, not now, while the moved ball is still hopping.
    resizer->StartTime = resizer->LastTime = landed;
    for (const tBallPlace& placed : game.PlacedBalls) {
        tglsphere* ball = NewBall(ChipId(placed.X, placed.Y), placed.X, placed.Y, BallRestZ, SmallBall, placed.Color);
        root.AddOwned(ball);
        resizer->AddLinked(ball);
    }
    auto* rise = new tglMover(2, 0, 0, 0);
    waiter->AddOwned(rise);
    rise->StartMove(0, 0, SmallBall, 0, 0, 0, Seconds(0.4));
    rise->StartTime = landed;
    tglobj* preview = NextBallsRoot();
    if (!preview)
        return;
    for (std::size_t i = 0; i < game.NextBalls.size(); ++i) {
        const tBallPlace& next = game.NextBalls[i];
        tglsphere* ball = NewBall(static_cast<std::int16_t>(i + 1), next.X, next.Y, SmallBall, SmallBall, next.Color);
        preview->AddOwned(ball);
        rise->AddLinked(ball);
    }
}

// The model has already made the move when this runs, so SelX and SelY name the source and DestX
// and DestY the target. It lays out the whole display on the scene clock and returns; the
// completion runs once the view is quiet.
void TLines3D::ShowLinesMove()
{
    tgLines* game = Game();
    tglobj* root = View.SceneRoot.get();
    if (!game || !root)
        return;
    LinesBusy = true;
    // Clears LinesBusy if anything below throws; otherwise the board would ignore clicks for good.
    // Once the display is ready to be queued the guard is dismissed and `shown` takes over that
    // duty.
    TOnExit done([this] { LinesBusy = false; });
    const std::uint64_t shownGame = games_;
    // What the player is to be credited with, whatever "New game" or a swap does while the move is shown.
    const bool finished = game->GameState == LinesGameOver;
    const bool demo = DemoGame;
    const std::int32_t score = game->Score;
    const std::string section = HighSectionOf(*game);

    const double t0 = View.Now();
    SceneTime = t0;
    // The moved ball takes the id of its target cell before new balls are added: one placed on the
    // vacated cell gets the source's id, and two balls would share it.
    Renumber(root, ChipId(game->SelX, game->SelY), ChipId(game->DestX, game->DestY));
    // The mark would otherwise sink the next ball that lands on the vacated cell.
    LiftedBalls(game->SelX, game->SelY) = 0;
    const double step = Seconds(HopSeconds) * JumpTimeScale;
    try {
        auto* jumper = new tglBallJumper(FreeId(root), root, game, game->SelX, game->SelY, game->DestX, game->DestY, step);
        root->AddOwned(jumper);
        // A PathLength of 4 gives five steps, 5 * 0.22 = 1.1 seconds before JumpTimeScale is
        // applied.
        const double landed = t0 + step * (jumper->PathLength + 1);
        // A scoring move brings no new balls. Otherwise they are added first, so that when they
        // complete something themselves the demolisher finds them by id.
        if (game->MoveScored) {
            AddDemolisher(*root, landed);
        } else {
            ShowNewBalls(*root, *game, landed);
            if (game->NewScored)
                AddDemolisher(*root, landed);
        }
        // Must be set before WhenQuiet is called, which waits for the clock to pass it; the 0.4
        // seconds let the new balls finish growing.
        View.WaitUntil = landed + Seconds(0.4);
    } catch (...) {
        // Play goes on from the model's board, which the next rebuild shows.
        if (!finished)
            game->GameState = LinesNoSelection;
        throw;
    }
    // However the display ends (a fault in a frame too), the score is checked and play goes on.
    const auto shown = [this, finished, demo, score, section, shownGame] {
        LinesBusy = false;
        // Comes before the test of games_, so a finished game's score is entered even when another
        // game has started meanwhile. A demo is not entered and has rank 0.
        const int rank = finished && !demo ? highScores_.CheckHighScore(score, section) : 0;
        tgLines* now = Game();
        if (!now || shownGame != games_)
            return;
        // Only the state of a shown move is released; a game that ended stays over.
        if (now->GameState == LinesMoveToShow)
            now->GameState = LinesNoSelection;
        // The tab may have changed meanwhile: the board game's pointer keeps its player's colour.
        if (View.SceneKind == 1)
            ColorBlinkers(*now);
        if (finished && View.SceneKind == 1)
            ShowLinesWords(View, score, rank);
        game_.Changed();
    };
    done.Dismiss();
    View.WhenQuiet([this, shown] {
        try {
            View.Redraw();
        } catch (...) {
            shown();
            throw;
        }
        shown();
    }, T3DView::LinesDisplay);
}

// Matches the scene to the model's RemovedMap: each marked cell's ball is flagged as dying and an
// explosion in its colour, doubled in brightness, starts slightly above it. A marked cell without
// a ball means that scene and model have parted, and throws.
void TLines3D::demolish()
{
    tglobj* root = View.SceneRoot.get();
    const tgLines* game = Game();
    if (!root || !game)
        return;
    tglobj* explosions = DemolishRoot();
    for (int x = 1; x <= LinesSide; ++x)
        for (int y = 1; y <= LinesSide; ++y) {
            if (game->RemovedMap(x, y) == 0)
                continue;
            tglobj* ball = FindSafe(root, ChipId(x, y));
            if (!ball)
                throw SceneError("NIL IS DEMOLISHED");
            ball->Dying = true;
            if (!explosions)
                continue;
            const tglcolor& c = ball->Color;
            explosions->AddOwned(new tglExplosion(FreeId(explosions), ball->X, ball->Y, ball->Z + 0.3f, 2 * c[0], 2 * c[1],
                                                  2 * c[2], 1.0f, 0.8f, Seconds(0.6)));
        }
    // The model counted the score when the move was made; the text changes here, together with the
    // explosions.
    SetScoreText(std::to_string(game->Score));
}
