// Red, a human, against the Expert on the flat 5 x 5 board, as a player meets it first: a hint, a move, and while the
// expert searches its reply, clicks on the board, "Undo", "Redo", "Hint", a look at another tab and back, a new
// game. The window must neither die nor trip a sanitizer (scripts/soak-expert.sh runs it long under ASan and
// ThreadSanitizer). KUVEK_EXPERT_GAMES sets how many games, KUVEK_EXPERT_SEED the stream.
#include "monkey_scene.h"
#include <window_fixture.h>

#include <expert_search.h>

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <random>

namespace {

int EnvOr(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

class ExpertMonkey : public WindowTest {
protected:
    QTemporaryDir kept_;
};

// A click on a cell that, unlike the fixture's, does not wait for the turns it sets going.
void Press(TForm1& form, int col, int row)
{
    const int s = form.CellSize;
    QTest::mouseClick(Child<TImage>(form, "Image1"), Qt::LeftButton, {}, QPoint((col - 1) * s + s / 2, (row - 1) * s + s / 2));
}

// A legal move of Red's, drawn from the stream.
std::optional<std::pair<QPoint, QPoint>> RedMove(const TGkuvek& e, std::mt19937& draw)
{
    std::vector<std::pair<QPoint, QPoint>> moves;
    for (int c = 1; c <= e.FieldWidth; ++c)
        for (int r = 1; r <= e.FieldHeight; ++r)
            if (e.Owner(c, r) == 1)
                for (int dx = -2; dx <= 2; ++dx)
                    for (int dy = -2; dy <= 2; ++dy)
                        if (e.IsTarget(e.Owner, c, r, dx, dy))
                            moves.push_back({QPoint(c, r), QPoint(c + dx, r + dy)});
    if (moves.empty())
        return std::nullopt;
    return moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(draw)];
}

TEST_F(ExpertMonkey, TheExpertsRepliesMeetInputAndTheWindowLives)
{
    const int games = EnvOr("KUVEK_EXPERT_GAMES", 3);
    const auto seed = static_cast<std::uint32_t>(EnvOr("KUVEK_EXPERT_SEED", 2026));
    std::mt19937 draw(seed);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(draw); };
    auto form = RealForm(KeepingGamesIn(kept_.path()));
    Apply(*form, {.Width = 5, .Height = 5, .Types = {-1, TypeHuman, TypeComputer, TypeNone, TypeNone}, .Level = ExpertLevel});
    TGkuvek& e = *form->Engine;
    int replies = 0, during = 0, hints = 0;
    for (int game = 0; game < games; ++game) {
        NewGame(*form);
        // A few turns each game; the first reply is the one seen to die.
        for (int turn = 0; turn < 1 + pick(3) && e.State == StateAwaitFrom; ++turn) {
            const auto move = RedMove(e, draw);
            if (!move)
                break;
            // Often a hint still searches when the move is made, and its expert meets the computer's.
            if (pick(2) == 0) {
                Child<QPushButton>(*form, "HintButton")->click();
                ++hints;
                QTest::qWait(pick(600));
            }
            Press(*form, move->first.x(), move->first.y());
            QTest::qWait(pick(30));
            Press(*form, move->second.x(), move->second.y());
            // The reply is searched from the event loop's next turns.
            PumpUntil([&] { return e.Thinking() || Settled(e); }, 2000);
            // While it thinks, what a player does.
            for (int k = pick(4); k > 0 && e.Thinking(); --k, ++during) {
                QTest::qWait(pick(300));
                switch (pick(7)) {
                case 0: Press(*form, 1 + pick(5), 1 + pick(5)); break;
                case 1: Child<QPushButton>(*form, "UndoButton")->click(); break;
                case 2: Child<QPushButton>(*form, "RedoButton")->click(); break;
                case 3: Child<QPushButton>(*form, "HintButton")->click(); break;
                case 4:
                    form->Pages()->setCurrentWidget(form->Page(2));
                    QTest::qWait(pick(50));
                    form->Pages()->setCurrentWidget(form->Page(1));
                    break;
                case 5: QTest::keyClick(form.get(), Qt::Key_H); break;
                default: break;
                }
            }
            ASSERT_TRUE(PumpUntil([&] { return Settled(e); }, 60000)) << "game " << game << ", turn " << turn;
            replies += e.History.Cursor() >= 2;
            // Undo (or a stopped game) may have left no turn for Red: a new game follows.
            if (e.State != StateAwaitFrom || e.Current != 1)
                break;
        }
        TakeBoxes();
    }
    std::printf("expert monkey: %d games, %d replies, %d hints asked before a move, %d inputs during a search "
                "(seed %u)\n",
                games, replies, hints, during, seed);
    EXPECT_GT(replies, 0);
    // The window still plays: a new game reaches Red's turn.
    NewGame(*form);
    EXPECT_EQ(e.State, StateAwaitFrom);
}

} // namespace
