/*
 * Tests the analysis of a played game from its numbers to the window: standings, chart, marks, the
 * panel that runs the search, and the frame of a better move on the flat board. Hand-made analyses
 * feed the chart and the marks, so the expected points and texts can be worked out on paper. The
 * panel tests replay short real games and wait on the event loop while the expert searches, then
 * cancel or delete the panel in the middle. Drawing is judged by pixels of a grabbed image. Stored
 * moves are indexed from 0, while the chart numbers them from 1.
 */
#include <analysis_chart.h>
#include <analysis_marks.h>
#include <analysis_panel.h>
#include <better_move_frame.h>
#include <window_fixture.h>

#include <game_record.h>

#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <set>

namespace {

// Sets full alpha, because QImage::pixel returns opaque values for an RGB32 image and a plain
// 0xRRGGBB would never equal them.
QRgb Opaque(std::uint32_t rgb) { return 0xFF000000u | (rgb & 0xFFFFFF); }

// Builds a move the search has not reached: it has chip shares but no value. Entry 0 of the shares
// is unused, as players count from 1.
TMoveAnalysis Moved(std::size_t index, std::uint8_t player, std::array<double, MaxPlayers + 1> share, int chips)
{
    TMoveAnalysis m;
    m.Move = index;
    m.Player = player;
    m.Share = share;
    m.Chips = chips;
    return m;
}

// Takes a copy of the move and marks it as searched, so calls can be nested around Moved. The
// value is seen from the side of the player who moved.
TMoveAnalysis Valued(TMoveAnalysis m, int value)
{
    m.Searched = m.HasPlayedValue = true;
    m.PlayedValue = value;
    return m;
}

// Four moves of Red and Blue: valued, not reached (shares), a win seen coming, valued for Blue.
TGameAnalysis TwoPlayerGame()
{
    // Red's standings come out as 2/3, 1/4, 1 and 3/4. The first is (6 + 2) / 12 from chips and
    // value, the second is the bare share, the third a win, and the fourth mirrors Blue's (8 - 4)
    // / 16.
    TGameAnalysis a;
    a.Moves = {Valued(Moved(0, 1, {0, 0.5, 0.5, 0, 0}, 6), 2), Moved(1, 2, {0, 0.25, 0.75, 0, 0}, 8),
               Valued(Moved(2, 1, {0, 0.6, 0.4, 0, 0}, 10), AnalysisWinValue + 7),
               Valued(Moved(3, 2, {0, 0.5, 0.5, 0, 0}, 8), -4)};
    return a;
}

// One row of the table below; the name appears in the failure message.
struct StandingCase {
    const char* Name;
    TMoveAnalysis Move;
    TStandings Want;
};

TEST(AnalysisChart, StandingsComeFromTheValueWhereItSaysSomethingElseFromTheChipShare)
{
    const std::array<double, MaxPlayers + 1> two{0, 0.25, 0.75, 0, 0}, three{0, 0.5, 0.25, 0.25, 0};
    // The mover's standing is (chips + value) / (2 * chips), held between 0 and 1. With 8 chips
    // and value 4 that is 12 / 16 = 0.75, and in a game of two the other player gets the rest.
    // With 4 chips and value 30 it would be 4.25, hence 1. With three players only the mover's
    // entry changes: (8 - 2) / 16 = 0.375, so the sum need not be 1.
    const StandingCase cases[] = {
        {"not reached: shares", Moved(0, 1, two, 8), {0, 0.25, 0.75, 0, 0}},
        {"two players: the value and its mirror", Valued(Moved(0, 1, two, 8), 4), {0, 0.75, 0.25, 0, 0}},
        {"an unchanged board gives the share", Valued(Moved(0, 2, two, 8), 4), {0, 0.25, 0.75, 0, 0}},
        {"a win seen coming", Valued(Moved(0, 2, two, 8), AnalysisWinValue), {0, 0, 1, 0, 0}},
        {"a loss seen coming", Valued(Moved(0, 2, two, 8), -AnalysisWinValue - 3), {0, 1, 0, 0, 0}},
        {"beyond the board: clamped", Valued(Moved(0, 1, two, 4), 30), {0, 1, 0, 0, 0}},
        {"three players: the others keep their shares", Valued(Moved(0, 3, three, 8), -2),
         {0, 0.5, 0.25, 0.375, 0}},
    };
    for (const StandingCase& c : cases) {
        const TStandings got = StandingsAfter(c.Move);
        for (int p = 1; p <= MaxPlayers; ++p)
            EXPECT_NEAR(got[p], c.Want[p], 1e-9) << c.Name << ", player " << p;
    }
}

// The drawing's pixels: every point and the middle of every segment in its player's colour, white wherever no line,
// frame, marker or label comes near; the colours of players without chips nowhere.
void ExpectLinesAt(const TAnalysisChart& chart, const QImage& image, const TPlayerLook& look)
{
    // The assertions return from this helper alone, which is why it returns void. The game needs
    // at least two moves, as the spacing below divides by n - 1.
    const QRect area = chart.PlotArea();
    ASSERT_GT(area.width(), 50);
    ASSERT_GT(area.height(), 50);
    const int n = chart.Moves();
    const auto colour = [&](int p) { return Opaque(look.Colors[p]); };
    for (int p = 1; p <= 2; ++p)
        for (int k = 1; k <= n; ++k) {
            const double s = chart.Standings()[k - 1][p];
            const QPoint at = chart.PointAt(k, s);
            EXPECT_EQ(image.pixel(at), colour(p)) << "player " << p << " move " << k;
            // The first move lies on the left edge of the plot and the last on the right, with
            // standing 1 at the top. In a plot 301 wide and 101 high, move 2 of 4 with standing
            // 0.25 lies 100 to the right and 75 down.
            EXPECT_EQ(at.x(), area.left() + std::lround((k - 1) * (area.width() - 1.0) / (n - 1)));
            EXPECT_EQ(at.y(), area.top() + std::lround((1 - s) * (area.height() - 1)));
            if (k > 1) {
                const QPoint from = chart.PointAt(k - 1, chart.Standings()[k - 2][p]);
                // The pen's pixels lie to one side of the mathematical line or the other.
                const QPoint mid = (from + at) / 2;
                bool drawn = false;
                // One hit among the nine pixels around the middle is enough, since rounding may
                // shift the line by a pixel.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        drawn = drawn || image.pixel(mid + QPoint(dx, dy)) == colour(p);
                EXPECT_TRUE(drawn) << "segment to move " << k << " of player " << p;
            }
        }
    // Far from every segment of both lines, the middle line and the marker of the move shown.
    const auto nearLine = [&](QPoint q) {
        const int reach = 8;
        if (std::abs(q.y() - (area.top() + area.bottom()) / 2) <= reach)
            return true;
        if (chart.CurrentMove() > 0 && std::abs(q.x() - chart.PointAt(chart.CurrentMove(), 0).x()) <= reach)
            return true;
        for (int p = 1; p <= 2; ++p)
            for (int k = 2; k <= n; ++k) {
                const QPointF a = chart.PointAt(k - 1, chart.Standings()[k - 2][p]);
                const QPointF b = chart.PointAt(k, chart.Standings()[k - 1][p]);
                const QPointF d = b - a;
                // Projects the pixel onto the segment and clamps the result to its ends, so the
                // distance is to the segment and not to the endless line through it. The length is
                // never zero, because neighbouring moves have different x.
                const double t = std::clamp(QPointF::dotProduct(QPointF(q) - a, d) / QPointF::dotProduct(d, d), 0.0, 1.0);
                const QPointF off = QPointF(q) - (a + t * d);
                if (std::hypot(off.x(), off.y()) <= reach)
                    return true;
            }
        return false;
    };
    int background = 0;
    // Every third pixel in each direction is sampled, two pixels inside the plot's left and top
    // edges. The count afterwards guards against a pass in which nearly all samples were skipped
    // as close to a line.
    for (int y = area.top() + 2; y < area.bottom() - 1; y += 3)
        for (int x = area.left() + 2; x < area.right() - 1; x += 3)
            if (!nearLine({x, y})) {
                ++background;
                ASSERT_EQ(image.pixel(x, y), Opaque(White)) << x << "," << y;
            }
    EXPECT_GT(background, 100);
    // Covers the whole image and not just the plot, so a label or legend in an absent player's
    // colour would fail as well.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            for (int p = 3; p <= MaxPlayers; ++p)
                ASSERT_NE(image.pixel(x, y), colour(p)) << "player " << p << " has no chips, so no line";
}

TEST(AnalysisChart, DrawsEachPlayersLineInHisColourAtTheRightPlacesAtEverySize)
{
    const TPlayerLook look = TPlayerLook::Defaults();
    TAnalysisChart chart(look);
    chart.SetAnalysis(TwoPlayerGame());
    ASSERT_EQ(chart.Moves(), 4);
    EXPECT_EQ(chart.Drawn(), (std::array<bool, MaxPlayers + 1>{false, true, true, false, false}));
    const double want1[] = {2.0 / 3, 0.25, 1.0, 0.75};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(chart.Standings()[k][1], want1[k], 1e-9) << k;
        EXPECT_NEAR(chart.Standings()[k][2], 1 - want1[k], 1e-9) << k;
    }
    chart.SetCurrentMove(2);
    QRect small;
    for (const QSize size : {QSize(400, 200), QSize(800, 400)}) {
        chart.resize(size);
        const QImage image = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(image.size(), size);
        // Height 0.6 is clear of the standings 0.25 and 0.75 at move 2 and of the middle line at
        // 0.5, so only the marker can colour this pixel.
        ExpectLinesAt(chart, image, look);
        // The marker of the move shown, away from both lines.
        const QPoint marker(chart.PointAt(2, 0).x(), chart.PointAt(2, 0.6).y());
        EXPECT_EQ(image.pixel(marker), Opaque(Grey));
        if (small.isNull())
            small = chart.PlotArea();
    }
    // Compares the plots of the two sizes in whole numbers: the larger must exceed 1.9 times the
    // smaller. The widget doubles, and the slack leaves room for margins.
    EXPECT_GT(chart.PlotArea().width(), 19 * small.width() / 10) << "the chart grows with the widget";
    EXPECT_GT(chart.PlotArea().height(), 19 * small.height() / 10);

    // A move the analysis does not hold (the game went on) is not marked; once it holds it, it is.
    const auto greyInside = [&] {
        // Grabs the chart afresh on each call, so the count follows changes made between calls. It
        // falls to zero without a marker, which shows that nothing else inside the plot has
        // exactly this grey.
        const QImage image = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = chart.PlotArea().top(); y <= chart.PlotArea().bottom(); ++y)
            for (int x = chart.PlotArea().left(); x <= chart.PlotArea().right(); ++x)
                n += image.pixel(x, y) == Opaque(Grey);
        return n;
    };
    EXPECT_GT(greyInside(), chart.PlotArea().height() / 2);
    // The chart holds four moves, so 6 is out of range for now. The number is kept and not
    // clamped, and the marker appears once an analysis of six moves is set.
    chart.SetCurrentMove(6);
    EXPECT_EQ(greyInside(), 0);
    TGameAnalysis longer = TwoPlayerGame();
    longer.Moves.push_back(Moved(4, 1, {0, 0.5, 0.5, 0, 0}, 10));
    longer.Moves.push_back(Moved(5, 2, {0, 0.5, 0.5, 0, 0}, 11));
    chart.SetAnalysis(longer);
    EXPECT_EQ(chart.CurrentMove(), 6);
    EXPECT_GT(greyInside(), chart.PlotArea().height() / 2);
}

TEST(AnalysisChart, AClickNearAPointEmitsItsMoveAndOneFarFromEveryPointNothing)
{
    const TPlayerLook look = TPlayerLook::Defaults();
    TAnalysisChart chart(look);
    chart.SetAnalysis(TwoPlayerGame());
    chart.resize(400, 200);
    chart.show();
    QSignalSpy clicked(&chart, &TAnalysisChart::PointClicked);
    for (int k = 1; k <= 4; ++k) {
        // Clicks two pixels off Blue's point in both directions, so a near miss must still count
        // as a hit.
        const QPoint at = chart.PointAt(k, chart.Standings()[k - 1][2]) + QPoint(2, -2);
        QTest::mouseClick(&chart, Qt::LeftButton, {}, at);
        ASSERT_EQ(clicked.count(), k);
        EXPECT_EQ(clicked.last().at(0).toInt(), k);
    }
    // Between moves 1 and 2 at the middle height, far from both lines' points.
    const QPoint empty((chart.PointAt(1, 0).x() + chart.PointAt(2, 0).x()) / 2, chart.PointAt(1, 0.5).y());
    QTest::mouseClick(&chart, Qt::LeftButton, {}, empty);
    EXPECT_EQ(clicked.count(), 4);
}

TEST(AnalysisMarks, MarkTextsNameTheExpertsMove)
{
    struct Case {
        TMoveMark Mark;
        TRootMove Best;
        const char* Want;
    };
    // A clone is named by its target alone, since any neighbouring chip of the player could make
    // it: from 3,3 by 1,1 gives d4. A jump names both ends: from 5,2 by -2,0 gives e2-c2.
    const Case cases[] = {
        {TMoveMark::None, {3, 3, 1, 1}, ""},
        {TMoveMark::Dubious, {3, 3, 1, 1}, "? better: d4"},
        {TMoveMark::Blunder, {3, 3, 1, 1}, "?? better: d4"},
        {TMoveMark::Blunder, {1, 1, 2, 2}, "?? better: a1-c3"},
        {TMoveMark::Dubious, {5, 2, -2, 0}, "? better: e2-c2"},
    };
    TGameAnalysis game;
    for (const Case& c : cases) {
        TMoveAnalysis m = Valued(Moved(game.Moves.size(), 1, {0, 0.5, 0.5, 0, 0}, 4), 0);
        m.Mark = c.Mark;
        m.Best = c.Best;
        EXPECT_EQ(MoveMarkText(m), QString::fromLatin1(c.Want));
        game.Moves.push_back(m);
    }
    // Asks for two texts more than there are analysed moves, as happens when the game has gone on.
    // The extra ones come back empty and the rest keep their places.
    const std::vector<QString> texts = MoveMarkTexts(game, game.Moves.size() + 2);
    ASSERT_EQ(texts.size(), game.Moves.size() + 2);
    for (std::size_t k = 0; k < game.Moves.size(); ++k)
        EXPECT_EQ(texts[k], QString::fromLatin1(cases[k].Want));
    EXPECT_EQ(texts.back(), QString()) << "a move the analysis has not reached";

    EXPECT_FALSE(BetterMoveFrame(game, 0)) << "not marked";
    // Takes the index from 0, so 3 is the fourth case above. The step becomes a target cell: from
    // 1,1 by 2,2 gives 3,3, and the last number is the player. Index 9 lies past the end and gives
    // no frame.
    EXPECT_EQ(BetterMoveFrame(game, 3), (TFramedMove{1, 1, 3, 3, 1}));
    EXPECT_EQ(BetterMoveFrame(game, 4), (TFramedMove{5, 2, 3, 2, 1}));
    EXPECT_FALSE(BetterMoveFrame(game, 9));
}

// Two humans on a small field, each playing the first move the rules list, for `moves` moves.
TGameRecord FirstMovesGame(int size, std::size_t moves)
{
    TRecordSetup s;
    s.Width = s.Height = size;
    s.CellExists.Fill(1);
    s.Players = {TPlayerRec{}, {KindHuman, false, 1}, {KindHuman, false, 1}, {KindNone, false, 1}, {KindNone, false, 1}};
    TRecordReplay replay;
    EXPECT_EQ(replay.Start(s), "");
    // Passes do not advance k, so it counts real moves only. The game may end before the wanted
    // number is reached, which is why callers check the length of the history.
    for (std::size_t k = 0; k < moves && !replay.Over();) {
        if (!replay.Passes().empty()) {
            EXPECT_EQ(replay.Play(TNotatedMove{true}), "");
            continue;
        }
        const TGkuvek& rules = replay.Rules();
        TNotatedMove pick;
        // The visitor returns false to stop at the wanted kind of move: a jump when k % 3 is 2,
        // otherwise a clone. Each visited move overwrites pick, so if the wanted kind is not there
        // the last one listed is played.
        rules.ForEachMove(rules.Owner, replay.ToMove(), [&](int c, int r, int dx, int dy) {
            const bool clone = IsClone(dx, dy);
            // A clone is written without its source, so those two fields are 0; a jump keeps both
            // ends.
            pick = {false, clone, clone ? 0 : c, clone ? 0 : r, c + dx, r + dy};
            // Jumps now and then, so that the game is not all clones.
            return !(k % 3 == 2 ? !clone : clone);
        });
        EXPECT_EQ(replay.Play(pick), "");
        ++k;
    }
    TGameRecord game;
    game.Field = {size, size, s.CellExists};
    game.Players = s.Players;
    game.History = replay.History();
    game.Result = replay.Result();
    return game;
}

class AnalysisPanelTest : public ::testing::Test {
protected:
    TPlayerLook look = TPlayerLook::Defaults();
};

TEST_F(AnalysisPanelTest, AnalysesTheGameToTheEndWithTheProgressReachingTheTotal)
{
    const TGameRecord game = FirstMovesGame(5, 8);
    ASSERT_EQ(game.History.Cursor(), 8u);
    TAnalysisPanel panel(look);
    panel.SetMoveTime(10);
    panel.resize(400, 250);
    panel.show();
    // The button only asks for an analysis; whoever owns the panel answers with the game. The
    // connection is direct, so the run has already started when click() returns.
    QObject::connect(&panel, &TAnalysisPanel::AnalyseRequested, [&] { panel.Analyse(game); });
    auto* analyse = Child<QPushButton>(panel, "AnalyseButton");
    auto* cancel = Child<QPushButton>(panel, "CancelAnalysisButton");
    auto* progress = Child<QProgressBar>(panel, "AnalysisProgress");
    EXPECT_TRUE(analyse->isEnabled());
    EXPECT_FALSE(cancel->isEnabled());
    QSignalSpy changed(&panel, &TAnalysisPanel::AnalysisChanged);
    std::vector<int> shown;
    // Records each value the bar passes through, to show below that progress never steps back.
    QObject::connect(progress, &QProgressBar::valueChanged, [&](int v) { shown.push_back(v); });

    analyse->click();
    EXPECT_TRUE(panel.Running());
    EXPECT_FALSE(analyse->isEnabled());
    EXPECT_TRUE(cancel->isEnabled());
    ASSERT_TRUE(PumpUntil([&] { return !panel.Running(); }));

    const int total = static_cast<int>(AnalysisPositions(game));
    EXPECT_EQ(progress->maximum(), total);
    EXPECT_EQ(progress->value(), total);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_TRUE(panel.Analysis().Complete);
    ASSERT_EQ(panel.Analysis().Moves.size(), 8u);
    for (const TMoveAnalysis& m : panel.Analysis().Moves)
        EXPECT_TRUE(m.Searched) << m.Move;
    EXPECT_EQ(panel.Chart()->Moves(), 8);
    EXPECT_EQ(panel.Marks().size(), 8u);
    EXPECT_TRUE(analyse->isEnabled());
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_EQ(changed.count(), 2) << "cleared at the start, filled at the end";

    // A point of the chart chooses its position.
    QSignalSpy chosen(&panel, &TAnalysisPanel::PositionChosen);
    TAnalysisChart* chart = panel.Chart();
    // Standings index 4 belongs to move 5. The click only announces the choice; the chart's marker
    // moves when the owner calls SetCurrentMove.
    QTest::mouseClick(chart, Qt::LeftButton, {}, chart->PointAt(5, chart->Standings()[4][1]));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.last().at(0).toInt(), 5);
    panel.SetCurrentMove(5);
    EXPECT_EQ(chart->CurrentMove(), 5);
}

TEST_F(AnalysisPanelTest, CancelKeepsWhatWasFoundAndTheWindowGoesOnMeanwhile)
{
    const TGameRecord game = FirstMovesGame(7, 40);
    const std::size_t moves = game.History.Cursor();
    ASSERT_GE(moves, 30u);
    TAnalysisPanel panel(look);
    panel.SetMoveTime(10);
    panel.show();
    auto* progress = Child<QProgressBar>(panel, "AnalysisProgress");
    int ticks = 0;
    // Fires on this thread's event loop, so its ticks show that the search does not hold the loop
    // up.
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(1);
    panel.Analyse(game);
    // Waits for three finished positions, so the cancel falls after some results but well before
    // the end of a game of at least 30 moves.
    ASSERT_TRUE(PumpUntil([&] { return progress->value() >= 3; }));
    ASSERT_TRUE(panel.Running()) << "the game is long enough to cancel in the middle";
    EXPECT_GE(ticks, 1) << "the window's timer runs while the expert searches";

    // Attached after the start, so the signal for clearing the old analysis is not counted. The
    // single signal expected further down is the one from the cancel.
    QSignalSpy changed(&panel, &TAnalysisPanel::AnalysisChanged);
    Child<QPushButton>(panel, "CancelAnalysisButton")->click();
    EXPECT_FALSE(panel.Running());
    EXPECT_TRUE(Child<QPushButton>(panel, "AnalyseButton")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(panel, "CancelAnalysisButton")->isEnabled());
    const TGameAnalysis kept = panel.Analysis();
    EXPECT_FALSE(kept.Complete);
    ASSERT_EQ(kept.Moves.size(), moves) << "every move has its chip shares";
    // The search goes through the moves in order, so the searched ones must form an unbroken run
    // from the start. The loop finds its length, and the check after it makes sure no searched
    // move follows a gap.
    std::size_t searched = 0;
    while (searched < moves && kept.Moves[searched].Searched)
        ++searched;
    EXPECT_GE(searched, 3u);
    EXPECT_LT(searched, moves);
    for (std::size_t k = searched; k < moves; ++k)
        EXPECT_FALSE(kept.Moves[k].Searched) << k;
    EXPECT_GE(progress->value(), 3);
    EXPECT_LT(progress->value(), progress->maximum());
    EXPECT_EQ(panel.Chart()->Moves(), static_cast<int>(moves));

    // The end the runner queued before it stopped changes nothing.
    const int before = ticks;
    // Five more timer ticks mean the event loop has gone round several times, enough for a late
    // message from the stopped run to arrive.
    ASSERT_TRUE(PumpUntil([&] { return ticks >= before + 5; }));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(panel.Analysis().Moves.size(), moves);
    EXPECT_FALSE(panel.Analysis().Complete);

    // Analysed again, it runs to the end.
    panel.Analyse(FirstMovesGame(5, 4));
    ASSERT_TRUE(PumpUntil([&] { return !panel.Running(); }));
    EXPECT_TRUE(panel.Analysis().Complete);
    EXPECT_EQ(panel.Analysis().Moves.size(), 4u);
}

// Deleted while its expert searches (an hour a position), the panel ends the search and what its thread queued.
TEST_F(AnalysisPanelTest, DeletingThePanelWhileItAnalysesIsSafe)
{
    const TGameRecord game = FirstMovesGame(7, 20);
    // The first round deletes the panel inside one very long search, which the destructor must
    // break off and not wait out. The second deletes it after at least one finished position, when
    // results may be waiting in the queue.
    for (const int ms : {3600 * 1000, 10}) {
        auto panel = std::make_unique<TAnalysisPanel>(look);
        panel->SetMoveTime(ms);
        panel->Analyse(game);
        QCoreApplication::processEvents();
        if (ms == 10) {
            ASSERT_TRUE(PumpUntil([&] { return Child<QProgressBar>(*panel, "AnalysisProgress")->value() >= 1; }));
        }
        ASSERT_TRUE(panel->Running());
        panel.reset();
        // Delivers whatever is still queued now that the panel is gone; a call into the deleted
        // object would show up here.
        QCoreApplication::processEvents();
    }
}

class BetterMoveTest : public WindowTest {};

// Cells count from 1 and own their left and top edges but not the right and bottom ones: with s =
// 40, x = 40 belongs to column 2.
bool InCell(QPoint p, int s, int c, int r)
{
    return p.x() >= (c - 1) * s && p.x() < c * s && p.y() >= (r - 1) * s && p.y() < r * s;
}

TEST_F(BetterMoveTest, TheFlatBoardFramesTheBetterMoveAndChangesNothingElse)
{
    auto form = MakeForm();
    Apply(*form, TwoHumans(5, 5));
    NewGame(*form);
    ClickCell(*form, 1, 1);
    ClickCell(*form, 2, 2); // a clone: its two cells framed in Red
    // Refers to the live canvas, so later drawing shows through it. The states to compare with
    // must therefore be taken with copy().
    const QImage& canvas = Child<TImage>(*form, "Image1")->Canvas();
    const QImage before = canvas.copy();
    const int s = form->CellSize;
    const TFramedMove better{1, 1, 3, 3, 1};
    form->Board2D->ShowBetterMove(better);
    EXPECT_EQ(form->Board2D->BetterMove(), better);
    const QImage framed = canvas.copy();
    ASSERT_EQ(framed.size(), before.size());
    std::set<std::pair<int, int>> cells;
    std::array<int, 2> dashes{};
    for (int y = 0; y < framed.height(); ++y)
        for (int x = 0; x < framed.width(); ++x) {
            if (framed.pixel(x, y) == before.pixel(x, y))
                continue;
            // Inverse of InCell: with s = 40, x = 85 gives 85 / 40 + 1 = column 3.
            const int c = x / s + 1, r = y / s + 1;
            cells.insert({c, r});
            ASSERT_TRUE(InCell({x, y}, s, 1, 1) || InCell({x, y}, s, 3, 3)) << x << "," << y;
            const QRgb p = framed.pixel(x, y) | 0xFF000000u;
            ASSERT_TRUE(p == Opaque(Black) || p == Opaque(White)) << x << "," << y;
            // The comparison serves as the index: black pixels go to entry 0, white ones to entry
            // 1.
            ++dashes[p == Opaque(White)];
        }
    EXPECT_EQ(cells, (std::set<std::pair<int, int>>{{1, 1}, {3, 3}}));
    EXPECT_GT(dashes[0], s / 2);
    EXPECT_GT(dashes[1], s / 2) << "black and white dashes";
    // The last move's frame in Red is still there on the source it shares with the better move.
    EXPECT_EQ(framed.pixel(s / 2, 1) | 0xFF000000u, Opaque(form->Look.Colors[1]));

    // Redraws the board from its own state, so the frame has to be remembered and not merely
    // painted once. The result must match pixel for pixel.
    form->Board2D->Refit();
    EXPECT_TRUE(canvas == framed) << "kept over a redraw";
    form->Board2D->ShowBetterMove(std::nullopt);
    EXPECT_TRUE(canvas == before) << "and taken away again";
}

} // namespace
