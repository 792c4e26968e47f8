#include <window_fixture.h>

#include <random.h>
#include <settings_store.h>

#include <QTest>

namespace {
// What the editor's grid holds for a hole. The engine reports the same cell as 0 from CellExists,
// and the editor's other checked values are player numbers.
constexpr std::uint8_t HoleCell = 100;
}

TEST_F(WindowTest, TheCustomFieldSurvivesGamesOnTheDefaultField)
{
    auto form = MakeForm();
    Apply(*form, {.Types = {-1, TypeHuman, TypeHuman, TypeNone, TypeNone}});
    form->Pages()->setCurrentWidget(form->Page(3));
    ClickEditor(*form, 3, 3); // a hole
    QTest::mouseClick(Child<TShape>(*form, "Shape2"), Qt::LeftButton);
    ClickEditor(*form, 1, 1);
    QTest::mouseClick(Child<TShape>(*form, "Shape3"), Qt::LeftButton);
    ClickEditor(*form, 5, 5);
    Child<QPushButton>(*form, "Button6")->click();

    // A game on the default field, then one the default field refuses (a single player).
    Apply(*form, {.Types = {-1, TypeHuman, TypeHuman, TypeNone, TypeNone}, .DefaultField = true});
    NewGame(*form);
    EXPECT_EQ(form->Engine->CellExists(3, 3), 1);
    Apply(*form, {.Types = {-1, TypeHuman, TypeNone, TypeNone, TypeNone}, .DefaultField = true});
    NewGame(*form);
    EXPECT_EQ(TakeBoxes(), QStringList{QStringLiteral("Должно быть не менее 2 игроков.")});

    // The editor still shows the drawn field, and unticking "default field" plays on it.
    form->Pages()->setCurrentWidget(form->Page(3));
    EXPECT_EQ(form->FieldEditor().Cells()(3, 3), HoleCell);
    EXPECT_EQ(form->FieldEditor().Cells()(1, 1), 1);
    EXPECT_EQ(form->FieldEditor().Cells()(5, 5), 2);
    Apply(*form, {.Types = {-1, TypeHuman, TypeHuman, TypeNone, TypeNone}, .DefaultField = false});
    NewGame(*form);
    EXPECT_EQ(form->Engine->CellExists(3, 3), 0);
    EXPECT_EQ(form->Engine->Owner(1, 1), 1);
    EXPECT_EQ(form->Engine->CellCount, 24);

    // What is stored is the drawn field too, even after another game on the default field.
    Apply(*form, {.Types = {-1, TypeHuman, TypeHuman, TypeNone, TypeNone}, .DefaultField = true});
    NewGame(*form);
    form->Pages()->setCurrentWidget(form->Page(2));
    Child<QPushButton>(*form, "Button14")->click();
    const QString cells = TSettingsStore().ReadString("settings", "cellexists", QString());
    ASSERT_EQ(cells.size(), BoardBytes);
    EXPECT_EQ(cells[CellIndex(3, 3)], u'0');
    EXPECT_EQ(cells.count(u'0'), 1);
}

// The window runs each step from its event loop: a computers' game of 1,500 turns takes every turn at
// the one depth of that loop, with no limit on the length of a game.
TEST_F(WindowTest, AComputersGameToTheStallRuleRunsThroughTheWindowInConstantStack)
{
    auto form = MakeForm();
    Apply(*form, {.Width = 11, .Height = 9, .Types = {-1, TypeComputer, TypeComputer, TypeNone, TypeNone}, .Level = 1,
                  .DefaultField = false});
    // Cells two apart with holes between: the chips can only jump, never clone or take, and their random walk
    // brings no position round the third time before the stall limit ends the game.
    form->CustomOwners.Fill(0);
    form->CustomExists.Fill(0);
    for (int c = 1; c <= 11; c += 2)
        for (int r = 1; r <= 9; r += 2) {
            form->CustomExists(c, r) = 1;
            if (c <= 5 && r != 5)
                form->CustomOwners(c, r) = r < 5 ? 1 : 2;
        }
    std::vector<const void*> frames;
    int deepest = 0;
    auto turn = form->Engine->OnTurn;
    form->Engine->OnTurn = [&, turn](TGkuvek* sender) {
        frames.push_back(__builtin_frame_address(0));
        deepest = std::max(deepest, form->Engine->TraceDepth);
        turn(sender);
    };
    int winners = 0;
    auto winner = form->Engine->OnWinner;
    form->Engine->OnWinner = [&, winner](int w, int unused, TGkuvek* sender) {
        ++winners;
        winner(w, unused, sender);
    };
    // A fixed series of draws: the walk goes the same way every run.
    SeriesRandomSource series(1);
    SetRandomSource(&series);
    Child<QPushButton>(*form, "Button1")->click();
    const bool ended = PumpUntil([&] { return winners > 0 && Settled(*form->Engine); }, 120000);
    SetRandomSource(nullptr);
    ASSERT_TRUE(ended);
    EXPECT_EQ(form->Engine->State, StateIdle);
    EXPECT_EQ(form->Engine->QuietTurns, StallTurns);
    ASSERT_GT(frames.size(), 1000u);
    EXPECT_EQ(std::count(frames.begin(), frames.end(), frames.front()), static_cast<long>(frames.size()));
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(Child<QLineEdit>(*form, "edit3")->text(), StatusAfterMove(*form, QStringLiteral("No winner.")));
}

TEST_F(WindowTest, AStoreClickQueuedDuringTheFirstVisitToSettingsStoresWhatTheEngineHolds)
{
    WriteStore("[settings]\nini=1\nhorzsize=8\nvertsize=6\ndelay=1\ndefaultfield=1\n"
               "[players]\nplayer1type=comp\nplayer1gl=5\nplayer1cut=1\nplayer2type=hum\nplayer3type=comp\n"
               "player3gl=2\nplayer4type=none\n");
    auto form = MakeForm();
    QMetaObject::invokeMethod(Child<QPushButton>(*form, "Button14"), [&] { Child<QPushButton>(*form, "Button14")->click(); }, Qt::QueuedConnection);
    form->Pages()->setCurrentWidget(form->Page(2));
    const TGkuvek& e = *form->Engine;
    EXPECT_EQ(e.FieldWidth, 8);
    EXPECT_EQ(e.FieldHeight, 6);
    EXPECT_TRUE(e.Delay);
    EXPECT_TRUE(e.DefaultField);
    EXPECT_EQ(e.Players[1].Kind, KindComputer);
    EXPECT_EQ(e.Players[1].Level, 5);
    EXPECT_TRUE(e.Players[1].Lightened);
    EXPECT_EQ(e.Players[2].Kind, KindHuman);
    TSettingsStore store;
    EXPECT_EQ(store.ReadInteger("settings", "horzsize", 0), 8);
    EXPECT_EQ(store.ReadInteger("settings", "vertsize", 0), 6);
    EXPECT_EQ(store.ReadString("settings", "delay", ""), QStringLiteral("1"));
    EXPECT_EQ(store.ReadString("settings", "defaultfield", ""), QStringLiteral("1"));
    EXPECT_EQ(store.ReadString("players", "player1type", ""), QStringLiteral("comp"));
    EXPECT_EQ(store.ReadInteger("players", "player1gl", 0), 5);
    EXPECT_EQ(store.ReadInteger("players", "player3gl", 0), 2);
    EXPECT_EQ(store.ReadString("players", "player2type", ""), QStringLiteral("hum"));
}

TEST_F(WindowTest, StoringDuringTheAutorunDemoKeepsThePlayersOwnSetUp)
{
    WriteStore("[settings]\nini=1\nautostart=0\ndelay=1\ndefaultfield=1\n"
               "[players]\nplayer1type=hum\nplayer2type=none\nplayer3type=hum\nplayer4type=none\n");
    auto form = MakeForm();
    form->PlayAutorunDemo();
    ASSERT_EQ(form->Engine->Players[1].Kind, KindComputer);
    TickCounter ticks(*form);
    ASSERT_TRUE(ticks.Wait(5));
    // On the Settings tab the player changes one slot and the field; the rest stays as the demo set it.
    form->Pages()->setCurrentWidget(form->Page(2));
    form->SettingsTab().Player(3).Type->Item(TypeNone)->click();
    Child<QSpinBox>(*form, "SpinEdit1")->setValue(9);
    Child<QPushButton>(*form, "Button14")->click();
    TSettingsStore store;
    EXPECT_EQ(store.ReadString("settings", "autostart", ""), QStringLiteral("0"));
    EXPECT_EQ(store.ReadString("settings", "delay", ""), QStringLiteral("1"));
    EXPECT_EQ(store.ReadString("players", "player1type", ""), QStringLiteral("hum"));
    EXPECT_EQ(store.ReadString("players", "player2type", ""), QStringLiteral("none"));
    EXPECT_EQ(store.ReadString("players", "player3type", ""), QStringLiteral("none"));
    EXPECT_EQ(store.ReadInteger("settings", "horzsize", 0), 9);
}

TEST_F(WindowTest, FieldsThatOnlyShowTheGameTakeNoTyping)
{
    auto form = MakeForm();
    for (QLineEdit* shown : {Child<QLineEdit>(*form, "edit3"), Child<QLineEdit>(*form, "edit1"), Child<QLineEdit>(*form, "edit2"), Child<QLineEdit>(*form, "Edit4"), Child<QLineEdit>(*form, "Edit5"), Child<QLineEdit>(*form, "Edit6"), Child<QLineEdit>(*form, "Edit7"),
                             Child<QLineEdit>(*form, "Edit8"), Child<QLineEdit>(*form, "Edit9"), Child<QLineEdit>(*form, "Edit10")}) {
        SCOPED_TRACE(shown->objectName().toStdString());
        const QString before = shown->text();
        EXPECT_TRUE(shown->isReadOnly());
        QTest::keyClicks(shown, QStringLiteral("42"));
        EXPECT_EQ(shown->text(), before);
    }
}
