// Network play in the window: a host window and a joiner window in one process, on loopback with the
// announcement off.
#include <window_fixture.h>

#include <announcement.h>
#include <game_record.h>
#include <game_list.h>
#include <join_dialog.h>
#include <net_play.h>
#include <net_settings.h>
#include <settings_store.h>

#include <QLabel>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QCheckBox>
#include <QSpinBox>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Runs hosting and joining windows against each other inside one event loop and checks what
// players would see: boards, labels, status texts, message boxes and buttons. HostForm opens a
// room, JoinTo connects to it and Started brings both to the first move. From there a click in
// either window reaches the host's engine, and the joiner's copy follows it over the socket.
// Because of that delay, a check on the far side has to stand behind PumpUntil, which keeps the
// events running until its condition holds. Other tests need one window or none: hosting refused,
// settings stored, the join dialog and the address parser.
class NetWindow : public WindowTest {
protected:
    // Red plays at the host's screen, Blue is a network seat, on the default 5 x 5 field.
    std::unique_ptr<TForm1> HostForm()
    {
        auto form = MakeForm();
        GameSetup setup;
        // The list is indexed by player number, so entry 0 is a filler: entry 1 makes Red human
        // and entry 2 makes Blue a network seat.
        setup.Types = {-1, TypeHuman, TypeNetwork, TypeNone, TypeNone};
        Apply(*form, setup);
        THostConfig config;
        config.Address = QHostAddress::LocalHost;
        // Port 0 lets the system pick a free port, so runs do not collide on a fixed one. JoinTo
        // reads the real number back from the host.
        config.Port = 0;
        config.Announce = false;
        // EXPECT and not ASSERT, since a fatal googletest assertion returns without a value and
        // this method has to return the form.
        EXPECT_TRUE(form->Net->Host(config));
        return form;
    }
    // Only starts the join and does not wait for its outcome, so callers pump afterwards. The code
    // is a parameter so that a test can also hand in a wrong one.
    void JoinTo(TForm1& joiner, const TForm1& host, const QString& code)
    {
        TJoinConfig config;
        config.Host = QStringLiteral("127.0.0.1");
        config.Port = host.Net->NetHost()->Port();
        config.Code = code;
        config.Name = QStringLiteral("Anna");
        joiner.Net->Join(config);
    }
    // Both windows in a game that waits for Red at the host.
    void Started(TForm1& host, TForm1& joiner)
    {
        // The seat must be Playing before "Button1" is clicked: a network seat still empty at that
        // moment goes to the computer, and Anna would have nothing to play.
        JoinTo(joiner, host, host.Net->NetHost()->Code());
        ASSERT_TRUE(PumpUntil([&] { return host.Net->NetHost()->SeatState(2) == TSeatState::Playing; }));
        Child<QPushButton>(host, "Button1")->click();
        // Waits for both sides, because the host's engine is ready before the joiner's copy has
        // caught up. Clicking or comparing earlier would meet a joiner without a game.
        ASSERT_TRUE(PumpUntil([&] {
            const TGkuvek& h = host.Net->NetHost()->Engine();
            return h.State == StateAwaitFrom && h.Current == 1 && joiner.Net->Joiner()->Game() == 1 &&
                   joiner.Net->Joiner()->Copy().Current == 1;
        }));
    }
    static QImage Board(const TForm1& form)
    {
        // Copies just the square of 5 by 5 cells from the top left corner, so the rest of the
        // canvas takes no part in comparisons. The result is an image of its own that later
        // painting does not change. On a 4 x 4 field the square reaches one cell beyond the field.
        return Child<TImage>(form, "Image1")->Canvas().copy(0, 0, 5 * form.CellSize, 5 * form.CellSize);
    }
};

TEST_F(NetWindow, TheJoinerPlaysAMoveAndBothWindowsShowTheSameGame)
{
    auto host = HostForm();
    const QString code = host->Net->NetHost()->Code();
    // A child widget counts as visible only when its window is shown, so the check passes as well
    // when the test window stays hidden.
    EXPECT_TRUE(host->Net->Panel().isVisible() || !host->isVisible());
    EXPECT_TRUE(host->Net->Panel().Where().contains(code));
    EXPECT_TRUE(host->Net->Panel().Where().contains(QStringLiteral("127.0.0.1:%1").arg(host->Net->NetHost()->Port())));
    EXPECT_TRUE(host->Net->Panel().SeatText(2).contains(QStringLiteral("waiting for a player")));
    EXPECT_TRUE(Child<QLineEdit>(*host, "edit3")->text().contains(code));

    auto joiner = MakeForm();
    Started(*host, *joiner);
    EXPECT_EQ(host->Net->Panel().SeatText(2), QStringLiteral("Blue: Anna"));
    // The names stand with the colours on both screens.
    EXPECT_EQ(Child<QLabel>(*host, "Label2")->text(), QStringLiteral("Anna"));
    // Needs pumping where the host's label did not: the joiner learns the names over the
    // connection.
    ASSERT_TRUE(PumpUntil([&] { return Child<QLabel>(*joiner, "Label2")->text() == QStringLiteral("Anna"); }));

    // The window's own engine takes no part: the hosted game is the host's engine's.
    EXPECT_EQ(host->Engine->State, StateIdle);
    // A move takes two clicks, first the chip and then its target: here Red goes from (1, 1) to
    // (2, 2).
    ClickCell(*host, 1, 1);
    ClickCell(*host, 2, 2);
    ASSERT_TRUE(PumpUntil([&] { return joiner->Net->Joiner()->Copy().Current == 2; }));
    EXPECT_EQ(joiner->Net->Joiner()->Copy().Owner(2, 2), 1);

    // A click out of turn at the host or on the joiner's own chip alone sends nothing.
    ClickCell(*host, 1, 1);
    ClickCell(*joiner, 5, 1);
    ClickCell(*joiner, 3, 1);
    // The host's engine has to accept Blue's move from (5, 1) to (3, 1), and the joiner's copy has
    // to pass the turn back to Red. Only then are the two sides comparable.
    ASSERT_TRUE(PumpUntil([&] {
        return host->Net->NetHost()->Engine().Owner(3, 1) == 2 && joiner->Net->Joiner()->Copy().Current == 1;
    }));
    // Five clicks have made two moves, one for each player. The host's extra click on (1, 1) came
    // during Blue's turn and left no trace.
    EXPECT_EQ(host->Net->NetHost()->Moves().size(), 2U);
    EXPECT_EQ(joiner->Net->Joiner()->Moves().size(), 2U);
    EXPECT_EQ(host->Net->NetHost()->Engine().Owner, joiner->Net->Joiner()->Copy().Owner);
    EXPECT_EQ(Board(*host), Board(*joiner)) << "the same chips and the same framed move on both boards";
    EXPECT_EQ(Child<QLineEdit>(*host, "edit2")->text(), Child<QLineEdit>(*joiner, "edit2")->text());

    Child<QPushButton>(*host, "NetStop")->click();
    // Stopping takes effect at the host at once, while the joiner hears of it through the socket,
    // hence the pumping before its box and status text are read.
    EXPECT_FALSE(host->Net->Active());
    ASSERT_TRUE(PumpUntil([&] { return !Boxes.Texts.isEmpty(); }));
    EXPECT_TRUE(Child<QLineEdit>(*joiner, "edit3")->text().contains(QStringLiteral("The host has left")));
    // The joiner keeps the position on the board.
    EXPECT_EQ(joiner->Net->Joiner()->Copy().Owner(3, 1), 2);
    EXPECT_EQ(TakeBoxes(), QStringList{QStringLiteral("The host has left. The game stays on the board as it was.")});
}

// The host has left: the joiner saves its copy, a record that starts from the position on its board.
TEST_F(NetWindow, TheJoinerSavesItsCopyOnceTheHostHasLeft)
{
    auto host = HostForm();
    auto joiner = MakeForm();
    Started(*host, *joiner);
    ClickCell(*host, 1, 1);
    ClickCell(*host, 2, 2);
    ASSERT_TRUE(PumpUntil([&] { return joiner->Net->Joiner()->Copy().Current == 2; }));
    Child<QPushButton>(*host, "NetStop")->click();
    ASSERT_TRUE(PumpUntil([&] { return !Boxes.Texts.isEmpty(); }));
    // Clears the notice about the host, so that the check for no boxes at the end of the test sees
    // only what saving brought up.
    TakeBoxes();

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("copy.kuvek"));
    // Stands in for asking the player for a file name, and checks that the name is wanted for
    // saving. It captures the path by reference, so the path must outlive the call to
    // SaveGameRecord.
    joiner->RecordFileName = [&](bool save) {
        EXPECT_TRUE(save);
        return file;
    };
    joiner->SaveGameRecord();
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const TRecordReading read = ParseGameRecord(in.readAll().toStdString());
    ASSERT_TRUE(read.Game) << read.Error.Reason;
    const TGkuvek& copy = joiner->Net->Joiner()->Copy();
    // The position held by the record's history, which must match the joiner's board after Red's
    // single move: Blue to play and a red chip on (2, 2).
    const TGamePosition at = read.Game->History.Position();
    EXPECT_EQ(at.Owner, copy.Owner);
    EXPECT_EQ(at.Current, 2);
    EXPECT_EQ(at.Owner(2, 2), 1);
    // -1 means no result, as the game broke off after one move.
    EXPECT_EQ(read.Game->Result, -1);
    EXPECT_EQ(read.Game->Field.Width, 5);
    // The joiner's window engine took no part, and nothing else was asked.
    EXPECT_EQ(joiner->Engine->State, StateIdle);
    EXPECT_TRUE(Boxes.Texts.isEmpty());
}

TEST_F(NetWindow, AWrongCodeIsRefusedWithAClearMessage)
{
    auto host = HostForm();
    QString wrong = host->Net->NetHost()->Code();
    // Changes the first letter only, so the code keeps its length and surely differs: "ABCDEF"
    // becomes "BBCDEF", and "KBCDEF" becomes "ABCDEF".
    wrong[0] = wrong[0] == u'A' ? u'B' : u'A';
    auto joiner = MakeForm();
    JoinTo(*joiner, *host, wrong);
    ASSERT_TRUE(PumpUntil([&] { return !joiner->Net->Active(); }));
    ASSERT_TRUE(PumpUntil([&] { return !Boxes.Texts.isEmpty(); }));
    EXPECT_EQ(TakeBoxes(), QStringList{QStringLiteral("Wrong room code.")});
    EXPECT_EQ(Child<QLineEdit>(*joiner, "edit3")->text(), QStringLiteral("Wrong room code."));
    // A refused joiner must not use up the seat; it stays open for the next one.
    EXPECT_EQ(host->Net->NetHost()->SeatState(2), TSeatState::Waiting);
}

// The host's player answers the joiner's ask; then the joiner answers the host's.
TEST_F(NetWindow, UndoIsAskedOfTheOthersAndDoneOnlyWhenAllowed)
{
    auto host = HostForm();
    auto joiner = MakeForm();
    Started(*host, *joiner);
    ClickCell(*host, 1, 1);
    ClickCell(*host, 2, 2);
    ASSERT_TRUE(PumpUntil([&] { return joiner->Net->Joiner()->Copy().Current == 2; }));
    ClickCell(*joiner, 5, 1);
    ClickCell(*joiner, 3, 1);
    ASSERT_TRUE(PumpUntil([&] { return joiner->Net->Joiner()->Copy().Current == 1; }));

    // Keeps the question boxes open, so that Box() can be found and the test can press the buttons
    // itself. It is reset after the loop.
    Boxes.Hold = true;
    struct Case {
        bool allow;
        std::size_t movesAfter;
    };
    // The order matters, as both rounds share one game of two moves. The refusal leaves both in
    // place, and the allowed undo then takes the count from 2 to 1.
    for (const Case c : {Case{false, 2}, Case{true, 1}}) {
        SCOPED_TRACE(c.allow);
        if (!c.allow) {
            // The ask comes from the joiner; the host's window asks its player.
            ASSERT_TRUE(PumpUntil([&] { return Child<QPushButton>(*joiner, "UndoButton")->isEnabled(); }));
            // It is Red's turn, so the last move is Blue's own. The button is awaited first
            // because it is enabled only once the joiner's window has caught up.
            Child<QPushButton>(*joiner, "UndoButton")->click();
            ASSERT_TRUE(PumpUntil([&] { return host->Net->Box() != nullptr; }));
            QMessageBox* box = host->Net->Box();
            EXPECT_EQ(box->text(), QStringLiteral("Blue asks to take back the last move"));
            box->buttons()[1]->click(); // "Refuse"
            ASSERT_TRUE(PumpUntil([&] {
                return Child<QLineEdit>(*joiner, "edit3")->text() == QStringLiteral("The undo was refused.");
            }));
            // The count is read after the joiner has been told of the refusal, so the host has
            // already dealt with the answer.
            EXPECT_EQ(host->Net->NetHost()->Moves().size(), c.movesAfter);
        } else {
            // The host's player asks; the joiner's window asks Anna.
            ASSERT_TRUE(PumpUntil([&] { return Child<QPushButton>(*host, "UndoButton")->isEnabled(); }));
            // Here the host's player asks about a move that is Blue's, so the ask concerns the
            // last move whoever made it.
            Child<QPushButton>(*host, "UndoButton")->click();
            ASSERT_TRUE(PumpUntil([&] { return joiner->Net->Box() != nullptr; }));
            QMessageBox* box = joiner->Net->Box();
            EXPECT_EQ(box->text(), QStringLiteral("Red asks to take back the last move"));
            EXPECT_EQ(box->buttons()[0]->text(), QStringLiteral("Allow"));
            box->buttons()[0]->click();
            // The joiner's list is awaited and the host's is then read directly: the joiner
            // shortens its copy on word from the host.
            ASSERT_TRUE(PumpUntil([&] { return joiner->Net->Joiner()->Moves().size() == c.movesAfter; }));
            EXPECT_EQ(host->Net->NetHost()->Moves().size(), c.movesAfter);
            ASSERT_TRUE(PumpUntil([&] { return joiner->Net->Joiner()->Copy().Current == 2; }));
            EXPECT_EQ(joiner->Net->Joiner()->Copy().Owner(3, 1), 0) << "Blue's move is taken back on both";
            EXPECT_EQ(host->Net->NetHost()->Engine().Owner(3, 1), 0);
        }
    }
    Boxes.Hold = false;
}

// The computer at the host against the joiner's clicks, to the end: the same moves, chips and winner on both.
TEST_F(NetWindow, AWholeGameEndsTheSameOnBothScreens)
{
    auto host = MakeForm();
    GameSetup setup;
    setup.Width = 4;
    setup.Height = 4;
    setup.Level = 1;
    setup.Types = {-1, TypeComputer, TypeNetwork, TypeNone, TypeNone};
    Apply(*host, setup);
    THostConfig config;
    config.Address = QHostAddress::LocalHost;
    config.Port = 0;
    config.Announce = false;
    ASSERT_TRUE(host->Net->Host(config));
    auto joiner = MakeForm();
    JoinTo(*joiner, *host, host->Net->NetHost()->Code());
    ASSERT_TRUE(PumpUntil([&] { return host->Net->NetHost()->SeatState(2) == TSeatState::Playing; }));
    Child<QPushButton>(*host, "Button1")->click();
    // Bound once for the whole test, so neither window may host or join anew before the last
    // check.
    TNetJoiner& j = *joiner->Net->Joiner();
    TNetHost& h = *host->Net->NetHost();
    int clicked = 0;
    // The limit turns a game that never ends into a failure: the loop runs out and the winner
    // check below it stops the test.
    for (int turn = 0; turn < 200; ++turn) {
        // Goes on when the game is over or when both sides agree that Blue is to move after the
        // same number of moves. With less than that, FirstMove could choose from an outdated
        // position and the host would refuse the move.
        ASSERT_TRUE(PumpUntil([&] {
            return j.Winner() >= 0 || (j.Game() == 1 && j.Copy().Current == 2 && h.Engine().State == StateAwaitFrom &&
                                       h.Engine().Current == 2 && j.Moves().size() == h.Moves().size());
        }));
        if (j.Winner() >= 0)
            break;
        const std::optional<Move> m = FirstMove(j.Copy());
        ASSERT_TRUE(m);
        // Taken before the clicks to tell afterwards whether the move arrived. With 1 move before,
        // the host must reach at least 2; it may already hold 3, as the computer can answer while
        // events are pumped.
        const std::size_t before = h.Moves().size();
        ClickCell(*joiner, m->Col, m->Row);
        ClickCell(*joiner, m->ToCol, m->ToRow);
        ++clicked;
        ASSERT_TRUE(PumpUntil([&] {
            return j.RefusedMoves() > 0 || (h.Moves().size() > before && j.Moves().size() >= before + 1);
        }));
        // The wait above also ends on a refusal, so a rejected move fails here at once instead of
        // running into the time limit.
        ASSERT_EQ(j.RefusedMoves(), 0);
    }
    ASSERT_GE(j.Winner(), 0);
    // Guards against an empty success, a game that ended without the joiner ever playing.
    EXPECT_GT(clicked, 0);
    // The joiner may know the winner before the host's engine has come to rest, so EndedWith is
    // read only once the engine is idle.
    ASSERT_TRUE(PumpUntil([&] { return h.Engine().State == StateIdle; }));
    EXPECT_EQ(j.Winner(), h.Engine().EndedWith);
    EXPECT_EQ(j.Copy().Owner, h.Engine().Owner);
    EXPECT_EQ(j.Moves().size(), h.Moves().size());
    // Bounded by both lists, so unequal lengths, reported just above, do not lead to reading past
    // an end. Column and row of the target are packed into one number, (3, 2) giving 32, which is
    // unambiguous while rows stay below 10.
    for (std::size_t k = 0; k < h.Moves().size() && k < j.Moves().size(); ++k)
        EXPECT_EQ(j.Moves()[k].ToCol * 10 + j.Moves()[k].ToRow, h.Moves()[k].ToCol * 10 + h.Moves()[k].ToRow) << k;
    ASSERT_TRUE(PumpUntil([&] { return Board(*host) == Board(*joiner); })) << "the last position on both boards";
    for (const char* edit : {"edit1", "edit2"})
        EXPECT_EQ(Child<QLineEdit>(*host, edit)->text(), Child<QLineEdit>(*joiner, edit)->text()) << edit;
}

// An empty network seat at "New game" is played by the computer of the panel's level, and the panel says so.
TEST_F(NetWindow, ASeatNobodyTookIsPlayedByTheComputerOfThePanelsLevel)
{
    auto host = HostForm();
    // Set before "Button1" is clicked, because the empty seat is given to the computer as the game
    // starts.
    host->Net->Panel().Level()->setValue(2);
    Child<QPushButton>(*host, "Button1")->click();
    ASSERT_TRUE(PumpUntil([&] { return host->Net->NetHost()->Running(); }));
    EXPECT_EQ(host->Net->NetHost()->SeatState(2), TSeatState::Computer);
    EXPECT_EQ(host->Net->Panel().SeatText(2), QStringLiteral("Blue: computer, level 2"));
    ASSERT_TRUE(PumpUntil([&] { return host->Net->NetHost()->LocalToMove(); }));
    ClickCell(*host, 1, 1);
    ClickCell(*host, 2, 2);
    // At least 2, since Red's move is followed by the computer's without further clicks. Index 1
    // is the second move, which must be Blue's.
    ASSERT_TRUE(PumpUntil([&] { return host->Net->NetHost()->Moves().size() >= 2; }));
    EXPECT_EQ(host->Net->NetHost()->Moves()[1].Player, 2);
}

// Every test runs with KUVEK_NET_LOOPBACK_ONLY (the test main sets it): "Host game" with the stored defaults (every
// address, announced) hosts on loopback unannounced, and nothing beyond loopback is joined.
TEST_F(NetWindow, UnderTestsTheButtonsStayOnLoopback)
{
    // Fatal on purpose: without this setting the click below would host on every address and
    // announce the game to the network.
    ASSERT_TRUE(NetLoopbackOnly());
    auto form = MakeForm();
    GameSetup setup;
    setup.Types = {-1, TypeHuman, TypeNetwork, TypeNone, TypeNone};
    Apply(*form, setup);
    Child<QSpinBox>(*form, "NetPort")->setValue(0);
    // The box stays ticked, so the empty list of targets further down is due to the loopback
    // setting and not to the player's choice.
    EXPECT_TRUE(Child<QCheckBox>(*form, "NetAnnounce")->isChecked());
    Child<QPushButton>(*form, "HostGameButton")->click();
    ASSERT_TRUE(form->Net->Hosting());
    EXPECT_TRUE(form->Net->NetHost()->Address().isLoopback());
    EXPECT_TRUE(form->Net->NetHost()->AnnounceTargets().isEmpty());
    EXPECT_FALSE(Child<QPushButton>(*form, "HostGameButton")->isEnabled());
    Child<QPushButton>(*form, "NetStop")->click();
    EXPECT_FALSE(form->Net->Active());

    // The code is well formed, so the refusal can only come from the address. Active() is false
    // right after Join, without any pumping, while the message is awaited.
    TJoinConfig far;
    far.Host = QStringLiteral("example.org");
    far.Code = QStringLiteral("ABCDEF");
    form->Net->Join(far);
    EXPECT_FALSE(form->Net->Active());
    ASSERT_TRUE(PumpUntil([&] { return !Boxes.Texts.isEmpty(); }));
    EXPECT_EQ(TakeBoxes(), QStringList{QStringLiteral("Cannot reach the host: example.org")});
}

TEST_F(NetWindow, WithoutANetworkSeatThereIsNothingToHost)
{
    auto form = MakeForm();
    Apply(*form, TwoHumans(5, 5));
    // A game in play, which the refusal must leave as it is.
    Child<QPushButton>(*form, "Button1")->click();
    ASSERT_TRUE(PumpUntil([&] { return form->Engine->State == StateAwaitFrom; }));
    ClickCell(*form, 1, 1);
    ClickCell(*form, 2, 2);
    // One finished move gives the game something to lose, which the checks after the refusal
    // compare against.
    ASSERT_TRUE(PumpUntil([&] { return form->Engine->History.Entries().size() == 1; }));
    THostConfig config;
    config.Address = QHostAddress::LocalHost;
    config.Port = 0;
    config.Announce = false;
    EXPECT_FALSE(form->Net->Host(config));
    EXPECT_FALSE(form->Net->Active());
    ASSERT_TRUE(PumpUntil([&] { return !Boxes.Texts.isEmpty(); }));
    EXPECT_EQ(TakeBoxes(), QStringList{QStringLiteral("Make at least one player \"Network\" on \"Settings\" to host a game.")});
    EXPECT_EQ(form->Engine->State, StateAwaitFrom) << "the game in play goes on";
    EXPECT_EQ(form->Engine->History.Entries().size(), 1u);
    EXPECT_EQ(form->Engine->Owner(2, 2), 1);
}

TEST_F(NetWindow, ANetworkSeatIsStoredAndComesBackAndPlaysAsAHumanWithoutHosting)
{
    {
        // The first window lives in a block of its own, so it is gone before the store is read and
        // the second window is made.
        auto form = MakeForm();
        GameSetup setup;
        setup.Types = {-1, TypeHuman, TypeNetwork, TypeNone, TypeNone};
        Apply(*form, setup);
        form->Pages()->setCurrentWidget(form->Page(2));
        Child<QPushButton>(*form, "Button14")->click();
        // To the window's own engine a network seat is a human one, so the game can be played at
        // one screen without hosting.
        EXPECT_EQ(form->Engine->Players[2].Kind, KindHuman);
    }
    EXPECT_TRUE(ReadStore().contains("player2type=net"));
    auto form = MakeForm();
    form->Pages()->setCurrentWidget(form->Page(2));
    // The index in the list is compared with the type constant itself, so the entries of the list
    // must keep the order of those constants.
    EXPECT_EQ(form->SettingsTab().Player(2).Type->ItemIndex(), TypeNetwork);
    EXPECT_EQ(form->Engine->Players[2].Kind, KindHuman);
}

// The dialog lists an announced game and takes its address when it is picked; "Join" waits for an address and a code.
TEST_F(NetWindow, TheJoinDialogListsTheAnnouncedGamesAndTakesTheOnePicked)
{
    TJoinDialog dialog(QString(), QStringLiteral("Anna"), false);
    QPushButton* join = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    EXPECT_FALSE(join->isEnabled());
    TAnnouncement a;
    a.HostName = QStringLiteral("kitchen");
    a.App = QStringLiteral("1.0");
    a.Width = 9;
    a.Height = 7;
    a.FreeSeats = 2;
    a.Port = 7400;
    dialog.List()->Take(EncodeAnnouncement(a), QHostAddress(QStringLiteral("127.0.0.1")));
    ASSERT_EQ(dialog.Games()->count(), 1);
    EXPECT_EQ(dialog.Games()->item(0)->text(), QStringLiteral("kitchen: 9 × 7, free seats: 2"));
    dialog.Games()->setCurrentRow(0);
    EXPECT_EQ(dialog.Address(), QStringLiteral("127.0.0.1:7400"));
    EXPECT_FALSE(join->isEnabled()) << "no code yet";
    // Typed in lower case and read back in capitals, so players need not mind the case. With the
    // address already there, this was the last thing the button waited for.
    dialog.CodeEdit()->setText(QStringLiteral("abcdef"));
    EXPECT_TRUE(join->isEnabled());
    EXPECT_EQ(dialog.Code(), QStringLiteral("ABCDEF"));
    EXPECT_EQ(dialog.Name(), QStringLiteral("Anna"));
    // Still six characters long, so the digit alone makes the code unfit and the button goes off
    // again.
    dialog.CodeEdit()->setText(QStringLiteral("ABCDE0"));
    EXPECT_FALSE(join->isEnabled()) << "0 is not in a room code";
}

TEST(JoinAddress, TheFormsAPlayerTypes)
{
    // For refused texts the host and port are mere fillers, as the loop compares them only when
    // the text is accepted.
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        int port;
    };
    // A text without a port gets the default passed in, 7373. Brackets part an IPv6 address from
    // its port, while a bare "::1" is taken whole as an address. Refused are port 0, 99999 as
    // above the 16-bit limit of 65535, a port that is no number, an empty host and a bracket left
    // open.
    for (const Case c : {Case{"127.0.0.1:7000", true, "127.0.0.1", 7000}, Case{"example.org", true, "example.org", 7373},
                         Case{"[::1]:7001", true, "::1", 7001}, Case{"::1", true, "::1", 7373},
                         Case{"[::1]", true, "::1", 7373}, Case{"host:0", false, "", 0}, Case{"host:99999", false, "", 0},
                         Case{":7000", false, "", 0}, Case{"host:x", false, "", 0}, Case{"[::1:7000", false, "", 0}}) {
        SCOPED_TRACE(c.text);
        QString host;
        quint16 port = 0;
        ASSERT_EQ(SplitJoinAddress(QString::fromLatin1(c.text), 7373, &host, &port), c.ok);
        if (c.ok) {
            EXPECT_EQ(host, QString::fromLatin1(c.host));
            EXPECT_EQ(port, c.port);
        }
    }
}

} // namespace
