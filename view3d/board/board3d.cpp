/*
 * Turns the engine's events into animations of the board scene. A handler passes its display to
 * Show, which queues it in the view and may hold the engine's turn; the display then finds chips
 * and cubes by the id of their cell and attaches movers, jumpers and waiters to them. When the
 * view falls quiet, Release lets the engine go on. Displays start from wherever earlier ones left
 * the objects, so their order matters, and a rebuild through BuildScene puts the chips back at
 * rest. Clicks take the opposite way, from a pointer position to a cell and on to the engine.
 */
#include "board3d.h"

#include "board_labels3d.h"
#include "cells3d.h"
#include "scene_ids.h"
#include "hover.h"
#include "on_exit.h"
#include "picking.h"
#include "ray_picking.h"
#include "winner_words.h"
#include <animators.h>
#include <effects.h>

#include <board.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace {


template <class T = tglobj>
T* Found(tcontainer* parent, std::int16_t id)
{
    // A null parent and an object of another type both give null, so callers may pass Board() or
    // Scene() unchecked and test only the result.
    return parent ? dynamic_cast<T*>(parent->Find(id)) : nullptr;
}

bool Inside(const TGkuvek& engine, int column, int row)
{
    // Columns and rows count from 1, and the last one is included.
    return column >= 1 && column <= engine.FieldWidth && row >= 1 && row <= engine.FieldHeight;
}

// The cells at ring distance 1 or 2 around (column, row) inside the field, in the order the
// offsets run: columns outer, rows inner.
template <class Visit>
void ForRing(const TGkuvek& engine, int column, int row, int distance, Visit&& visit)
{
    // The larger offset must equal the distance, which leaves the edge of a square: up to 8 cells
    // at distance 1 and 16 at distance 2. Around the corner (1, 1) only 3 remain at distance 1.
    for (int i = -distance; i <= distance; ++i)
        for (int j = -distance; j <= distance; ++j)
            if (std::max(std::abs(i), std::abs(j)) == distance && Inside(engine, column + i, row + j))
                visit(column + i, row + j);
}

// The chip belongs to no parent yet; the caller has to hand it to one with AddOwned.
tglsphere* NewChip(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, GLfloat size, const tglcolor& colour)
{
    auto* chip = new tglsphere(id, x, y, z, size);
    chip->SetColorRec(colour);
    chip->ColorMode |= cmSpecular;
    return chip;
}

// The times are points on the scene clock, not durations. The root already owns the waiter on
// return, so the caller only fills it and must not free it.
tglWaiter* NewWaiter(tglobj& root, std::int16_t id, double from, double to)
{
    auto* waiter = new tglWaiter(id, from, to);
    waiter->DieAtEnd = true;
    root.AddOwned(waiter);
    return waiter;
}

} // namespace

TBoard3D::TBoard3D(T3DView& view) : View(view), host_(view.Host)
{
    // Slot 0 matches SceneKind 0, the value under which Scene and Board give out the tree.
    View.Kinds[0] = this;
    View.OnQuiet = [this] { Release(); };
}

TBoard3D::~TBoard3D()
{
    // The slot is emptied only if this board still holds it. OnQuiet captures this object and must
    // not outlive it.
    if (View.Kinds[0] == this)
        View.Kinds[0] = nullptr;
    View.OnQuiet = nullptr;
}

void TBoard3D::Show(std::function<void()> display, bool waitClock)
{
    // Quiet is asked after the display has been handed over, so the answer takes it into account.
    // held_ lets several queued displays share one hold: a move followed by a turn calls HoldTurn
    // once and needs one ReleaseTurn.
    View.WhenQuiet(std::move(display), T3DView::BoardDisplay, waitClock);
    // The engine's next step waits until the board has shown what it was told.
    if (!held_ && host_.DrivesFrames() && !View.Quiet()) {
        held_ = true;
        host_.Engine().HoldTurn();
    }
}

void TBoard3D::Release()
{
    // The flag falls before the engine is called, so an event raised from within ReleaseTurn can
    // take a new hold. Without a hold the call does nothing, which lets Clear3D and Bind3D make it
    // freely.
    if (std::exchange(held_, false))
        host_.Engine().ReleaseTurn();
}

bool TBoard3D::Idle() { return host_.Engine().State == StateIdle; }

tglobj* TBoard3D::Scene() const { return View.SceneKind == 0 ? View.SceneRoot.get() : nullptr; }

tglenhcol* TBoard3D::Board() const { return View.SceneKind == 0 ? View.BoardRoot : nullptr; }

void TBoard3D::BuildScene()
{
    View.ScoreText.reset();
    const TGkuvek& engine = host_.Engine();
    const int w = engine.FieldWidth, h = engine.FieldHeight;
    for (int c = 1; c <= w; ++c)
        for (int r = 1; r <= h; ++r) {
            // A position looked back at replaces the owners only; the field's size and the
            // players' colours still come from the engine.
            const std::uint8_t owner = viewed_ ? (*viewed_)(c, r) : engine.Owner(c, r);
            // Also keeps the index into PlayerColors within range.
            if (owner < 1 || owner > MaxPlayers)
                continue;
            const std::uint32_t p = PlatformColour(engine.PlayerColors[owner]);
            // The chip lies 0.4 above the cube's level, the same offset that Fly adds to a cube's
            // Z to find where sparks start and land.
            View.SceneRoot->AddOwned(
                NewChip(ChipId(c, r), CellX(c, w), CellY(r, h), 0.4f, 0.4f, {RedOf(p), GreenOf(p), BlueOf(p), 1.0f}));
        }
    AddBoardLabels(View);
}

void TBoard3D::Bind3D()
{
    TGkuvek& engine = host_.Engine();
    // The board scene, before the rebuild: otherwise the rebuild makes the Lines scene once for
    // nothing.
    View.SceneKind = 0;
    // The old game is stopped, its displays dropped and its hold released before the handlers
    // change, so nothing of it runs on into the new binding.
    engine.Stop();
    engine.Delay = false;
    View.EndDisplays(T3DView::BoardDisplay);
    Release();
    View.Prepare();
    engine.OnFieldInit = [this](TGkuvek*) { FieldInit3D(); };
    // Events without a display here get an empty handler, which also replaces one bound earlier.
    engine.OnBoardChanged = [](TGkuvek*) {};
    engine.OnScore = [this](TGkuvek*) { Score3D(); };
    engine.OnStatus = [](TGkuvek*) {};
    engine.OnTurn = [this](TGkuvek*) { Turn3D(); };
    engine.OnProgress = [](TGkuvek*) {};
    engine.OnClear = [this](TGkuvek*) { Clear3D(); };
    engine.OnDeselect = [this](TGkuvek*) { Deselect3D(); };
    engine.OnMove = [this](std::unique_ptr<TMoveRecord> move) { Move3D(std::move(move)); };
    engine.OnSelect = [this](int c, int r, TGkuvek*) { Select3D(c, r); };
    engine.OnWinner = [this](int winner, int, TGkuvek*) { Winner3D(winner); };
    host_.SetScrollButtons(host_.Scrolling());
    host_.MovePanel(false);
    // Comes last, when all the handlers are in place to receive what the new game raises.
    host_.RequestInit();
}

void TBoard3D::Clear3D()
{
    // What was still to be shown of the game goes with it.
    View.EndDisplays(T3DView::BoardDisplay);
    // With the displays gone, the turn held for them has to be given back here; if it already was,
    // this does nothing.
    Release();
    // No rebuild while a drawing is under way, since that would replace the tree being walked.
    if (View.SceneKind == 0 && View.DrawDepth == 0)
        View.Prepare();
    // An entrance that was cut short may have left the scene busy and clicks off.
    View.SceneBusy = false;
    View.ClicksAllowed = true;
}

void TBoard3D::ShowViewed(const TBoard* owners)
{
    // The position is copied, so the caller's board need not outlive the call. Clear3D then
    // rebuilds the chips from it, or from the engine after a null.
    if (owners)
        viewed_ = *owners;
    else
        viewed_.reset();
    Clear3D();
}

void TBoard3D::FieldInit3D()
{
    // A new game, a new board; its undos and redos keep it.
    View.ForgetBoardLook(0);
    // The field, turn, score and selection displays pass false for waitClock; deselection, move
    // and winner keep the default and wait for the clock too.
    Show([this] { FlyIn(); }, false);
}

void TBoard3D::FlyIn()
{
    host_.PlaySound(0, 1130);
    View.SceneBusy = true;
    View.ClicksAllowed = false;
    const auto done = [this](int) {
        View.SceneBusy = false;
        View.ClicksAllowed = true;
    };
    // If building the entrance throws, clicks come back through this guard. Once it is dismissed,
    // the end of the play does the same.
    TOnExit failed([&] { done(0); });
    // Animators start at the current scene time, so the clock is set before any of them is made.
    SceneTime = View.Now();
    // A fresh scene has the chips at their resting places, which the loop below reads as the goals
    // of the flight.
    if (View.SceneKind == 0)
        View.Prepare();
    View.RotationOn = false;
    tglobj* root = Scene();
    if (root) {
        const TGkuvek& engine = host_.Engine();
        for (int c = 1; c <= engine.FieldWidth; ++c)
            for (int r = 1; r <= engine.FieldHeight; ++r) {
                auto* chip = Found(root, ChipId(c, r));
                if (!chip)
                    continue;
                const GLfloat x = chip->X, y = chip->Y, z = chip->Z;
                auto* mover = new tglMover(55, 0, 0, 0);
                root->AddOwned(mover);
                mover->AutoFree = true;
                // The chip is then set to the goal minus this movement, so it ends where it was
                // built: with x = 1.5 it starts at 3 and moves by -1.5, and in depth the root's Z
                // + 2 cancels out likewise.
                mover->StartMove(-x, -y, root->Z + 2, 0, 0, 0, Seconds(1));
                chip->SetPosition(2 * x, 2 * y, z - root->Z - 2);
                mover->AddShared(chip);
            }
        if (tglobj* board = Board()) {
            // Start and movement add up to zero: 90 - 90 for each angle and -80 + 80 in depth.
            board->SetRotation(90, 90, 90);
            board->SetPosition(0, 0, -80);
            auto* jumper = new tgljumper(31, 0, 0, 0);
            jumper->AutoFree = true;
            jumper->AddShared(board);
            root->AddOwned(jumper);
            jumper->StartMove(0, 0, 80, -90, -90, -90, Seconds(1));
            // A height of zero makes the path straight.
            jumper->SetJumpHeight(0, 0, 0);
        }
    }
    failed.Dismiss();
    // The moves take 1 second; the extra 0.2 lets them finish before clicks are allowed again.
    View.PlayFor(1.2, done, T3DView::BoardDisplay);
}

void TBoard3D::Turn3D()
{
    Show([this] { ShowTurn(); }, false);
}

void TBoard3D::ShowTurn()
{
    const TGkuvek& engine = host_.Engine();
    // The current player is read when the display runs, not when the event was raised. The range
    // is tested first because Current serves as an index.
    View.ClicksAllowed = engine.Current >= 1 && engine.Current <= MaxPlayers &&
                         engine.Players[engine.Current].Kind == KindHuman;
    tglobj* root = Scene();
    if (!root || engine.Current < 1 || engine.Current > MaxPlayers)
        return;
    const std::uint32_t p = PlatformColour(engine.PlayerColors[engine.Current]);
    for (const std::int16_t id : {HoverBlinkerId, PointerBlinkerId})
        if (auto* blinker = Found(root, id))
            blinker->SetColor(RedOf(p), GreenOf(p), BlueOf(p), 255);
}

void TBoard3D::Score3D()
{
    Show([this] { ShowScore(); }, false);
}

void TBoard3D::ShowScore()
{
    const TGkuvek& engine = host_.Engine();
    for (int k = 1; k <= MaxPlayers; ++k) {
        // An empty seat shows "no" instead of a count. The host's score display needs no scene, so
        // there is no test for one.
        const bool absent = engine.Players[k].Kind == KindNone;
        host_.SetScore(k, !absent, absent ? std::string("no") : std::to_string(engine.Counts[k]));
    }
}

void TBoard3D::LiftSelection(int column, int row, std::int16_t id, float sign)
{
    tglobj* root = Scene();
    if (!root)
        return;
    const TGkuvek& engine = host_.Engine();
    tglenhcol* board = Board();
    auto* lift = new tgljumper(id, 0, 0, 0);
    lift->AutoFree = true;
    // Cube and chip are only shared with the jumper: it moves them, while board and root go on
    // owning them.
    if (auto* cube = Found(board, CubeId(column, row)))
        lift->AddShared(cube);
    if (auto* chip = Found(root, ChipId(column, row)))
        lift->AddShared(chip);
    root->AddOwned(lift);
    // Lifting and lowering differ only in sign, so a selection and its deselection cancel out:
    // +0.9 and then -0.9 for the cell, 0.5 and 0.3 for the rings.
    lift->StartMove(0, 0, sign * 0.9f, 0, 0, 0, Seconds(0.5));
    lift->SetJumpHeight(0, 0, sign * 0.5f);
    constexpr float RingLift[] = {0.5f, 0.3f};
    constexpr float RingHeight[] = {0.6f, 0.3f};
    for (int distance = 1; distance <= 2; ++distance) {
        // Finished rings change nothing when they go; freed at once, repeated selections do not
        // pile them up in the scene.
        auto* ring = new tgljumper(id, 0, 0, 0);
        ring->AutoFree = true;
        ForRing(engine, column, row, distance, [&](int c, int r) {
            // Cubes under other chips stay down. The lowering after a deselection applies the same
            // test and finds the same cells, as no chip has moved in between.
            if (Found(root, ChipId(c, r)) || !engine.CellExists(c, r))
                return;
            if (auto* cube = Found(board, CubeId(c, r)))
                ring->AddShared(cube);
        });
        root->AddOwned(ring);
        ring->StartMove(0, 0, sign * RingLift[distance - 1], 0, 0, 0, Seconds(0.5));
        ring->SetJumpHeight(0, 0, sign * RingHeight[distance - 1]);
    }
    // No play is started for the lift. This time, a little past the 0.5 seconds of movement, holds
    // back a following display that waits for the clock, such as a move.
    View.WaitUntil = View.Now() + Seconds(0.6);
}

void TBoard3D::Select3D(int column, int row)
{
    Show([this, column, row] { Lift(column, row); }, false);
}

void TBoard3D::Lift(int column, int row)
{
    host_.PlaySound(1130, 1950);
    SceneTime = View.Now();
    // Lower gets no cell from its event and takes it from here.
    SelectedColumn = column;
    SelectedRow = row;
    LiftSelection(column, row, SelectionId, 1);
}

void TBoard3D::Deselect3D()
{
    Show([this] { Lower(); });
}

void TBoard3D::Lower()
{
    host_.PlaySound(1950, 2200);
    SceneTime = View.Now();
    LiftSelection(SelectedColumn, SelectedRow, 50, -1);
}

void TBoard3D::LowerAfterMove(int column, int row, double start)
{
    tglobj* root = Scene();
    if (!root)
        return;
    tglenhcol* board = Board();
    const TGkuvek& engine = host_.Engine();
    // The waiter keeps the jumpers back until start, and its 0.7 seconds cover their 0.5. It owns
    // them, so the rings, which have no AutoFree, go when it dies.
    tglWaiter* waiter = NewWaiter(*root, 77, start, start + Seconds(0.7));
    const auto lower = [&](tgljumper* jumper, float dz, float height) {
        waiter->AddOwned(jumper);
        jumper->StartMove(0, 0, dz, 0, 0, 0, Seconds(0.5));
        jumper->SetJumpHeight(0, 0, height);
        // After SetJumpHeight, which starts the jumper at the current scene time.
        jumper->StartTime = start;
    };
    auto* cell = new tgljumper(50, 0, 0, 0);
    cell->AutoFree = true;
    if (auto* cube = Found(board, CubeId(column, row)))
        cell->AddShared(cube);
    // After a clone the source chip is still here and sinks with its cube; after a jump it already
    // bears the target's id and none is found.
    if (auto* chip = Found(root, ChipId(column, row)))
        cell->AddShared(chip);
    lower(cell, -0.9f, -0.5f);
    constexpr float RingDrop[] = {-0.5f, -0.3f};
    constexpr float RingHeight[] = {-0.6f, -0.3f};
    for (int distance = 1; distance <= 2; ++distance) {
        auto* ring = new tgljumper(50, 0, 0, 0);
        ForRing(engine, column, row, distance, [&](int c, int r) {
            auto* cube = Found(board, CubeId(c, r));
            // Height tells which cubes the selection raised. Whether a cell holds a chip no longer
            // does: the target was empty at the lift and is occupied now.
            if (!cube || cube->Z <= 0.01f)
                return;
            ring->AddShared(cube);
            // This is how the chip that has just landed sinks together with the raised target
            // cube.
            if (auto* chip = Found(root, ChipId(c, r)))
                ring->AddShared(chip);
        });
        lower(ring, RingDrop[distance - 1], RingHeight[distance - 1]);
    }
}

void TBoard3D::Move3D(std::unique_ptr<TMoveRecord> move)
{
    // Sounds at the event itself, whereas the other sounds here start with their displays.
    host_.PlaySound(2200, 2700);
    // std::function needs a copyable callable, which a captured unique_ptr would prevent, so the
    // display gets a copy of the record.
    const TMoveRecord shown = *move;
    move.reset();
    // After what is still shown: the selection's lift, the move before.
    Show([this, shown] { Fly(shown); });
}

void TBoard3D::Fly(const TMoveRecord& move)
{
    // Everything below is timed from t0: the flight until 0.5 seconds, sparks and growth until
    // 1.0, recolouring and lowering until 1.5.
    const double t0 = View.Now();
    SceneTime = t0;
    const int fc = move.FromCol, fr = move.FromRow, tc = move.ToCol, tr = move.ToRow;
    const bool byHuman = move.ByHuman == 1;
    // A step to a neighbouring cell leaves the source chip and adds another, as from (3, 3) to (4,
    // 4). A longer one, as to (5, 3), moves the chip itself.
    const bool clone = std::abs(tc - fc) <= 1 && std::abs(tr - fr) <= 1;

    // The scene is as the displays before this one left it: the parts whose objects are gone are
    // left out.
    if (tglobj* root = Scene()) {
        const TGkuvek& engine = host_.Engine();
        tglenhcol* board = Board();
        auto* target = Found(board, CubeId(tc, tr));
        auto* source = Found(board, CubeId(fc, fr));
        auto* sourceChip = Found<tglsphere>(root, ChipId(fc, fr));
        if (target && sourceChip) {
            const tglcolor colour = sourceChip->Color;
            const GLfloat px = target->X, py = target->Y, pz = target->Z + 0.4f;
            tglWaiter* sparks = NewWaiter(*root, 60, t0 + Seconds(0.5), t0 + Seconds(1.2));
            tglWaiter* recolour = NewWaiter(*root, 62, t0 + Seconds(1.0), t0 + Seconds(1.7));
            auto* recolorer = new tglrecolorer(60);
            recolorer->StartRecolor(colour[0], colour[1], colour[2], colour[3], Seconds(0.5));
            // StartRecolor runs now, but the change is due when its waiter opens, so both times
            // are moved there.
            recolorer->StartTime = recolorer->LastTime = t0 + Seconds(1.0);
            recolour->AddOwned(recolorer);
            for (int i = -1; i <= 1; ++i)
                for (int j = -1; j <= 1; ++j) {
                    const int c = tc + i, r = tr + j;
                    if ((i == 0 && j == 0) || !Inside(engine, c, r))
                        continue;
                    auto* chip = Found(root, ChipId(c, r));
                    // Chips of the mover's colour have nothing to change. Alpha is left out of the
                    // comparison.
                    if (!chip || (chip->Color[0] == colour[0] && chip->Color[1] == colour[1] &&
                                  chip->Color[2] == colour[2]))
                        continue;
                    // Comes before the test for a cube, so a chip without one still changes colour
                    // and merely gets no spark.
                    recolorer->AddShared(chip);
                    auto* cube = Found(board, CubeId(c, r));
                    if (!cube)
                        continue;
                    auto* spark = new tgljumper(60, px, py, pz);
                    spark->Visible = true;
                    // From above the target to above the neighbour. With the target cube raised to
                    // 0.5 and the neighbour at 0, pz is 0.9 and the spark descends by 0.5.
                    spark->StartMove(cube->X - px, cube->Y - py, cube->Z + 0.4f - pz, 0, 0, 0, Seconds(0.5));
                    spark->SetJumpHeight(0, 0, 0.4f);
                    spark->StartTime = t0 + Seconds(0.5);
                    spark->AddOwned(NewChip(61, 0, 0, 0, 0.1f, colour));
                    sparks->AddOwned(spark);
                }
            if (clone)
                root->AddOwned(NewChip(ChipId(tc, tr), sourceChip->X, sourceChip->Y, sourceChip->Z, 0.2f, colour));
            else
                Renumber(root, ChipId(fc, fr), ChipId(tc, tr));
        }
        // Finds the new clone and the renumbered chip alike.
        auto* flying = Found(root, ChipId(tc, tr));
        if (flying && target && source) {
            auto* flight = new tgljumper(65, 0, 0, 0);
            flight->AutoFree = true;
            flight->AddShared(flying);
            root->AddOwned(flight);
            // The distance between the cubes serves for the chip, which lies equally high above
            // both. From a source at 0.9 to a target at 0.5 it sinks by 0.4, from 1.3 to 0.9.
            flight->StartMove(target->X - source->X, target->Y - source->Y, target->Z - source->Z, 0, 0, 0,
                              Seconds(0.5));
            flight->SetJumpHeight(0, 0, 0.5f);
        }
        if (clone && flying) {
            tglWaiter* growth = NewWaiter(*root, 67, t0 + Seconds(0.5), t0 + Seconds(1.1));
            auto* resizer = new tglresizer(67);
            resizer->StartResize(0.4f, Seconds(0.5));
            resizer->StartTime = resizer->LastTime = t0 + Seconds(0.5);
            resizer->AddShared(flying);
            growth->AddOwned(resizer);
        }
        // Has to follow the cloning or renumbering, because the lowering collects chips by the ids
        // they have at this moment.
        if (byHuman && source)
            LowerAfterMove(fc, fr, t0 + Seconds(1.0));
    }

    // The frame rate of the panel alone: the timer stops for the count and is put back as it
    // was (enabling it inside a tick would let ticks nest).
    View.TimerRedraw = false;
    const bool timerWas = host_.TimerEnabled();
    host_.SetTimerEnabled(false);
    View.PlayFor(1.8, [this, timerWas](int frames) {
        // Runs when the callback is left, after the two redraws, and also if one of them throws.
        const TOnExit restore([this, timerWas] {
            host_.SetTimerEnabled(timerWas);
            View.TimerRedraw = true;
        });
        View.Redraw();
        View.Redraw();
        char text[32];
        // The divisor is the length of the play above, and the two must change together: 90 frames
        // give "50.0".
        std::snprintf(text, sizeof text, "%.1f", frames / 1.8);
        host_.SetFramesText(text);
    }, T3DView::BoardDisplay);
}

void TBoard3D::Winner3D(int winner)
{
    // Clock and rotation are set as the event arrives, even if earlier displays still have to
    // play.
    SceneTime = View.Now();
    View.RotationOn = false;
    Show([this, winner] { Explode(winner); });
}

void TBoard3D::Explode(int winner)
{
    host_.PlaySound(2700, 7000);
    tglobj* root = Scene();
    if (!root)
        return;
    ShowWinnerWords(View, winner);
    const TGkuvek& engine = host_.Engine();
    // The explosion starts from the winner's first chip; a draw, or a chip the scene lacks, has none. The words
    // play all the same: without the play no frame might show them (the timer draws no idle frame while no
    // human may click, and autorun would start the next game first).
    tglobj* chip = nullptr;
    bool whole = winner >= 1 && winner <= MaxPlayers;
    for (int c = 1; c <= engine.FieldWidth && whole && !chip; ++c)
        for (int r = 1; r <= engine.FieldHeight && whole && !chip; ++r)
            if (engine.Owner(c, r) == winner) {
                // The first cell the winner owns decides alone. If its chip is not in the scene,
                // whole turns false and ends both loops instead of trying the next cell.
                chip = Found(root, ChipId(c, r));
                whole = chip != nullptr;
            }
    const auto ended = [this] {
        View.RotationOn = true;
        View.ClicksAllowed = true;
        View.SceneBusy = false;
    };
    // Covers a throw while the explosion is being built; after Dismiss, the copy of ended inside
    // the play's callback takes over.
    TOnExit done(ended);
    View.ViewAngleX = View.ViewAngleY = View.ViewAngleZ = 0;
    root->SetRotation(0, 0, 0);
    if (chip && whole) {
        const GLfloat x = chip->X, y = chip->Y, z = chip->Z;
        const tglcolor k = chip->Color;
        root->AddOwned(new tglExplosion(212, x, y, z + 1, k[0], k[1], k[2], k[3], 1.0f, Seconds(1.3)));
        root->AddOwned(new tglExplosion(212, x + 0.1f, y + 0.1f, z + 1.3f, k[0] + 0.1f, k[1] + 0.1f, k[2] + 0.1f,
                                        k[3] + 0.1f, 1.0f, Seconds(1)));
        if (tglenhcol* board = Board())
            board->SetMaterialColor(cmEmission, k[0], k[1], k[2], k[3]);
        auto* swing = new tgljumper(24, 0, 0, 0);
        swing->AutoFree = true;
        // Shared because the root owns the swing: the swing moves its own owner and must not own
        // it in turn.
        swing->AddShared(root);
        root->AddOwned(swing);
        swing->StartMove(0, 0, 0, 0, 0, 0, Seconds(1.5));
        // The movement is zero, so the root returns to its place; only the jump carries it,
        // towards the winner's chip and a depth of -3. With the root at -12 the height in Z is 9.
        swing->SetJumpHeight(-x, -y, -3 - root->Z);
    }
    // The callback compares this with the view's count and fetches scene and board anew, as
    // pointers from here could belong to a tree that is gone.
    const std::uint32_t generation = View.SceneGeneration;
    const bool glows = chip && whole;
    done.Dismiss();
    View.PlayFor(2, [this, generation, glows, ended](int) {
        const TOnExit end(ended);
        View.ViewAngleX = View.ViewAngleY = View.ViewAngleZ = 0;
        // A stop or a new game during the play rebuilt the scene: the glow and the explosions
        // went with the old one.
        if (glows && View.SceneGeneration == generation && Scene()) {
            if (tglenhcol* board = Board())
                board->ColorMode = 7;
            Scene()->Remove(212);
        }
    }, T3DView::BoardDisplay);
}

void TBoard3D::Click(int x, int y)
{
    const TGkuvek& engine = host_.Engine();
    // A pointer that hits no cell is ignored.
    if (const std::optional<TPanelCell> cell = PointerCell(View, engine.FieldWidth, engine.FieldHeight, x, y))
        ClickCell(cell->Column, cell->Row);
}

void TBoard3D::Drop()
{
    // Only a selection is dropped: elsewhere the engine's state is not the keyboard's to change.
    TGkuvek& engine = host_.Engine();
    if (engine.State == StateAwaitTo)
        engine.CancelSelection();
}

void TBoard3D::ClickCell(int column, int row)
{
    // The pick is noted even for a position looked back at; only the engine is spared the click.
    View.PickColumn = column;
    View.PickRow = row;
    // A position looked back at is not the one in play.
    if (viewed_)
        return;
    host_.Engine().Click(column, row);
}

bool TBoard3D::Hover(int x, int y)
{
    const TGkuvek& engine = host_.Engine();
    // The whole hover result is worked out in HoverBoard; the caller learns only its Pointer part.
    return HoverBoard(View, engine.FieldWidth, engine.FieldHeight, x, y).Pointer;
}
