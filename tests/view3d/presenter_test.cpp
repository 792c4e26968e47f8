/*
 * Plays the board's 3D displays (moves, selections, the fly-in, the end of a game) against a fake
 * host and checks the scene they leave behind. A typical test puts chips on a field with SetField,
 * builds the scene with Prepare, calls host.board or host.view, and then looks scene objects up by
 * id. The host's clock advances by stepPerFrame, so durations turn into exact frame counts, and
 * the onFrame hook lets a test look at, stop or break a display while it runs. Engine, view and
 * board share the one host, so a test that runs several cases must set their flags back between
 * them.
 */
#include "fake_host.h"

#include <effects.h>
#include <scene_error.h>
#include <scene_ids.h>
#include <scripted_random.h>

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// Null comes back for a null parent, for an id that is not there and for an item that is not a
// tglobj, so callers may pass BoardRoot before a board exists.
tglobj* Child(tcontainer* parent, std::int16_t id) { return parent ? dynamic_cast<tglobj*>(parent->Find(id)) : nullptr; }

// Walks the direct children, not their children, and counts duplicates, which a lookup by id
// cannot show. The parent must not be null.
int CountId(tcontainer* parent, std::int16_t id)
{
    int n = 0;
    for (TLItem* i = parent->Children->Head; i; i = i->Next)
        n += i->Id == id;
    return n;
}

// A scene object whose Draw runs a hook.
struct Hooked : tglobj {
    // The fixed id 7777 is what the tests later hand to Remove to take the hook out of the board
    // again.
    explicit Hooked(std::function<void()> hook) : tglobj(7777, 0, 0, 0), hook_(std::move(hook)) {}
    void Draw() override { hook_(); }
    std::function<void()> hook_;
};

// Columns come before rows, as in SetField. The caller owns the record until it passes it on to
// Move3D.
std::unique_ptr<TMoveRecord> MoveOf(int fc, int fr, int tc, int tr, bool human)
{
    auto move = std::make_unique<TMoveRecord>();
    move->FromCol = fc;
    move->FromRow = fr;
    move->ToCol = tc;
    move->ToRow = tr;
    move->ByHuman = human ? 1 : 0;
    return move;
}

// No draws at all from the view: no stars, no comets, the plain board. Any draw fails the
// test through the empty script.
class Presenter : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.stars = false;
        host.view.CometsOn = false;
        host.view.TexturesOn = false;
        // The context's start-up, once: a first frame would otherwise rebuild the scene a test
        // has just looked into.
        host.SetField(2, 2, {});
        host.Redraw();
        // The start-up frame is taken off the count, so tests can expect exact totals and onFrame
        // can speak of frame 1.
        host.frames = 0;
    }

    // The panel's pixel at the window position of a point in SceneRoot's space.
    std::array<GLubyte, 4> PixelAt(GLfloat x, GLfloat y, GLfloat z)
    {
        const tglobj& root = *host.view.SceneRoot;
        // Column-major, so the root's position sits in elements 12 to 14. The root's angles are
        // left out, which makes the result right for an unturned scene.
        GLdouble model[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, root.X, root.Y, root.Z, 1};
        GLdouble projection[16];
        GLint viewport[4];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        GLdouble wx = 0, wy = 0, wz = 0;
        gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz);
        std::array<GLubyte, 4> pixel{};
        // gluProject and glReadPixels both count y from the bottom, so no flip is needed. The
        // pixel comes from what was drawn last: redraw before calling this.
        glReadPixels(static_cast<GLint>(wx), static_cast<GLint>(wy), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return pixel;
    }

    // Members are built in order and destroyed in reverse, so the script exists before the host is
    // built and outlives it.
    ScriptedRandom random;
    FakeHost host;
};

TEST_F(Presenter, MoveCountsItsFramesWithTheTimerStopped)
{
    // Columns and rows of the field, then the chips as column, row, player.
    host.SetField(3, 3, {{1, 1, 1}, {3, 3, 2}});
    host.Prepare();
    // The step is chosen so that 1.8 seconds fall between two frames: 102 steps make about 1.791 s
    // and 103 make about 1.809 s. The rate of 57.2 below is 103 / 1.8, and the total of 105 holds
    // two frames more than that.
    host.stepPerFrame = Seconds(1.8 / 102.5);
    bool timerDuringCount = true;
    // Turns false as soon as a frame finds the timer stopped, and stays false.
    host.onFrame = [&](int) { timerDuringCount = timerDuringCount && host.timer; };
    host.board.Move3D(MoveOf(1, 1, 2, 2, false));
    EXPECT_EQ(host.frames, 105);
    EXPECT_EQ(host.framesText, "57.2");
    EXPECT_FALSE(timerDuringCount);
    EXPECT_TRUE(host.timer);
    EXPECT_TRUE(host.view.TimerRedraw);
    EXPECT_EQ(host.sounds.back(), std::make_pair(2200, 2700));
}

TEST_F(Presenter, MoveRestoresAStoppedTimerAsStopped)
{
    host.SetField(3, 3, {{1, 1, 1}});
    host.Prepare();
    // The move has to put back the timer state it found, not simply switch the timer on.
    host.timer = false;
    host.board.Move3D(MoveOf(1, 1, 2, 2, false));
    EXPECT_FALSE(host.timer);
}

TEST_F(Presenter, CloneLeavesTheSourceAndGrowsTheNewChip)
{
    host.SetField(3, 3, {{1, 1, 1}});
    host.Prepare();
    host.stepPerFrame = Seconds(0.05);
    tglobj* root = host.view.SceneRoot.get();
    host.onFrame = [&](int frame) {
        if (frame == 1) {
            EXPECT_EQ(CountId(root, 65), 1);
            EXPECT_EQ(CountId(root, 67), 1);
            EXPECT_EQ(CountId(root, 77), 0) << "a computer's move lowers nothing";
        }
    };
    // The target is one cell away, so the chip is copied: (1, 1) keeps its ball and a second one
    // appears on (2, 2).
    host.board.Move3D(MoveOf(1, 1, 2, 2, false));
    auto* source = dynamic_cast<tglsphere*>(Child(root, ChipId(1, 1)));
    auto* clone = dynamic_cast<tglsphere*>(Child(root, ChipId(2, 2)));
    // The casts give null when a ball is absent or of another type; the assertion ends the test
    // before the lines below would use it.
    ASSERT_TRUE(source && clone);
    EXPECT_NEAR(clone->X, CellX(2, 3), 1e-4);
    EXPECT_NEAR(clone->Y, CellY(2, 3), 1e-4);
    EXPECT_NEAR(clone->Z, 0.4f, 1e-4);
    // Fully grown, the new ball has size 0.4 and its centre at height 0.4, so it rests on the
    // board's zero level.
    EXPECT_FLOAT_EQ(clone->Size, 0.4f);
    EXPECT_EQ(clone->Color, source->Color);
    EXPECT_EQ(CountId(root, 65), 0) << "the flight frees itself";
}

TEST_F(Presenter, JumpMovesTheChipObject)
{
    host.SetField(3, 3, {{1, 1, 1}});
    host.Prepare();
    tglobj* root = host.view.SceneRoot.get();
    tglobj* chip = Child(root, ChipId(1, 1));
    // Two columns away is a jump: no new ball is made, the existing object takes the id of the
    // target cell. That is why the pointer fetched before the move can still be used after it.
    host.board.Move3D(MoveOf(1, 1, 3, 1, false));
    EXPECT_FALSE(Child(root, ChipId(1, 1)));
    EXPECT_EQ(Child(root, ChipId(3, 1)), chip);
    EXPECT_NEAR(chip->X, CellX(3, 3), 1e-4);
    EXPECT_NEAR(chip->Z, 0.4f, 1e-4);
    EXPECT_EQ(CountId(root, 67), 0);
}

TEST_F(Presenter, CapturesSparkAndRecolourOnlyOtherColours)
{
    host.SetField(4, 4, {{1, 1, 1}, {3, 3, 2}, {3, 2, 1}, {1, 3, 2}});
    host.Prepare();
    tglobj* root = host.view.SceneRoot.get();
    // A copy taken before the move, so the comparison below does not depend on what happens to the
    // chip later.
    const tglcolor red = Child(root, ChipId(1, 1))->Color;
    // Starts at -1 to tell a frame that never found the object with id 60 from one that found it
    // without sparks.
    int sparks = -1;
    host.stepPerFrame = Seconds(0.05);
    host.onFrame = [&](int frame) {
        // The sparks bear the same id 60 as the object holding them, so they are counted among its
        // children, not in the root.
        if (frame == 1)
            if (tglobj* waiter = Child(root, 60))
                sparks = CountId(waiter, 60);
    };
    host.board.Move3D(MoveOf(1, 1, 2, 2, true));
    // (3, 3) and (1, 3) are blue neighbours of (2, 2); (3, 2) is red already.
    EXPECT_EQ(sparks, 2);
    EXPECT_EQ(Child(root, ChipId(3, 3))->Color, red);
    EXPECT_EQ(Child(root, ChipId(1, 3))->Color, red);
    EXPECT_EQ(CountId(root, 60), 0);
    EXPECT_EQ(CountId(root, 62), 0);
}

TEST_F(Presenter, SelectionLiftsAndAHumanMoveLowersItAgain)
{
    host.SetField(5, 5, {{3, 3, 1}, {4, 4, 2}});
    host.Prepare();
    tglobj* root = host.view.SceneRoot.get();
    tglobj* board = host.view.BoardRoot;
    host.board.Select3D(3, 3);
    EXPECT_EQ(host.board.SelectedColumn, 3);
    host.view.PlayFor(0.7, nullptr, T3DView::BoardDisplay);
    // The heights fall with the distance from the selected cell: 0.9 for the cell itself, 0.5 for
    // (2, 2) one step away, 0.3 for (5, 5) two steps away. The chip rides on its cube: 0.9 + 0.4 =
    // 1.3.
    EXPECT_NEAR(Child(board, CubeId(3, 3))->Z, 0.9f, 1e-4);
    EXPECT_NEAR(Child(root, ChipId(3, 3))->Z, 1.3f, 1e-4);
    EXPECT_NEAR(Child(board, CubeId(2, 2))->Z, 0.5f, 1e-4);
    EXPECT_NEAR(Child(board, CubeId(5, 5))->Z, 0.3f, 1e-4);
    EXPECT_NEAR(Child(board, CubeId(4, 4))->Z, 0.0f, 1e-4) << "a cell with a chip is no target";
    host.board.Move3D(MoveOf(3, 3, 2, 3, true));
    // Move3D returns with the cubes already down, so no further frames are played before the
    // heights are read.
    for (int c = 1; c <= 5; ++c)
        for (int r = 1; r <= 5; ++r)
            EXPECT_NEAR(Child(board, CubeId(c, r))->Z, 0.0f, 1e-4) << c << "," << r;
    EXPECT_NEAR(Child(root, ChipId(3, 3))->Z, 0.4f, 1e-4);
    EXPECT_NEAR(Child(root, ChipId(2, 3))->Z, 0.4f, 1e-4);
}

TEST_F(Presenter, DeselectWaitsForTheLiftThenLowers)
{
    host.SetField(5, 5, {{3, 3, 1}});
    host.Prepare();
    host.board.Select3D(3, 3);
    // Called with no frame drawn since the selection, so the lift has not begun to show and
    // Deselect3D itself has to let it play.
    host.board.Deselect3D();
    EXPECT_GE(host.frames, 60) << "the lift plays out first";
    // The lowering gets its own time to play before the heights are read.
    host.view.PlayFor(0.7, nullptr, T3DView::BoardDisplay);
    EXPECT_NEAR(Child(host.view.BoardRoot, CubeId(3, 3))->Z, 0.0f, 1e-4);
    EXPECT_NEAR(Child(host.view.BoardRoot, CubeId(1, 1))->Z, 0.0f, 1e-4);
    EXPECT_EQ(host.sounds.back(), std::make_pair(1950, 2200));
}

TEST_F(Presenter, AStopInsideTheMoveEndsItsCountAtOnce)
{
    host.SetField(3, 3, {{1, 1, 1}, {2, 1, 2}});
    host.Prepare();
    host.onFrame = [&](int frame) {
        if (frame == 10) {
            // The engine stops first because Clear3D rebuilds the scene from the engine's state;
            // stopped, it brings no board back.
            host.engine.Stop();
            host.board.Clear3D();
        }
    };
    host.board.Move3D(MoveOf(1, 1, 2, 2, false));
    // Two frames follow the one that stopped the game, in place of the rest of the count.
    EXPECT_EQ(host.frames, 12);
    EXPECT_TRUE(host.timer);
    EXPECT_TRUE(host.view.TimerRedraw);
    EXPECT_FALSE(host.view.BoardRoot);
}

// The stop used to arrive in the wait's message pump and the move went on in the rebuilt scene; now
// the move waits in the view's queue, and the stop drops it with the rest of the game.
TEST_F(Presenter, AStopWhileTheMoveWaitsDropsIt)
{
    host.SetField(3, 3, {{1, 1, 1}, {2, 1, 2}});
    host.Prepare();
    // Makes the view look as if a display were still running for 0.6 seconds, so the move is
    // queued and the stop in frame 2 arrives before it starts.
    host.view.WaitUntil = host.Now() + Seconds(0.6);
    host.onFrame = [&](int frame) {
        if (frame == 2) {
            host.engine.Stop();
            host.board.Clear3D();
        }
    };
    host.board.Move3D(MoveOf(1, 1, 2, 2, true));
    ASSERT_TRUE(host.view.SceneRoot);
    EXPECT_FALSE(host.view.SceneRoot->Children->Head);
    // The rate text is still empty: the move's count never ran.
    EXPECT_EQ(host.framesText, "");
    EXPECT_EQ(host.frames, 2) << "nothing of the move was drawn after the stop";
}

TEST_F(Presenter, FieldFliesInAndShowsPlayerOneRed)
{
    host.SetField(5, 5, {{1, 5, 1}, {5, 1, 2}});
    host.board.FieldInit3D();
    EXPECT_GE(host.frames, 120);
    EXPECT_FALSE(host.view.SceneBusy);
    EXPECT_TRUE(host.view.ClicksAllowed);
    tglobj* board = host.view.BoardRoot;
    ASSERT_TRUE(board);
    EXPECT_NEAR(board->Z, 0.0f, 1e-3);
    // The board may end on a full turn instead of zero. The remainder takes off whole turns, so
    // 720 gives 0 and 359.995 gives about -0.005, both within the tolerance.
    EXPECT_NEAR(std::remainder(board->AngleX, 360.0f), 0.0f, 1e-2);
    EXPECT_NEAR(std::remainder(board->AngleY, 360.0f), 0.0f, 1e-2);
    tglobj* red = Child(host.view.SceneRoot.get(), ChipId(1, 5));
    EXPECT_NEAR(red->X, CellX(1, 5), 1e-4);
    EXPECT_NEAR(red->Z, 0.4f, 1e-4);
    EXPECT_EQ(host.sounds.front(), std::make_pair(0, 1130));
    // PixelAt reads the last picture, so one is drawn with the board at rest.
    host.Redraw();
    const auto centre = PixelAt(0, 0, 0);
    EXPECT_GT(centre[0] + centre[1] + centre[2], 60) << "the board is on screen";
    // Height 0.8 is the top of the ball: centre 0.4 plus radius 0.4. Channel 0 is red and channel
    // 2 blue, and the margin of 60 leaves room for lighting.
    const auto one = PixelAt(CellX(1, 5), CellY(5, 5), 0.8f);
    EXPECT_GT(one[0], one[2] + 60) << "player 1 is red";
    const auto two = PixelAt(CellX(5, 5), CellY(1, 5), 0.8f);
    EXPECT_GT(two[2], two[0] + 60) << "player 2 is blue";
}

TEST_F(Presenter, AFaultInTheFlyInLeavesNoFlagStuck)
{
    host.SetField(3, 3, {{1, 1, 1}});
    host.onFrame = [](int frame) {
        if (frame == 5)
            throw std::runtime_error("frame fault");
    };
    // The exception leaves from the middle of the animation, when the busy flag is set and clicks
    // are off. If either stayed that way, the view would take no more clicks.
    EXPECT_THROW(host.board.FieldInit3D(), std::runtime_error);
    EXPECT_FALSE(host.view.SceneBusy);
    EXPECT_TRUE(host.view.ClicksAllowed);
}

TEST_F(Presenter, AFaultInTheMoveRestoresTheTimer)
{
    host.SetField(3, 3, {{1, 1, 1}});
    host.Prepare();
    host.onFrame = [](int frame) {
        if (frame == 5)
            throw std::runtime_error("frame fault");
    };
    // The move stops the timer while it counts, so it has to start it again on the way out of an
    // exception too.
    EXPECT_THROW(host.board.Move3D(MoveOf(1, 1, 2, 2, false)), std::runtime_error);
    EXPECT_TRUE(host.timer);
    EXPECT_TRUE(host.view.TimerRedraw);
}

TEST_F(Presenter, AFrameThatThrowsLeavesTheStacksAndTheCounterAsTheyWere)
{
    host.SetField(3, 3, {{1, 1, 1}});
    host.Prepare();
    host.Redraw();
    auto* bad = new Hooked([] { throw SceneError("bug:no path found"); });
    host.view.BoardRoot->AddOwned(bad);
    // OpenGL guarantees a modelview stack of at least 32 levels. Forty failing frames would
    // overflow a stack of that size if each left one matrix behind.
    for (int i = 0; i < 40; ++i)
        EXPECT_THROW(host.Redraw(), SceneError);
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    // A depth of 1 is the base matrix alone, so every push was matched by a pop.
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(host.view.DrawDepth, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    host.view.BoardRoot->Remove(7777);
    EXPECT_NO_THROW(host.Redraw());
}

TEST_F(Presenter, ADrawInsideADrawIsRefusedOnceThenFramesGoOn)
{
    host.SetField(3, 3, {{1, 1, 1}});
    host.Prepare();
    host.Redraw();
    // The hook asks for a whole new frame from inside the board's drawing, which is the nesting
    // the view must refuse.
    host.view.BoardRoot->AddOwned(new Hooked([this] { host.view.GLPanel1GLDraw(); }));
    try {
        host.Redraw();
        ADD_FAILURE() << "no exception";
    } catch (const SceneError& e) {
        EXPECT_STREQ(e.what(), "FUCKING CALL TO glREDRAW");
    }
    // The counter must be back at 0 after the refusal, or the next ordinary frame would be taken
    // for a nested one.
    EXPECT_EQ(host.view.DrawDepth, 0);
    host.view.BoardRoot->Remove(7777);
    EXPECT_NO_THROW(host.Redraw());
}

TEST_F(Presenter, NoFrameWhileAnErrorBoxIsOpen)
{
    host.SetField(3, 3, {{1, 1, 1}});
    host.Prepare();
    host.Redraw();
    const int before = host.frames;
    host.errorBox = true;
    // Both ways to a frame are tried, the timer's and the direct one, and neither may draw.
    host.view.TimerTick();
    host.view.Redraw();
    EXPECT_EQ(host.frames, before);
    host.errorBox = false;
    host.view.TimerTick();
    EXPECT_EQ(host.frames, before + 1);
}

TEST_F(Presenter, TheTimerDrawsOnlyWhenTheViewMay)
{
    host.SetField(3, 3, {{1, 1, 1}});
    host.Prepare();
    host.Redraw();
    struct Case {
        bool clicks, redraw, busy, draws;
    };
    // The first case has everything in favour of drawing; each of the others changes one flag, so
    // a failure points to that flag.
    for (const Case c : {Case{true, true, false, true}, Case{false, true, false, false}, Case{true, false, false, false},
                         Case{true, true, true, false}}) {
        host.view.ClicksAllowed = c.clicks;
        host.view.TimerRedraw = c.redraw;
        host.view.SceneBusy = c.busy;
        const int before = host.frames;
        host.view.TimerTick();
        EXPECT_EQ(host.frames - before, c.draws ? 1 : 0);
    }
}

TEST_F(Presenter, WinnerGlowsExplodesAndEndsWithRotation)
{
    // The explosions scatter their sparks with Random.
    random.Repeat(0, 1 << 20);
    host.SetField(3, 3, {{3, 3, 2}, {1, 1, 1}});
    host.Prepare();
    int explosions = -1;
    GLfloat glow = -1;
    host.onFrame = [&](int frame) {
        // Looked at in the first frame, because the explosions are gone by the time Winner3D
        // returns.
        if (frame == 1) {
            explosions = CountId(host.view.SceneRoot.get(), 212);
            glow = host.view.BoardRoot->EmissionColor[2];
        }
    };
    host.board.Winner3D(2);
    // The one chip of player 2 gives two objects with id 212; player 1's chip adds none.
    EXPECT_EQ(explosions, 2);
    // Component 2 is blue, the colour of player 2.
    EXPECT_GT(glow, 0.5f);
    EXPECT_EQ(CountId(host.view.SceneRoot.get(), 212), 0);
    EXPECT_EQ(host.view.BoardRoot->ColorMode, 7);
    EXPECT_TRUE(host.view.RotationOn);
    EXPECT_TRUE(host.view.ClicksAllowed);
    EXPECT_FLOAT_EQ(host.view.SceneRoot->Z, -6.6f);
    EXPECT_EQ(host.sounds.back(), std::make_pair(2700, 7000));
}

// A draw explodes nothing and lights no glow, but its words play as a winner's do, and the end leaves the board
// to the player. (They once did not play: with computers only no frame was drawn after the words came.)
TEST_F(Presenter, ADrawOnAFullFieldShowsItsWordsWithoutAnExplosion)
{
    host.SetField(2, 2, {{1, 1, 1}, {1, 2, 1}, {2, 1, 2}, {2, 2, 2}});
    host.Prepare();
    // A computer's turn ended the game.
    host.view.ClicksAllowed = false;
    int withWords = 0, explosions = 0;
    host.onFrame = [&](int) {
        // Counted over every frame, so words that came up without frames following them would
        // leave the number too low, and an explosion in any frame would show.
        withWords += host.view.Words != nullptr;
        explosions += CountId(host.view.SceneRoot.get(), 212);
    };
    host.board.Winner3D(0);
    EXPECT_EQ(explosions, 0);
    EXPECT_GT(withWords, 100) << "two seconds of frames show the words";
    EXPECT_NE(host.view.Words, nullptr) << "and they stay";
    EXPECT_FALSE(host.view.BoardRoot->ColorMode & cmEmission);
    EXPECT_TRUE(host.view.RotationOn);
    EXPECT_TRUE(host.view.ClicksAllowed);
    EXPECT_FALSE(host.view.SceneBusy);
}

TEST_F(Presenter, AWinnerInTheLastColumnOfANineRowFieldIsFound)
{
    // The explosions scatter their sparks with Random.
    random.Repeat(0, 1 << 20);
    // With more columns than rows, a search that mixed up the two limits would stop at column 9
    // and miss this chip.
    host.SetField(11, 9, {{11, 9, 2}});
    host.Prepare();
    int explosions = -1;
    host.onFrame = [&](int frame) {
        if (frame == 1)
            explosions = CountId(host.view.SceneRoot.get(), 212);
    };
    host.board.Winner3D(2);
    EXPECT_EQ(explosions, 2);
}

TEST_F(Presenter, ARebuildDuringTheWinnerLeavesNothingDangling)
{
    // The explosions scatter their sparks with Random.
    random.Repeat(0, 1 << 20);
    host.SetField(3, 3, {{3, 3, 2}});
    host.Prepare();
    host.onFrame = [&](int frame) {
        if (frame == 3) {
            // The state is changed before Clear3D because the rebuild reads it: idle gives a scene
            // without a board while the winner's display still runs.
            host.engine.State = StateIdle;
            host.board.Clear3D();
        }
    };
    host.board.Winner3D(2);
    EXPECT_FALSE(host.view.BoardRoot);
    EXPECT_TRUE(host.view.RotationOn);
    EXPECT_FALSE(host.view.SceneBusy);
    // A rebuild that brings a board back gets none of the old glow.
    host.engine.State = StateAwaitFrom;
    host.view.Prepare();
    EXPECT_FALSE(host.view.BoardRoot->ColorMode & cmEmission);
}

TEST_F(Presenter, ScoreShowsNoForAbsentSlots)
{
    host.SetField(3, 3, {{1, 1, 1}});
    // The counts differ from the single chip on the field, so the texts can only match if they
    // come from the engine's counts.
    host.engine.Counts[1] = 5;
    host.engine.Counts[2] = 7;
    host.board.Score3D();
    EXPECT_EQ(host.scoreTexts[1], "5");
    EXPECT_EQ(host.scoreTexts[2], "7");
    EXPECT_EQ(host.scoreTexts[3], "no");
    EXPECT_EQ(host.scoreTexts[4], "no");
    EXPECT_TRUE(host.scoreEnabled[2]);
    EXPECT_FALSE(host.scoreEnabled[3]);
}

TEST_F(Presenter, TurnColoursTheBlinkersAndAllowsHumansOnly)
{
    host.SetField(3, 3, {{1, 1, 1}});
    host.Prepare();
    // Player 2 is the computer here, so its turn must lock the clicks; player 1's turn below opens
    // them again.
    host.engine.Current = 2;
    host.board.Turn3D();
    EXPECT_FALSE(host.view.ClicksAllowed);
    tglobj* pointer = Child(host.view.SceneRoot.get(), 12);
    // The blinkers take the colour of the player to move: blue at 0xDD / 255, about 0.87, over red
    // at 0x44 / 255, about 0.27.
    EXPECT_FLOAT_EQ(pointer->Color[2], 0xDD / 255.0f);
    EXPECT_FLOAT_EQ(pointer->Color[0], 0x44 / 255.0f);
    host.engine.Current = 1;
    host.board.Turn3D();
    EXPECT_TRUE(host.view.ClicksAllowed);
    EXPECT_FLOAT_EQ(Child(host.view.SceneRoot.get(), 11)->Color[0], 0xDD / 255.0f);
}

TEST_F(Presenter, HoverPutsTheCellUnderTheBlinkerAndLast)
{
    host.SetField(5, 5, {{1, 1, 1}});
    host.Prepare();
    tglobj* board = host.view.BoardRoot;
    tglobj* blinker = Child(host.view.SceneRoot.get(), 11);
    // Panel y runs down while rows run up, so y = 370 near the lower edge is row 1.
    host.view.GLPanel1MouseMove(false, 10, 370);
    tglobj* first = Child(board, CubeId(1, 1));
    ASSERT_TRUE(blinker->Children->Head);
    EXPECT_EQ(static_cast<tptrLitem*>(blinker->Children->Head)->Target, first);
    // The hovered cube is moved to the end of the board's children.
    EXPECT_EQ(board->Children->Last()->Id, CubeId(1, 1));
    EXPECT_EQ(first->ColorMode, 3);
    tglobj* arrow = Child(host.view.SceneRoot.get(), ArrowId);
    // The panel's 433 pixels are spread over five units centred on zero: pixel 10 gives 0.115 -
    // 2.5, about -2.385.
    EXPECT_NEAR(arrow->X, 10 * 5.0f / 433 - 2.5f, 1e-5);
    host.view.GLPanel1MouseMove(false, 420, 5);
    EXPECT_EQ(static_cast<tptrLitem*>(blinker->Children->Head)->Target, Child(board, CubeId(5, 5)));
    // The cube the pointer left loses its own colour, so two cells never stay marked.
    EXPECT_FALSE(first->HasColor);
    // A drag far outside the panel stays on the field's last cell, not another one.
    host.view.GLPanel1MouseMove(false, 5000, -5000);
    EXPECT_EQ(static_cast<tptrLitem*>(blinker->Children->Head)->Target, Child(board, CubeId(5, 5)));
    EXPECT_EQ(host.view.PickColumn, 5);
    EXPECT_EQ(host.view.PickRow, 5);
}

TEST_F(Presenter, BindingTakesTheElevenEventsAndKeepsTheBreak)
{
    bool broke = false;
    // Set before Bind3D, to show at the end that binding leaves this handler in place while it
    // fills the empty OnStatus.
    host.engine.OnBreak = [&](TGkuvek*) { broke = true; };
    host.engine.OnStatus = nullptr;
    host.engine.Delay = true;
    host.view.SceneKind = 1;
    host.board.Bind3D();
    EXPECT_EQ(host.view.SceneKind, 0);
    EXPECT_FALSE(host.engine.Delay);
    EXPECT_TRUE(host.engine.Stopped);
    EXPECT_EQ(host.engine.State, StateIdle);
    EXPECT_TRUE(host.initPending) << "a new context at the next frame";
    EXPECT_TRUE(host.engine.OnFieldInit && host.engine.OnBoardChanged && host.engine.OnScore &&
                host.engine.OnStatus && host.engine.OnTurn && host.engine.OnProgress && host.engine.OnClear &&
                host.engine.OnDeselect && host.engine.OnMove && host.engine.OnSelect && host.engine.OnWinner);
    // The ignored ones show nothing: no frame, no rebuild.
    const int prepares = host.prepares, frames = host.frames;
    host.engine.OnBoardChanged(&host.engine);
    host.engine.OnStatus(&host.engine);
    host.engine.OnProgress(&host.engine);
    EXPECT_EQ(host.prepares, prepares);
    EXPECT_EQ(host.frames, frames);
    host.engine.OnBreak(&host.engine);
    EXPECT_TRUE(broke);
}

TEST_F(Presenter, HoverDrawsAFrameUnlessTheMoveIsCounting)
{
    host.SetField(5, 5, {{1, 1, 1}});
    host.Prepare();
    host.view.GLPanel1MouseMove(false, 10, 10);
    EXPECT_EQ(host.frames, 1);
    // Where the last press was: nothing moved.
    host.view.GLPanel1MouseDown(false, 40, 40);
    host.view.GLPanel1MouseMove(false, 40, 40);
    EXPECT_EQ(host.frames, 1);
    host.view.TimerRedraw = false;
    host.view.GLPanel1MouseMove(false, 20, 10);
    EXPECT_EQ(host.frames, 1);
    // The flag is set back so that SceneBusy alone holds back the next frame.
    host.view.TimerRedraw = true;
    host.view.SceneBusy = true;
    host.view.GLPanel1MouseMove(false, 30, 10);
    EXPECT_EQ(host.frames, 1);
}

TEST_F(Presenter, ClicksGoToTheEngineOnlyWhenTheViewTakesThem)
{
    host.SetField(5, 5, {{1, 1, 1}, {5, 5, 2}});
    host.Prepare();
    host.engine.Stopped = false;
    // Bind3D is not called here, so the selection is wired to the board by hand.
    host.engine.OnSelect = [this](int c, int r, TGkuvek*) { host.board.Select3D(c, r); };
    struct Case {
        bool left, allowed, timer, busy, taken;
    };
    // The accepted click comes last, because its selection starts a lift that would disturb any
    // case after it.
    for (const Case c : {Case{false, true, true, false, false}, Case{true, false, true, false, false},
                         Case{true, true, false, false, false}, Case{true, true, true, true, false},
                         Case{true, true, true, false, true}}) {
        host.engine.State = StateAwaitFrom;
        host.view.ClicksAllowed = c.allowed;
        host.timer = c.timer;
        host.view.SceneBusy = c.busy;
        // The bottom-left cell holds player 1's chip.
        host.view.GLPanel1MouseDown(c.left, 3, 375);
        EXPECT_EQ(host.engine.State == StateAwaitTo, c.taken);
        // The position is stored even when the click is refused.
        EXPECT_EQ(host.view.LastMouseX, 3);
    }
    EXPECT_EQ(host.view.PickColumn, 1);
    EXPECT_EQ(host.view.PickRow, 1);
    EXPECT_TRUE(host.view.SceneRoot->Find(SelectionId)) << "the selection lifts";
}

TEST_F(Presenter, AHiddenPanelWaitsWithoutDrawing)
{
    host.SetField(3, 3, {{1, 1, 1}});
    host.Prepare();
    host.exposed = false;
    host.view.WaitUntil = host.Now() + Seconds(0.5);
    bool ran = false;
    // Without frames to carry it, the wait must still end and run the step. The clock check below
    // shows that it did not run early.
    host.view.WhenQuiet([&] { ran = true; }, T3DView::BoardDisplay);
    EXPECT_TRUE(ran);
    EXPECT_EQ(host.frames, 0);
    EXPECT_GE(host.Now(), host.view.WaitUntil);
}

// A computer's move played while no frame can be shown: the time of a frame passes without one (here
// each wait moves the clock a frame's step), and no frame it did not draw is counted.
TEST_F(Presenter, AMovePlayedWhileNoFrameCanBeShownWaitsForEvents)
{
    struct Case {
        const char* name;
        bool exposed;
        bool errorBox;
    };
    for (const Case c : {Case{"hidden panel", false, false}, Case{"error box open", true, true}}) {
        SCOPED_TRACE(c.name);
        host.SetField(3, 3, {{1, 1, 1}});
        host.Prepare();
        host.Redraw();
        host.exposed = c.exposed;
        host.errorBox = c.errorBox;
        host.stepPerFrame = Seconds(0.02);
        const int framesBefore = host.frames;
        const double start = host.Now();
        host.board.Move3D(MoveOf(1, 1, 2, 2, false));
        // The move lasts 1.8 seconds and the clock moves in steps of 0.02, so the overshoot of the
        // last step stays within the 0.05 allowed.
        EXPECT_LE(host.Now() - start, Seconds(1.8 + 0.05));
        EXPECT_EQ(host.frames, framesBefore);
        EXPECT_EQ(host.framesText, "0.0");
        // Both cases share the host, so the next one needs a panel that can draw again for its own
        // Redraw.
        host.exposed = true;
        host.errorBox = false;
    }
}

namespace {

// The other game's scene: a ball on the ids the board's chips use.
struct OtherGameScene final : T3DSceneKind {
    // Registers itself with the view for as long as it lives and signs off in the destructor, so
    // it must be destroyed before the view.
    explicit OtherGameScene(T3DView& view) : view_(view) { view_.Kinds[1] = this; }
    ~OtherGameScene() override { view_.Kinds[1] = nullptr; }
    bool Idle() override { return false; }
    void BuildScene() override
    {
        // These are the cells of the move (1, 1) to (2, 1) played below, so a step that looked for
        // its chips by id would find these balls.
        for (const std::int16_t id : {ChipId(1, 1), ChipId(2, 1)})
            view_.SceneRoot->AddOwned(new tglsphere(id, 0, 0, 0, 0.4f));
    }
    void Click(int, int) override {}
    bool Hover(int, int) override { return false; }
    T3DView& view_;
};

// Keeps the order of the list, so comparing two results shows added, removed and reordered objects
// alike.
std::vector<int> IdsOf(const tcontainer& c)
{
    std::vector<int> ids;
    for (TLItem* i = c.Children->Head; i; i = i->Next)
        ids.push_back(i->Id);
    return ids;
}

}  // namespace

// Another game put on the panel while a display waits (here from a frame): what the display does
// after the wait finds that scene's objects under the board's ids, and must leave them alone.
TEST_F(Presenter, AStepResumedAfterATabChangeLeavesTheOtherGamesSceneAlone)
{
    OtherGameScene other(host.view);
    struct Step {
        const char* name;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"Move3D", [&] { host.board.Move3D(MoveOf(1, 1, 2, 1, true)); }},
        {"Deselect3D", [&] { host.board.Deselect3D(); }},
        {"Winner3D", [&] { host.board.Winner3D(1); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The previous step left the other game on the panel; the board's scene has to be back
        // before SetField and Prepare.
        host.view.SceneKind = 0;
        host.SetField(3, 3, {{1, 1, 1}});
        host.Prepare();
        // Set by hand so that Deselect3D has a cell to lower without a Select3D before it.
        host.board.SelectedColumn = host.board.SelectedRow = 1;
        host.view.WaitUntil = host.Now() + Seconds(0.1);
        std::vector<int> shown;
        // Changes the scene in the first frame of the wait and leaves later frames alone, so a
        // second rebuild could only come from the step itself.
        host.onFrame = [&](int) {
            if (host.view.SceneKind == 1)
                return;
            host.view.SceneKind = 1;
            host.Prepare();
            shown = IdsOf(*host.view.SceneRoot);
        };
        const int prepares = host.prepares;
        step.run();
        // The hook refers to the variable shown, which ends with this pass of the loop.
        host.onFrame = nullptr;
        // An empty list would mean the tab change never happened, and the comparison would prove
        // nothing.
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(IdsOf(*host.view.SceneRoot), shown);
        EXPECT_EQ(host.prepares, prepares + 1) << "only the tab change rebuilt";
    }
}

TEST_F(Presenter, HoverOnTheEmptySceneDoesNothing)
{
    host.SetField(5, 5, {});
    // An idle engine gives a scene without a board, so the pointer has no cell to find.
    host.engine.State = StateIdle;
    host.Prepare();
    const int before = host.frames;
    host.view.GLPanel1MouseMove(false, 10, 10);
    EXPECT_EQ(host.frames, before);
}

TEST_F(Presenter, RightDragTurnsTheScene)
{
    host.SetField(3, 3, {{1, 1, 1}});
    host.Prepare();
    host.view.GLPanel1MouseDown(false, 100, 100);
    host.view.GLPanel1MouseMove(true, 130, 90);
    EXPECT_TRUE(host.view.RotationOn);
    // One pixel is one degree. Moving up 10 pixels turns by -10 about x, and moving right 30 turns
    // by 30 about y.
    EXPECT_FLOAT_EQ(host.view.ViewAngleX, -10);
    EXPECT_FLOAT_EQ(host.view.ViewAngleY, 30);
    // -10 + 410 is past a turn: 40.
    host.view.GLPanel1MouseMove(true, 130, 500);
    EXPECT_FLOAT_EQ(host.view.ViewAngleX, 40);
    // The drag changes the view's angles; the scene root takes them over when a frame is drawn.
    host.Redraw();
    EXPECT_FLOAT_EQ(host.view.SceneRoot->AngleX, 40);
}

TEST_F(Presenter, ScrollingFollowsTheArrowAndTheButtons)
{
    host.SetField(3, 3, {{1, 1, 1}});
    host.scrolling = true;
    host.board.Bind3D();
    EXPECT_TRUE(host.scrollButtons);
    // Bind3D left the engine idle, and a rebuild in that state would bring no board to hang the
    // hook on.
    host.engine.State = StateAwaitFrom;
    // Bind3D asked for a new context: the next frame rebuilds.
    host.Redraw();
    for (int i = 0; i < 3; ++i)
        host.view.Button15Click();
    host.view.Button16Click();
    host.view.Button15Click();
    // At one unit a click the depth goes 1, 2, 3, back to 2, and to 3 again.
    EXPECT_FLOAT_EQ(host.view.ScrollDepth, 3);
    GLfloat seen[16] = {};
    // Reads the matrix while the board's children are being drawn, so it holds the transforms of
    // the root and the board. Elements 12 to 14 are the translation.
    host.view.BoardRoot->AddOwned(new Hooked([&] { glGetFloatv(GL_MODELVIEW_MATRIX, seen); }));
    Child(host.view.SceneRoot.get(), ArrowId)->X = 1;
    host.Redraw();
    // Root at z -6.6, drawn 3 units nearer and 1 unit left of the arrow.
    EXPECT_FLOAT_EQ(seen[14], -6.6f + 3);
    EXPECT_FLOAT_EQ(seen[12], -1);
}

} // namespace
