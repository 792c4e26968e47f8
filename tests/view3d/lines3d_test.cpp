/*
 * Drives the ball game's presenter through the mouse handlers of a fake host and compares the
 * model, the scene objects, the score text and the high score store. The click that selects a ball
 * only starts its lift, so tests let the scene run on with Idle; the click that makes a move
 * returns after the whole move has been shown. What happens in between is seen, or disturbed, from
 * the host's onFrame hook. Time is the fake host's clock, which advances with the frames, and
 * scripted random numbers settle where new balls go, so the timings and boards repeat exactly.
 */
#include "fake_host.h"

#include <cell_hint.h>
#include "high_scores_fakes.h"
#include "lines_boards.h"

#include <cell_hint.h>
#include <cells3d.h>
#include <lines_look.h>
#include <lines_presenter.h>
#include <lines_scene.h>
#include <logo.h>
#include <pending_error.h>
#include <scene_error.h>
#include <scene_ids.h>
#include <scripted_random.h>
#include <shapes.h>
#include <tgblocks.h>
#include <tglballjumper.h>
#include <text_string.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// A board picture: nine rows, the first is Y = 9; '.' empty, '1'..'7' a ball.
using Picture = std::vector<std::string>;

// Scene coordinate of a cell's centre, used for X and Y alike: cell 1 is at -3.95 and cell 9 at
// 4.05.
float CellXf(int x) { return static_cast<float>(x) - 4.95f; }

class Lines3D : public ::testing::Test {
protected:
    // Scene kind 1 is the ball game and 0 the board game. The redraw builds the scene before a
    // test touches it.
    void SetUp() override
    {
        host.stars = false;
        host.view.TexturesOn = false;
        host.view.SceneKind = 1;
        host.Redraw();
    }
    // The hooks capture locals of the test by reference. A failed ASSERT leaves a test early with
    // its hook still set, so it is dropped here too.
    void TearDown() override { host.onFrame = nullptr; }

    // Looked up on each call because a swap of the game type replaces the object. Don't keep the
    // reference across a swap.
    tgLines& Game() { return *host.lines.Game(); }

    // A game in play with this board and preview, shown by a rebuild.
    void Play(const Picture& rows, std::array<tBallPlace, 3> preview, std::int32_t score = 0)
    {
        // Writes the model directly instead of playing moves, so the ball count has to be kept in
        // step by hand, and there is no move to undo afterwards.
        tgLines& g = Game();
        g.Cells.Fill(0);
        g.BallCount = 0;
        for (int row = 0; row < LinesSide; ++row)
            for (int x = 1; x <= LinesSide; ++x) {
                const char c = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(x - 1)];
                if (c != '.') {
                    // Row 0 of the picture is Y = 9 and row 8 is Y = 1: ".1111...." as the last
                    // row puts balls on (2..5, 1).
                    g.Cells(x, LinesSide - row) = static_cast<std::int8_t>(c - '0');
                    ++g.BallCount;
                }
            }
        g.NextBalls = preview;
        g.Score = score;
        g.GameState = LinesNoSelection;
        host.Prepare();
    }

    // A click on the centre of a cell, as the view passes it on.
    void Click(int x, int y)
    {
        // Whole pixels per cell, plus half a cell to reach the centre. Mouse Y runs downwards
        // while the board's Y runs upwards, hence the subtraction from the height.
        const int cw = host.width / 9, ch = host.height / 9;
        host.view.GLPanel1MouseDown(true, (x - 1) * cw + cw / 2, host.height - ((y - 1) * ch + ch / 2));
    }
    void Hover(int x, int y)
    {
        const int cw = host.width / 9, ch = host.height / 9;
        host.view.GLPanel1MouseMove(false, (x - 1) * cw + cw / 2, host.height - ((y - 1) * ch + ch / 2));
    }
    void Idle(double seconds)
    {
        // Ends only because each redraw moves the clock on. With a frame step of zero this would
        // loop for ever.
        const double until = host.clock + Seconds(seconds);
        while (host.clock < until)
            host.Redraw();
    }
    tglobj* Root() { return host.view.SceneRoot.get(); }
    // Null when the scene has no ball object for the cell; tests use that to prove a ball is gone.
    tglobj* Ball(int x, int y) { return FindSafe(Root(), ChipId(x, y)); }
    tglcolor BlinkerColor(std::int16_t id) { return FindSafe(Root(), id)->Color; }
    std::string ScoreShown() { return dynamic_cast<tglString*>(host.view.ScoreText.get())->Text; }
    // Looks at the root's direct children only. A jumper carries the ball during a move, and none
    // may be left after it.
    int JumpersInRoot()
    {
        int n = 0;
        for (TLItem* i = Root()->Children->Head; i; i = i->Next)
            n += dynamic_cast<tglBallJumper*>(static_cast<tptrLitem*>(i)->Target) != nullptr;
        return n;
    }

    // The order matters: the board takes the store and boxes, and the presenter takes the host's
    // parts and the board. Destruction runs backwards, so the presenter goes before what it refers
    // to.
    FakeHost host;
    FakeHighStore store;
    FakeHighHost boxes;
    THighScoreBoard highScores{store, boxes};
    TLines3D lines{host.view, highScores, host.lines};
};

const Picture OneBall{".........", ".........", ".........", ".........", ".........",
                      ".........", ".........", ".........", "1........"};

// A ball at (6, 3) that completes the line of four at (2..5, 1) from (6, 1); one more ball keeps the game going.
const Picture LineOfFour{"........7", ".........", ".........", ".........", ".........",
                         ".........", ".....1...", ".........", ".1111...."};
// Each place is X, Y and colour. These lie on the top row, away from the line and the moving ball.
const std::array<tBallPlace, 3> LineOfFourPreview{{{1, 9, 2}, {2, 9, 3}, {3, 9, 4}}};

// One frame of the move, with the time in seconds since the click. NAN stands for an object that
// is not in the scene in that frame; as NAN compares false, a check on a missing object fails.
struct Sample {
    double t;
    float x, z;
    float newBall;
    float preview;
};

} // namespace

// Records every frame of a move of three cells and then checks the curve at chosen times: each hop
// takes 0.22 s, the landing another 0.22 s, and the growth of the new balls 0.4 s.
TEST_F(Lines3D, MoveTimelineHopsGrowthPreviewAndHover)
{
    Play(OneBall, {{{5, 5, 2}, {6, 6, 3}, {7, 7, 4}}});
    ScriptedRandom random;
    // Three draws per ball of the next preview, X, Y and colour, each counted from 0: 7, 7, 4
    // becomes cell (8, 8) with colour 5.
    random.Then({7, 7, 4, 8, 8, 5, 1, 8, 6});
    Click(1, 1);
    // The mark is set by the click itself, while the ball's height follows over the next frames.
    EXPECT_EQ(lines.LiftedBalls(1, 1), 1);
    Idle(0.4);
    EXPECT_NEAR(Ball(1, 1)->Z, 0.8f, 1e-4f) << "lifted";

    std::vector<Sample> samples;
    const double t0 = host.clock;
    host.onFrame = [&](int) {
        tglobj* ball = Ball(4, 1);
        auto* grown = dynamic_cast<tglsphere*>(Ball(5, 5));
        auto* next = dynamic_cast<tglsphere*>(FindSafe(lines.NextBallsRoot(), 1));
        // Scene time is kept in days, so differences are multiplied up to seconds.
        samples.push_back({(SceneTime - t0) * SecondsPerDay, ball ? ball->X : NAN, ball ? ball->Z : NAN,
                           grown ? grown->Size : NAN, next ? next->Z : NAN});
    };
    Click(4, 1);
    host.onFrame = nullptr;
    const double blocked = (host.clock - t0) * SecondsPerDay;
    // 3 * 0.22 s of hops, 0.22 s of landing and 0.4 s of growth make 1.28 s. The 0.03 s above that
    // leaves room for the frame step.
    EXPECT_GE(blocked, 0.22 * 4 + 0.4);
    EXPECT_LT(blocked, 0.22 * 4 + 0.4 + 0.03) << "three hops, the landing, then 0.4 s";
    EXPECT_EQ(random.Left(), 0u);

    // The first frame at or after the time asked for. The small tolerance keeps rounding in the
    // day fractions from skipping a frame that falls exactly on it.
    const auto at = [&](double t) {
        for (const Sample& s : samples)
            if (s.t >= t - 1e-6)
                return s;
        return samples.back();
    };
    // Mid-hop: half-way between two cells, above the flight height by the arc.
    EXPECT_NEAR(at(0.11).x, (CellXf(1) + CellXf(2)) / 2, 0.06f);
    EXPECT_NEAR(at(0.11).z, 0.8f + 0.4f, 0.02f);
    EXPECT_NEAR(at(0.33).x, (CellXf(2) + CellXf(3)) / 2, 0.06f);
    EXPECT_NEAR(at(0.33).z, 0.8f + 0.2f, 0.02f);
    // The hops meet at 0.22 and 0.44 s, so 0.11, 0.33 and 0.55 s are their middles. The arc adds
    // 0.4 to the flight height in the first hop and 0.2 in the second.
    EXPECT_NEAR(at(0.55).x, (CellXf(3) + CellXf(4)) / 2, 0.06f);
    EXPECT_NEAR(at(0.70).x, CellXf(4), 1e-4f) << "landing at 0.66 s";
    // The new balls are small until the ball has landed, then grow; the preview rises after the landing too.
    EXPECT_NEAR(at(0.01).newBall, 0.2f, 1e-4f);
    // The landing ends at 0.88 s, so this is the last moment at which nothing may have started to
    // grow or rise.
    EXPECT_NEAR(at(0.87).newBall, 0.2f, 1e-4f);
    EXPECT_NEAR(at(0.87).preview, 0.2f, 1e-4f);
    // 0.2 s after the landing is half of the growth from 0.2 to 0.4, so the size should be near
    // 0.3.
    EXPECT_GT(at(1.08).newBall, 0.25f);
    EXPECT_LT(at(1.08).newBall, 0.35f);
    EXPECT_NEAR(samples.back().newBall, 0.4f, 1e-3f);
    EXPECT_NEAR(samples.back().preview, 0.4f, 1e-3f);

    tglobj* ball = Ball(4, 1);
    ASSERT_TRUE(ball);
    EXPECT_NEAR(ball->X, CellXf(4), 1e-4f);
    EXPECT_NEAR(ball->Z, 0.4f, 1e-4f);
    EXPECT_EQ(Ball(1, 1), nullptr) << "the ball kept its object under the new cell's id";
    EXPECT_EQ(JumpersInRoot(), 0);
    // The preview shows the next three where they will come down.
    tglobj* preview = lines.NextBallsRoot();
    ASSERT_EQ(preview->ChildCount, 3);
    // The scripted draws with 1 added to each number.
    const std::array<std::array<int, 3>, 3> next{{{8, 8, 5}, {9, 9, 6}, {2, 9, 7}}};
    for (int i = 1; i <= 3; ++i) {
        auto* p = dynamic_cast<tglsphere*>(FindSafe(preview, static_cast<std::int16_t>(i)));
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->X, CellXf(next[i - 1][0]), 1e-4f);
        EXPECT_NEAR(p->Y, CellXf(next[i - 1][1]), 1e-4f);
        EXPECT_EQ(p->Size, 0.2f);
        const std::uint32_t c = LinesColors[static_cast<std::size_t>(next[i - 1][2])];
        EXPECT_EQ(p->Color, (tglcolor{RedOf(c), GreenOf(c), BlueOf(c), 1.0f}));
    }
    EXPECT_EQ(Game().GameState, LinesNoSelection);
    EXPECT_FALSE(lines.LinesBusy);
    EXPECT_EQ(lines.LiftedBalls(1, 1), 0) << "the source's lift mark goes with the move";
    EXPECT_EQ(ScoreShown(), "0");
    EXPECT_EQ(BlinkerColor(11), HoverColors[1]) << "the clicked cell now holds a ball: green";
    EXPECT_EQ(BlinkerColor(12), HoverColors[1]);
}

// The scale shortens the hops and the landing, 0.22 to 0.11 s each, but not the growth after them:
// 0.44 + 0.4 = 0.84 s.
TEST_F(Lines3D, JumpTimeScaleSetsTheBlockingTime)
{
    Play(OneBall, {{{5, 5, 2}, {6, 6, 3}, {7, 7, 4}}});
    ScriptedRandom random;
    random.Then({7, 7, 4, 8, 8, 5, 1, 8, 6});
    lines.JumpTimeScale = 0.5;
    Click(1, 1);
    Idle(0.4);
    const double t0 = host.clock;
    Click(4, 1);
    const double blocked = (host.clock - t0) * SecondsPerDay;
    EXPECT_GE(blocked, 0.11 * 4 + 0.4);
    EXPECT_LT(blocked, 0.11 * 4 + 0.4 + 0.03);
}

TEST_F(Lines3D, ScoringMoveExplodesTheLineAfterTheLandingAndShowsTheScore)
{
    Play(LineOfFour, LineOfFourPreview);
    ScriptedRandom random; // no new balls: only the five explosions draw, 60 points of six draws each
    random.Repeat(0, 5 * 60 * 6);
    Click(6, 3);
    Idle(0.4);
    const double t0 = host.clock;
    // Index into `times` of the first frame that shows an explosion, or -1 while there is none.
    int explodedAt = -1;
    std::vector<double> times;
    host.onFrame = [&](int) {
        times.push_back((SceneTime - t0) * SecondsPerDay);
        if (explodedAt < 0 && lines.DemolishRoot()->ChildCount > 0)
            explodedAt = static_cast<int>(times.size()) - 1;
    };
    Click(6, 1);
    host.onFrame = nullptr;
    ASSERT_GE(explodedAt, 0);
    // The ball goes down two cells, so two hops and the landing take 0.66 s.
    EXPECT_GT(times[static_cast<std::size_t>(explodedAt)], 0.22 * 3 - 1e-9) << "not before the ball has landed";
    EXPECT_LT(times[static_cast<std::size_t>(explodedAt)], 0.22 * 3 + 0.02) << "in the first frame after it";
    // The four balls of the line and the one that completed it.
    EXPECT_EQ(lines.DemolishRoot()->ChildCount, 5);
    for (int x = 2; x <= 6; ++x)
        EXPECT_EQ(Ball(x, 1), nullptr) << x;
    EXPECT_EQ(ScoreShown(), "5");
    EXPECT_EQ(lines.NextBallsRoot()->ChildCount, 3) << "no new balls: the preview stays";
    EXPECT_NEAR(FindSafe(lines.NextBallsRoot(), 1)->Z, 0.4f, 1e-4f);
    EXPECT_EQ(Game().GameState, LinesNoSelection);
}

// The move itself scores nothing, so the preview comes down, and its ball at (5, 9) completes the
// four on the top row. The first nine draws make the next preview; the zeros after them feed the
// five explosions.
TEST_F(Lines3D, NewBallThatCompletesALineExplodesWithItAfterTheLanding)
{
    Play({"2222.....", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
          "........7"},
         {{{5, 9, 2}, {1, 5, 3}, {2, 5, 4}}});
    ScriptedRandom random;
    random.Then({3, 3, 0, 4, 4, 1, 5, 5, 2}).Repeat(0, 5 * 60 * 6);
    Click(9, 1);
    Idle(0.4);
    Click(9, 2);
    for (int x = 1; x <= 5; ++x)
        EXPECT_EQ(Ball(x, 9), nullptr) << x;
    ASSERT_TRUE(Ball(1, 5));
    EXPECT_NEAR(dynamic_cast<tglsphere*>(Ball(1, 5))->Size, 0.4f, 1e-3f) << "the other new balls grew";
    EXPECT_EQ(lines.DemolishRoot()->ChildCount, 5);
    EXPECT_EQ(ScoreShown(), "5");
    EXPECT_EQ(random.Left(), 0u);
}

// A lift hangs on the ball as a child object while it runs, so a child count of 0 means that no
// lift is in progress.
TEST_F(Lines3D, SelectingAnotherBallLowersTheFirstAndLiftsTheSecond)
{
    Play({".........", ".........", ".........", ".........", ".........", ".........", "..3......", ".........",
          "1........"},
         {{{5, 5, 2}, {6, 6, 3}, {7, 7, 4}}});
    Click(1, 1);
    Idle(0.4);
    Click(3, 3);
    Idle(0.4);
    EXPECT_NEAR(Ball(1, 1)->Z, 0.4f, 1e-4f);
    EXPECT_NEAR(Ball(3, 3)->Z, 0.8f, 1e-4f);
    EXPECT_EQ(lines.LiftedBalls(1, 1), 0);
    EXPECT_EQ(lines.LiftedBalls(3, 3), 1);
    EXPECT_EQ(Ball(3, 3)->ChildCount, 0) << "the lift freed itself on arrival";
    Click(3, 3);
    // Checked before any further frame: a second lift would show up as a child at once.
    EXPECT_EQ(Ball(3, 3)->ChildCount, 0) << "clicking it again changes nothing";
    Idle(0.4);
    EXPECT_NEAR(Ball(3, 3)->Z, 0.8f, 1e-4f);
}

// With nothing selected a ball gives class 1 and an empty cell class 3. Once a ball is selected,
// empty cells give 1 and other balls 2. An ended game gives 4.
TEST_F(Lines3D, HoverColoursByClass)
{
    Play({".........", ".........", ".........", ".........", ".........", ".........", "..3......", ".........",
          "1.5......"},
         {{{5, 5, 2}, {6, 6, 3}, {7, 7, 4}}});
    struct Case {
        int x, y, cls;
    };
    Hover(1, 1);
    EXPECT_EQ(BlinkerColor(11), HoverColors[1]);
    Hover(5, 5);
    EXPECT_EQ(BlinkerColor(11), HoverColors[3]);
    Click(1, 1);
    for (const Case c : {Case{2, 1, 1}, Case{3, 3, 2}, Case{9, 9, 1}, Case{3, 1, 2}}) {
        Hover(c.x, c.y);
        EXPECT_EQ(BlinkerColor(11), HoverColors[static_cast<std::size_t>(c.cls)]) << c.x << "," << c.y;
        EXPECT_EQ(BlinkerColor(12), HoverColors[static_cast<std::size_t>(c.cls)]);
        EXPECT_EQ(HoverClass(Game(), c.x, c.y), c.cls);
    }
    Game().GameState = LinesGameOver;
    EXPECT_EQ(HoverClass(Game(), 1, 1), 4);
}

TEST_F(Lines3D, EnteringTheTabBlocksPlayAndTheMouseDoesNothingBeforeNewGame)
{
    Play(OneBall, {{{5, 5, 2}, {6, 6, 3}, {7, 7, 4}}});
    // Set by hand, so that the check below shows that entering the tab clears it.
    lines.LiftedBalls(1, 1) = 1;
    lines.EnterTab();
    EXPECT_EQ(Game().GameState, LinesGameOver);
    EXPECT_EQ(lines.LiftedBalls(1, 1), 0);
    EXPECT_EQ(host.view.SceneKind, 1);
    ASSERT_TRUE(Root());
    EXPECT_EQ(Root()->ChildCount, 0) << "the empty root until New game";
    EXPECT_EQ(host.view.BoardRoot, nullptr);
    // Moves the mouse while there is no board in the scene to point at.
    for (int k = 0; k < 5; ++k)
        host.view.GLPanel1MouseMove(false, 10 * k, 7 * k);
    Click(1, 1);
    EXPECT_EQ(Game().GameState, LinesGameOver);

    SeriesRandomSource series(1);
    // The source is handed over by address, so it is taken out again below before `series` goes
    // out of scope.
    SetRandomSource(&series);
    lines.Button18Click();
    SetRandomSource(nullptr);
    EXPECT_EQ(Game().GameState, LinesNoSelection);
    EXPECT_EQ(Game().BallCount, 3);
    EXPECT_EQ(host.view.BoardRoot->ChildCount, 81 + 1) << "the cubes and the board's watcher";
    EXPECT_EQ(ScoreShown(), "0");
}

// The rebuild draws the board from the model, in which the line is already gone. The removal still
// waiting for the landing must then find nothing left to explode, while the score of 5 stays.
TEST_F(Lines3D, RebuildWhileARemovalIsPendingExplodesNothing)
{
    Play(LineOfFour, LineOfFourPreview);
    Click(6, 3);
    Idle(0.4);
    int rebuilt = 0;
    host.onFrame = [&](int frame) {
        // `rebuilt` holds the frame number and 0 means not yet, which is why frame 0 is passed
        // over.
        if (rebuilt == 0 && frame > 0) {
            rebuilt = frame;
            host.Prepare();
        }
    };
    EXPECT_NO_THROW(Click(6, 1));
    host.onFrame = nullptr;
    EXPECT_GT(rebuilt, 0);
    EXPECT_FALSE(HasPendingError());
    EXPECT_EQ(lines.DemolishRoot()->ChildCount, 0);
    EXPECT_EQ(Game().GameState, LinesNoSelection);
    EXPECT_EQ(Game().Score, 5);
}

// The object is taken away in every frame, so it is missing when the line is due to explode. The
// error leaves through the click, and the presenter must by then be ready for the next move.
TEST_F(Lines3D, RemovedBallWithoutItsObjectIsNilDemolishedAndPlayGoesOn)
{
    Play(LineOfFour, LineOfFourPreview);
    Click(6, 3);
    Idle(0.4);
    host.onFrame = [&](int) { Root()->Remove(ChipId(3, 1)); };
    try {
        Click(6, 1);
        ADD_FAILURE() << "no throw";
    } catch (const SceneError& e) {
        EXPECT_STREQ(e.what(), "NIL IS DEMOLISHED");
    }
    host.onFrame = nullptr;
    EXPECT_FALSE(lines.LinesBusy);
    EXPECT_EQ(Game().GameState, LinesNoSelection);
    EXPECT_NO_THROW(host.Redraw());
}

// A board on which moving the ball from (9, 7) to (9, 8) ends the game with 50 points. One name is
// ready for the box, so a second box would be cancelled.
class Lines3DLastMove : public Lines3D {
protected:
    void SetUp() override
    {
        Lines3D::SetUp();
        LastMoveBoard(Game());
        host.Prepare();
        highScores.LoadHighScores("LinesHigh");
        boxes.answers = {"Ann"};
    }
    // The last move, with something done at the fifth frame of its display.
    void LastMove(const std::function<void()>& meanwhile)
    {
        Click(9, 7);
        Idle(0.4);
        host.onFrame = [&](int) {
            // The fifth frame falls while the final move is still being shown. The hook runs just
            // once, though frames go on being counted.
            if (++frames_ == 5 && meanwhile) {
                // A game started in the hook draws its own balls. They come from a separate series
                // because the script holds no numbers for them, and the script is put back for the
                // rest of the move.
                SeriesRandomSource series(1);
                SetRandomSource(&series);
                meanwhile();
                SetRandomSource(&random);
            }
        };
        frames_ = 0;
        Click(9, 8);
        host.onFrame = nullptr;
    }
    ScriptedRandom random;
    int frames_ = 0;
};

TEST_F(Lines3DLastMove, FinishedGameEntersItsTable)
{
    LastMove(nullptr);
    EXPECT_EQ(Game().GameState, LinesGameOver);
    EXPECT_EQ(store.sections["LinesHigh"].Scores[1], 50);
    EXPECT_EQ(store.sections["LinesHigh"].Names[1], "Ann");
    EXPECT_EQ(boxes.memo.at(0), "Ann  :  50");
}

// The final score and the place in the table come as one text of two lines, which stays in the
// scene until a new game starts.
TEST_F(Lines3DLastMove, TheSceneShowsTheFinalScoreAndItsPlaceInTheTable)
{
    LastMove(nullptr);
    ASSERT_TRUE(host.view.Words);
    const auto* words = dynamic_cast<const tglString*>(host.view.Words->Find(2));
    ASSERT_TRUE(words);
    EXPECT_EQ(words->Text, "Game over: 50\nHigh score, place 1");
    // Until the next game.
    SeriesRandomSource series(3);
    SetRandomSource(&series);
    lines.Button18Click();
    SetRandomSource(&random);
    EXPECT_FALSE(host.view.Words);
}

TEST_F(Lines3DLastMove, AGameLeftForANewOneShowsNoWords)
{
    LastMove([&] { lines.Button18Click(); });
    EXPECT_FALSE(host.view.Words);
}

// When the move's display ends, the model already belongs to the new game with score 0. The entry
// must still carry the old game's 50.
TEST_F(Lines3DLastMove, NewGameWhileTheLastMoveIsShownStillEntersTheScore)
{
    LastMove([&] { lines.Button18Click(); });
    EXPECT_EQ(store.sections["LinesHigh"].Scores[1], 50);
    EXPECT_EQ(Game().GameState, LinesNoSelection) << "the new game is left to play";
    EXPECT_EQ(Game().Score, 0);
}

// By the time the score is filed the board has turned to the Blocks section, so the entry has to
// go by the game that earned it. The Blocks table is never written, and the memo ends up showing
// it.
TEST_F(Lines3DLastMove, SwapWhileTheLastMoveIsShownFilesTheScoreInTheLinesTable)
{
    LastMove([&] { lines.RadioGroup5Click(1); });
    EXPECT_EQ(store.sections["LinesHigh"].Scores[1], 50);
    EXPECT_EQ(store.sections.count("BlocksHigh"), 0u);
    EXPECT_NE(dynamic_cast<tgBlocks*>(host.lines.Game()), nullptr);
    EXPECT_EQ(highScores.Section, "BlocksHigh");
    EXPECT_EQ(boxes.memo.at(0), "Nobody  :  0") << "the memo shows the Blocks table";
}

// No write and no name box, but the words with the final score still appear.
TEST_F(Lines3DLastMove, DemoGameEntersNothing)
{
    lines.DemoGame = true;
    LastMove(nullptr);
    EXPECT_EQ(Game().GameState, LinesGameOver);
    EXPECT_EQ(store.writes, 0);
    EXPECT_TRUE(boxes.asked.empty());
    ASSERT_TRUE(host.view.Words);
    EXPECT_EQ(dynamic_cast<const tglString*>(host.view.Words->Find(2))->Text, "Game over: 50\nNot in the table");
}

TEST_F(Lines3D, SameGameTypeDoesNothingAndASwapStartsANewGame)
{
    Play(OneBall, {{{5, 5, 2}, {6, 6, 3}, {7, 7, 4}}});
    // Kept only to compare addresses: choosing the type already in play must not replace the game.
    tgLines* before = host.lines.Game();
    lines.RadioGroup5Click(0);
    EXPECT_EQ(host.lines.Game(), before);
    SeriesRandomSource series(3);
    SetRandomSource(&series);
    lines.RadioGroup5Click(1);
    ASSERT_NE(dynamic_cast<tgBlocks*>(host.lines.Game()), nullptr);
    EXPECT_EQ(Game().BallCount, 3);
    EXPECT_EQ(highScores.Section, "BlocksHigh");
    lines.RadioGroup5Click(0);
    SetRandomSource(nullptr);
    EXPECT_EQ(dynamic_cast<tgBlocks*>(host.lines.Game()), nullptr);
    EXPECT_EQ(highScores.Section, "LinesHigh");
}

// The letters cannot be loaded here, so the rebuild in Play turns the logo mode off again. The
// board is gone after the next frame, and New game has to bring back both the board and the
// pointer.
TEST_F(Lines3D, LogoWithALetterMissingShowsStarsOnlyThenNewGamePlays)
{
    AttachLogo(host.view);
    host.view.LogoMode = true;
    Play(OneBall, {{{5, 5, 2}, {6, 6, 3}, {7, 7, 4}}});
    EXPECT_FALSE(host.view.LogoMode) << "no letter files here";
    host.Redraw();
    EXPECT_EQ(host.view.BoardRoot, nullptr) << "the board left at the next frame";
    EXPECT_EQ(Root()->Find(BoardId), nullptr);
    SeriesRandomSource series(2);
    SetRandomSource(&series);
    lines.Button18Click();
    SetRandomSource(nullptr);
    ASSERT_TRUE(host.view.BoardRoot);
    EXPECT_EQ(host.view.BoardRoot->ChildCount, 81 + 1);
    EXPECT_TRUE(Root()->Find(ArrowId)) << "the pointer is back";
}

// The preview's first place, (2, 1), is where the moved ball lands, so that new ball needs another
// cell. The draws 0, 0 choose (1, 1), just vacated; it keeps its colour 3. The lift mark of the
// old ball must be gone by then, or the new one would not rise.
TEST_F(Lines3D, NewBallOnTheVacatedSourceRisesWhenSelected)
{
    // The first preview place is the destination: that ball is put on a random empty cell, here the source.
    Play(OneBall, {{{2, 1, 3}, {6, 6, 3}, {7, 7, 4}}});
    ScriptedRandom random;
    random.Then({0, 0}).Then({7, 7, 4, 8, 8, 5, 1, 8, 6});
    Click(1, 1);
    Idle(0.4);
    Click(2, 1);
    ASSERT_EQ(Game().Cells(1, 1), 3) << "a new ball came down where the moved one was";
    ASSERT_TRUE(Ball(1, 1));
    Click(1, 1);
    Idle(0.4);
    EXPECT_NEAR(Ball(1, 1)->Z, 0.8f, 1e-4f) << "it rises like any selected ball";
    // The ball here came down from the preview. Selecting it sends the one on (1, 1) back to its
    // resting height.
    Click(6, 6);
    Idle(0.4);
    EXPECT_NEAR(Ball(1, 1)->Z, 0.4f, 1e-4f) << "and comes back down to the board, not into it";
    EXPECT_EQ(random.Left(), 0u);
}

TEST_F(Lines3D, TabChangeWhileAMoveIsShownLeavesTheBoardGamesPointerAlone)
{
    Play(LineOfFour, LineOfFourPreview);
    Click(6, 3);
    Idle(0.4);
    // Filled once, right after the switch to the board game. The same colours must still be there
    // when the move has finished.
    std::vector<tglcolor> boardColours;
    host.onFrame = [&](int) {
        if (!boardColours.empty())
            return;
        // "3D Kuvek" and a board game started there while the ball game's move is still being waited for.
        host.view.SceneKind = 0;
        host.SetField(3, 3, {{1, 1, 1}, {3, 3, 2}});
        host.Prepare();
        for (const std::int16_t id : {11, 12})
            boardColours.push_back(BlinkerColor(id));
    };
    EXPECT_NO_THROW(Click(6, 1));
    host.onFrame = nullptr;
    ASSERT_EQ(boardColours.size(), 2u);
    EXPECT_EQ(host.view.SceneKind, 0);
    EXPECT_EQ(BlinkerColor(11), boardColours[0]) << "no hover colour of the ball game on the board game";
    EXPECT_EQ(BlinkerColor(12), boardColours[1]);
    EXPECT_FALSE(lines.LinesBusy);
    // The move is completed in the model although its scene was replaced: the five points count
    // and the next move may start.
    EXPECT_EQ(Game().GameState, LinesNoSelection);
    EXPECT_EQ(Game().Score, 5);
}

TEST_F(Lines3D, UndoShowsTheBoardBeforeTheMoveAtOnce)
{
    Play(LineOfFour, LineOfFourPreview);
    // Selecting a ball does not count as a change: the two clicks of the move give 1, and the undo
    // makes it 2.
    int changes = 0;
    host.lines.OnChanged = [&] { ++changes; };
    EXPECT_FALSE(lines.CanUndo()) << "no move yet";
    ScriptedRandom random;
    random.Repeat(0, 5 * 60 * 6);
    Click(6, 3);
    Idle(0.4);
    Click(6, 1);
    ASSERT_EQ(ScoreShown(), "5");
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(lines.CanUndo());
    // Counted from here to tell a plain rebuild from a replayed move, which would take many
    // frames.
    const int framesBefore = host.frames;
    lines.Undo();
    EXPECT_EQ(changes, 2);
    EXPECT_LE(host.frames - framesBefore, 2) << "no animation plays";
    EXPECT_EQ(ScoreShown(), "0");
    EXPECT_EQ(Game().Score, 0);
    for (int x = 2; x <= 5; ++x)
        EXPECT_NE(Ball(x, 1), nullptr) << x;
    EXPECT_NE(Ball(6, 3), nullptr) << "the moved ball back on its cell";
    EXPECT_EQ(Ball(6, 1), nullptr);
    // The ball was lifted when it left this cell, but it comes back lying on the board.
    EXPECT_NEAR(Ball(6, 3)->Z, BallRestZ, 1e-4f);
    EXPECT_EQ(lines.NextBallsRoot()->ChildCount, 3);
    EXPECT_FALSE(lines.CanUndo()) << "one step";
    EXPECT_EQ(Game().GameState, LinesNoSelection);
}

// The ball on (6, 3) is the only one of its colour outside the line, so the source is certain. The
// target may be (1, 1) or (6, 1), and the test accepts either.
TEST_F(Lines3D, HintPulsesTheTwoCellsOfAMoveThatRemovesUntilTheNextClick)
{
    Play(LineOfFour, LineOfFourPreview);
    ASSERT_TRUE(lines.Hint());
    ASSERT_TRUE(CellHintShown(host.view));
    EXPECT_TRUE(CellHinted(host.view, 6, 3)) << "the source cube glows";
    // Either end of the line of four finishes it; the target glows too, and no other cube.
    std::vector<std::pair<int, int>> glowing;
    for (int x = 1; x <= LinesSide; ++x)
        for (int y = 1; y <= LinesSide; ++y)
            if (CellHinted(host.view, x, y))
                glowing.emplace_back(x, y);
    ASSERT_EQ(glowing.size(), 2u);
    const auto glows = [&](int x, int y) { return std::find(glowing.begin(), glowing.end(), std::pair(x, y)) != glowing.end(); };
    EXPECT_TRUE(glows(6, 3));
    EXPECT_TRUE(glows(1, 1) || glows(6, 1));
    // The click selects the hinted ball, and that alone ends the hint; no move has to be made.
    Click(6, 3);
    EXPECT_FALSE(CellHintShown(host.view));
    for (int x = 1; x <= LinesSide; ++x)
        for (int y = 1; y <= LinesSide; ++y)
            EXPECT_TRUE(FindSafe(host.view.BoardRoot, CubeId(x, y))->Visible) << "every cube on its board again " << x << "," << y;
}

// The same board offers a scoring move, so only the ended state can be the reason for the refusal.
TEST_F(Lines3D, NoHintOnAnEndedGame)
{
    Play(LineOfFour, LineOfFourPreview);
    Game().GameState = LinesGameOver;
    EXPECT_FALSE(lines.Hint());
}
