/*
 * Tests the keyboard control of the 3D board: what an arrow key means on a turned board, and that
 * keys lead the engine through the same events as clicks. The fixture starts from a quiet 3 by 3
 * game of two humans and puts a logging layer around the engine's handlers, which still run. Play
 * then drives a whole game through either Click or Key, and the two logs are compared. Later tests
 * check dropping a chip, keys without effect and the timed return to the straight view.
 */
#include "two_humans.h"

#include <hover.h>
#include <scripted_random.h>
#include <view_keys.h>
#include <view_reset.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// alongX and alongY are the screen directions in which a step along the board's columns and rows
// shows, with y upwards; from and to are cells counted from 1.
struct StepCase {
    const char* name;
    TScreenStep alongX, alongY;
    TViewKey key;
    TPanelCell from, to;
};

// The board's x step shows to the right and its y step upwards, unturned; other turns swap or mirror them.
const StepCase StepCases[] = {
    {"unturned up", {1, 0}, {0, 1}, TViewKey::Up, {3, 3}, {3, 4}},
    {"unturned left", {1, 0}, {0, 1}, TViewKey::Left, {3, 3}, {2, 3}},
    {"tilted back, up is still away", {1, 0}, {0, 0.4}, TViewKey::Up, {3, 3}, {3, 4}},
    {"half a turn: up goes down the rows", {-1, 0}, {0, -1}, TViewKey::Up, {3, 3}, {3, 2}},
    {"half a turn: right goes left", {-1, 0}, {0, -1}, TViewKey::Right, {3, 3}, {2, 3}},
    {"a quarter turn: up goes along x", {0, 1}, {-1, 0}, TViewKey::Up, {3, 3}, {4, 3}},
    {"a quarter turn: right goes down the rows", {0, 1}, {-1, 0}, TViewKey::Right, {3, 3}, {3, 2}},
    {"turned 30 degrees: the nearer axis", {0.87, 0.5}, {-0.5, 0.87}, TViewKey::Up, {3, 3}, {3, 4}},
    {"held at the edge", {1, 0}, {0, 1}, TViewKey::Down, {3, 1}, {3, 1}},
    {"held at the far corner", {1, 0}, {0, 1}, TViewKey::Right, {5, 4}, {5, 4}},
};

class Steps : public ::testing::TestWithParam<StepCase> {};

TEST_P(Steps, TheArrowGoesTheWayItShowsOnTheScreen)
{
    const StepCase& s = GetParam();
    // The board has 5 columns and 4 rows. At 30 degrees, Up finds 0.5 of itself along x and 0.87
    // along y, and so goes to (3, 4); a step off the board stays on its cell.
    EXPECT_EQ(StepAsSeen(s.from, s.key, 5, 4, s.alongX, s.alongY), s.to);
}

INSTANTIATE_TEST_SUITE_P(Cases, Steps, ::testing::ValuesIn(StepCases), [](const auto& info) {
    std::string name = info.param.name;
    // GoogleTest takes no spaces or punctuation in a parameter's name. Two cases that differ only
    // in such characters would clash.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

class ViewKeys : public ::testing::Test {
protected:
    // TwoHumans binds the presenter first; Wrap must follow, as it copies whatever handlers are
    // set at that moment.
    void SetUp() override
    {
        TwoHumans(host);
        Wrap();
    }
    // Every event the engine raises goes to the log before the presenter's handler sees it.
    void Wrap()
    {
        TGkuvek& e = host.engine;
        const auto wrap = [this](TEngineEvent& event, std::string name) {
            // The capture copies the old handler before the assignment replaces it, so the new one
            // calls the old and not itself.
            event = [this, name, inner = event](TGkuvek* g) {
                log.push_back(name);
                if (inner)
                    inner(g);
            };
        };
        wrap(e.OnFieldInit, "field");
        wrap(e.OnScore, "score");
        wrap(e.OnTurn, "turn");
        wrap(e.OnClear, "clear");
        wrap(e.OnDeselect, "deselect");
        wrap(e.OnBoardChanged, "board");
        e.OnSelect = [this, inner = e.OnSelect](int c, int r, TGkuvek* g) {
            log.push_back("select " + std::to_string(c) + "," + std::to_string(r));
            inner(c, r, g);
        };
        e.OnMove = [this, inner = e.OnMove](std::unique_ptr<TMoveRecord> m) {
            // Logged before the call, because moving m away leaves it null.
            log.push_back("move " + std::to_string(m->FromCol) + "," + std::to_string(m->FromRow) + "-" +
                          std::to_string(m->ToCol) + "," + std::to_string(m->ToRow));
            inner(std::move(m));
        };
        e.OnWinner = [this, inner = e.OnWinner](int w, int n, TGkuvek* g) {
            log.push_back("winner " + std::to_string(w));
            inner(w, n, g);
        };
    }
    std::pair<TPanelCell, TPanelCell> NextMove() { return FirstCloneOrJump(host.engine); }
    // Plays the game to its end, each cell taken by `take`.
    template <class Take>
    void Play(Take take)
    {
        // The same draws for both games, whatever the engine draws them for.
        random.Repeat(0, 20000);
        host.engine.StartGame();
        // The cap of 20 moves stops a game that does not end; the check for the idle state below
        // then fails.
        for (int moves = 0; host.engine.State == StateAwaitFrom && moves < 20; ++moves) {
            const auto [from, to] = NextMove();
            take(from);
            ASSERT_EQ(host.engine.State, StateAwaitTo);
            take(to);
        }
        EXPECT_EQ(host.engine.State, StateIdle) << "the game ended";
    }
    void Click(TPanelCell cell)
    {
        // Cell centres on a field of 3 by 3, whose sides make six halves: column 2 is at 3/6 of
        // the width. Rows count upwards and pixels downwards, hence the subtraction.
        const int x = (2 * cell.Column - 1) * host.width / 6, y = host.height - (2 * cell.Row - 1) * host.height / 6;
        host.view.GLPanel1MouseDown(true, x, y);
    }
    // Arrow keys from wherever the pulse stands, then Space.
    void Key(TPanelCell cell)
    {
        // Right raises the column and Up the row here because the view is unturned. The guard ends
        // the loop if the pulse does not get there.
        for (int guard = 0; guard < 12 && host.view.PickColumn != cell.Column; ++guard)
            ASSERT_TRUE(ViewKey(host.view, host.view.PickColumn < cell.Column ? TViewKey::Right : TViewKey::Left));
        for (int guard = 0; guard < 12 && host.view.PickRow != cell.Row; ++guard)
            ASSERT_TRUE(ViewKey(host.view, host.view.PickRow < cell.Row ? TViewKey::Up : TViewKey::Down));
        ASSERT_EQ(host.view.PickColumn, cell.Column);
        ASSERT_EQ(host.view.PickRow, cell.Row);
        ASSERT_TRUE(ViewKey(host.view, TViewKey::Click));
    }

    ScriptedRandom random;
    FakeHost host;
    std::vector<std::string> log;
};

TEST_F(ViewKeys, AWholeGamePlayedWithTheKeysRaisesTheEventsOfTheSameGameClicked)
{
    Play([this](TPanelCell c) { Click(c); });
    const std::vector<std::string> clicked = log;
    // Without this, two empty logs would pass as equal.
    ASSERT_GT(clicked.size(), 10u);
    EXPECT_TRUE(std::any_of(clicked.begin(), clicked.end(), [](const std::string& e) { return e.rfind("winner", 0) == 0; }));
    log.clear();
    host.view.GridPointer = false;
    Play([this](TPanelCell c) { Key(c); });
    EXPECT_EQ(log, clicked);
}

TEST_F(ViewKeys, EscapeDropsTheChipTakenAndOnlyThat)
{
    host.engine.StartGame();
    ASSERT_EQ(host.engine.State, StateAwaitFrom);
    // The key counts as used even with no chip taken, but the state stays as it was.
    ASSERT_TRUE(ViewKey(host.view, TViewKey::Drop));
    EXPECT_EQ(host.engine.State, StateAwaitFrom);
    const auto [from, to] = NextMove();
    Key(from);
    ASSERT_EQ(host.engine.State, StateAwaitTo);
    log.clear();
    ASSERT_TRUE(ViewKey(host.view, TViewKey::Drop));
    EXPECT_EQ(host.engine.State, StateAwaitFrom);
    EXPECT_EQ(log, (std::vector<std::string>{"deselect"}));
}

TEST_F(ViewKeys, SpaceDoesNothingWhileTheComputerPlaysAndKeysDoNothingWithoutABoard)
{
    host.engine.StartGame();
    host.view.ClicksAllowed = false;
    const auto [from, to] = NextMove();
    host.view.PickColumn = from.Column;
    host.view.PickRow = from.Row;
    ASSERT_TRUE(ViewKey(host.view, TViewKey::Click));
    EXPECT_EQ(host.engine.State, StateAwaitFrom);
    host.view.ReleaseScene();
    EXPECT_FALSE(ViewKey(host.view, TViewKey::Up)) << "no scene, the key goes elsewhere";
}

TEST_F(ViewKeys, HomeTurnsTheViewBackSmoothlyWithTheSceneClock)
{
    host.engine.StartGame();
    host.view.RotationOn = true;
    host.view.ViewAngleX = 40;
    host.view.ViewAngleY = 350;
    host.view.ScrollDepth = 3;
    ASSERT_TRUE(ViewKey(host.view, TViewKey::Home));
    // Halfway through: eased, the short way round through 360.
    host.clock += Seconds(ViewResetSeconds / 2);
    // At half the time the easing is at half the way: 40 becomes 20, 3 becomes 1.5, and 350
    // becomes 355 because the goal is 360 and not 0.
    StepViewReset(host.view);
    EXPECT_NEAR(host.view.ViewAngleX, 20, 1e-3);
    EXPECT_NEAR(host.view.ViewAngleY, 355, 1e-3);
    EXPECT_NEAR(host.view.ScrollDepth, 1.5, 1e-3);
    EXPECT_TRUE(host.view.RotationOn);
    host.clock += Seconds(ViewResetSeconds);
    host.Redraw();
    EXPECT_FALSE(host.view.RotationOn);
    EXPECT_FALSE(host.view.Reset.Active);
    // X and Z are compared with themselves, so only Y and the three angles are required to be 0.
    EXPECT_EQ(host.view.SceneRoot->Pose(), (tglpose{host.view.SceneRoot->X, 0, host.view.SceneRoot->Z, 0, 0, 0}));
    EXPECT_EQ(host.view.ScrollDepth, 0);
    // A drag takes over from a turn back under way.
    host.view.RotationOn = true;
    host.view.ViewAngleY = 90;
    ViewKey(host.view, TViewKey::Home);
    host.view.GLPanel1MouseMove(true, host.view.LastMouseX + 5, host.view.LastMouseY);
    EXPECT_FALSE(host.view.Reset.Active);
}

} // namespace
