/*
 * Plays hosted games from joining to the last result and checks that host and joiners agree on
 * moves, result lines and seats. Each test listens first, builds joiners from the host's port and
 * code, and waits for a state to be reached rather than for a fixed time. Where a test depends on
 * who sits where, it waits for one joiner's seat before it starts the next. Refusals, lockout,
 * rejoining by token, a restarted host and undo are each driven through the same public calls and
 * signals.
 */
#include "net_fixture.h"

#include <messages.h>
#include <protocol.h>

#include <gtest/gtest.h>

#include <QCborMap>

namespace {

class NetSession : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    // Returns a host that is already listening, since JoinerOf needs its port. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value; a failed Listen is reported
    // and the test runs on.
    std::unique_ptr<TNetHost> Host(THostConfig config)
    {
        auto host = std::make_unique<TNetHost>(std::move(config));
        QString error;
        EXPECT_TRUE(host->Listen(&error)) << error.toStdString();
        return host;
    }
};

// The number of joiners must match the count of 'n' in the plan, or a network seat stays empty.
struct GameCase {
    const char* plan;
    int joiners;
    int games;
};

TEST_F(NetSession, HostAndJoinersPlayTheSameGames)
{
    const GameCase cases[] = {{"n,c2", 1, 2}, {"n,n,c1", 2, 2}, {"n,n,c2,n", 3, 1}};
    for (const GameCase& c : cases) {
        SCOPED_TRACE(c.plan);
        auto host = Host(LoopbackHost(c.plan, c.games));
        const auto played = RecordGames(*host);
        std::vector<std::unique_ptr<TNetJoiner>> joiners;
        std::vector<std::shared_ptr<std::vector<TSeenGame>>> seen;
        for (int j = 0; j < c.joiners; ++j) {
            // Levels go round 1, 2, 3 with the joiner's index, so joiners at one table play
            // differently.
            joiners.push_back(std::make_unique<TNetJoiner>(JoinerOf(*host, 1 + j % 3)));
            // Recording starts before the joiner does, so no game's end is missed.
            seen.push_back(RecordGames(*joiners.back()));
            joiners.back()->Start();
        }
        ASSERT_TRUE(RunUntil([&] {
            return std::all_of(joiners.begin(), joiners.end(), [](const auto& j) { return j->Finished(); });
        }));
        ASSERT_EQ(int(played->size()), c.games);
        for (int j = 0; j < c.joiners; ++j) {
            ASSERT_EQ(seen[j]->size(), played->size());
            for (int g = 0; g < c.games; ++g) {
                // Two empty move lists would also be equal, so a minimum length is asked for
                // before they are compared.
                EXPECT_GT((*played)[g].moves.size(), 4u);
                EXPECT_TRUE(SameMoves((*played)[g].moves, (*seen[j])[g].moves)) << "joiner " << j << " game " << g;
                EXPECT_EQ((*played)[g].line, (*seen[j])[g].line);
            }
            EXPECT_EQ(joiners[j]->ScoreLine(), host->ScoreLine());
            // The boards hold the final position of the last game; earlier games are compared
            // through their recorded moves.
            EXPECT_EQ(joiners[j]->Copy().Owner, host->Engine().Owner) << "the last position as the host has it";
            EXPECT_EQ(joiners[j]->RefusedMoves(), 0);
        }
        EXPECT_TRUE(host->ScoreLine().startsWith(QStringLiteral("score: ")));
    }
}

TEST_F(NetSession, AWrongCodeIsRefusedAndTheGameGoesOn)
{
    auto host = Host(LoopbackHost("n,c1"));
    TJoinConfig wrong = JoinerOf(*host);
    // Well formed and different from the host's code in the last character alone, so it is refused
    // for being wrong and not for its shape.
    wrong.Code = QStringLiteral("K3Y7QY");
    TNetJoiner intruder(wrong);
    intruder.Start();
    ASSERT_TRUE(RunUntil([&] { return intruder.Refusal() != TJoinRefusal::None; }));
    EXPECT_EQ(intruder.Refusal(), TJoinRefusal::WrongCode);
    EXPECT_EQ(intruder.RefusalText(), QStringLiteral("Wrong room code."));
    EXPECT_EQ(host->SeatState(1), TSeatState::Waiting) << "the seat stays free";

    // Comes from the same address as the refused joiner: one wrong code must not shut that address
    // out.
    TNetJoiner player(JoinerOf(*host));
    player.Start();
    ASSERT_TRUE(RunUntil([&] { return player.Finished(); }));
    EXPECT_EQ(player.Seat(), 1);
}

TEST_F(NetSession, FiveWrongCodesLockTheAddressOutForAMinute)
{
    // The host reads this variable as its clock, so it is declared before the host and outlives
    // it. It stands still until the test moves it.
    std::int64_t now = 0;
    THostConfig config = LoopbackHost("n,c1");
    config.Clock = [&now] { return now; };
    auto host = Host(config);
    auto attempt = [&](const QString& code) {
        TJoinConfig c = JoinerOf(*host);
        c.Code = code;
        auto joiner = std::make_unique<TNetJoiner>(c);
        joiner->Start();
        // Ends on either outcome, a refusal or a seat, so that an unexpected one shows up in the
        // checks at once instead of as a timeout.
        EXPECT_TRUE(RunUntil([&] { return joiner->Refusal() != TJoinRefusal::None || joiner->Seat() != 0; }));
        return joiner;
    };
    for (int i = 0; i < WrongCodeLimit; ++i)
        EXPECT_EQ(attempt(QStringLiteral("AAAAAA"))->Refusal(), TJoinRefusal::WrongCode) << i;
    const auto locked = attempt(host->Code());
    EXPECT_EQ(locked->Refusal(), TJoinRefusal::LockedOut) << "even the right code, for a minute";
    EXPECT_EQ(locked->RefusalText(), QStringLiteral("Too many wrong room codes from this address: try again in a minute."));
    // All wrong codes came at time 0, so this is the first millisecond at which the lock is over.
    now += LockoutMs;
    const auto later = attempt(host->Code());
    EXPECT_EQ(later->Refusal(), TJoinRefusal::None);
    EXPECT_EQ(later->Seat(), 1);
}

TEST_F(NetSession, AFullGameAndAnotherVersionAreRefused)
{
    auto host = Host(LoopbackHost("n,c1", 1, 11, 9));
    TNetJoiner first(JoinerOf(*host, 6));
    first.Start();
    ASSERT_TRUE(RunUntil([&] { return first.Seat() != 0; }));
    // Has the right code, but the plan's one network seat is taken, so it is turned away as full.
    TNetJoiner second(JoinerOf(*host));
    second.Start();
    ASSERT_TRUE(RunUntil([&] { return second.Refusal() != TJoinRefusal::None; }));
    EXPECT_EQ(second.Refusal(), TJoinRefusal::Full);
    EXPECT_EQ(second.RefusalText(), QStringLiteral("The game is full."));

    TRawClient newer(host->Port());
    ASSERT_TRUE(newer.Connected());
    // The message has no name and no nonce: a different version must be answered before the other
    // fields are asked for. The answer carries the host's own application version, so that the
    // player can be told which one is needed.
    newer.SendMessage(QCborMap{{QStringLiteral("t"), QStringLiteral("hello")}, {QStringLiteral("v"), ProtocolVersion + 1},
                               {QStringLiteral("app"), QStringLiteral("2.0.0")}});
    // Both the message and the close are awaited; what was received can still be read after the
    // close.
    ASSERT_TRUE(RunUntil([&] { return !newer.Messages().empty() && newer.Closed(); }));
    const QCborMap refusal = newer.Messages().front();
    EXPECT_EQ(refusal.value(QStringLiteral("t")).toString(), QString(msg::Refused));
    EXPECT_EQ(refusal.value(QStringLiteral("why")).toString(), QString(msg::OtherVersion));
    EXPECT_EQ(refusal.value(QStringLiteral("app")).toString(), QStringLiteral("1.0.0"));
    EXPECT_EQ(first.Refusal(), TJoinRefusal::None);
}

TEST_F(NetSession, ALeftSeatIsPlayedByTheComputerAndGivenBack)
{
    THostConfig config = LoopbackHost("n,n", 1, 11, 9);
    // A short absence limit brings the computer in soon, and the large board leaves enough of the
    // game for the player to come back to.
    config.AwayMs = 100;
    config.AwayLevel = 1;
    auto host = Host(config);
    const auto played = RecordGames(*host);
    auto leaving = std::make_unique<TNetJoiner>(JoinerOf(*host, 1));
    TNetJoiner staying(JoinerOf(*host, 1));
    const auto seen = RecordGames(staying);
    leaving->Start();
    // The seat is awaited before the other joiner starts, which fixes who sits in seat 1.
    ASSERT_TRUE(RunUntil([&] { return leaving->Seat() == 1; }));
    staying.Start();
    ASSERT_TRUE(RunUntil([&] { return host->Moves().size() >= 6; }));
    // The token is what claims the seat later, so it is taken before the connection is dropped.
    const QByteArray token = leaving->Token();
    leaving->Drop();
    ASSERT_TRUE(RunUntil([&] { return host->SeatState(1) == TSeatState::Computer; }));
    // Counted after the computer has taken over, so a move of player 1 beyond this point is the
    // computer's.
    const std::size_t before = host->Moves().size();
    ASSERT_TRUE(RunUntil([&] {
        const auto& moves = host->Moves();
        // The size is tested first, which keeps the start of the search within the list.
        return moves.size() >= before + 4 &&
               std::any_of(moves.begin() + long(before), moves.end(), [](const auto& m) { return m.Player == 1; });
    })) << "the computer plays the seat that was left";

    TJoinConfig back = JoinerOf(*host, 1);
    back.RejoinToken = token;
    TNetJoiner rejoined(back);
    const auto seenAgain = RecordGames(rejoined);
    rejoined.Start();
    ASSERT_TRUE(RunUntil([&] { return rejoined.Seat() != 0 || rejoined.Refusal() != TJoinRefusal::None; }));
    EXPECT_EQ(rejoined.Seat(), 1) << "the same seat, not a free one";
    EXPECT_EQ(rejoined.Token(), token);
    EXPECT_EQ(host->SeatState(1), TSeatState::Playing);
    ASSERT_TRUE(RunUntil([&] { return staying.Finished() && rejoined.Finished(); }));
    ASSERT_EQ(played->size(), 1u);
    ASSERT_EQ(seen->size(), 1u);
    EXPECT_TRUE(SameMoves(played->front().moves, seen->front().moves));
    // The player that came back is held to the result line and the final board; the full move list
    // is compared for the one that stayed.
    EXPECT_EQ(seenAgain->front().line, played->front().line);
    EXPECT_EQ(rejoined.Copy().Owner, host->Engine().Owner);
}

// The host's second lifetime on the same port and code, with the seats' tokens and names kept from the first:
// each seat waits for the player who held it and is given to nobody else.
TEST_F(NetSession, ARestartedHostGivesTheKeptSeatsBackToTheirPlayersOnly)
{
    THostConfig config = LoopbackHost("n,n", 1, 7, 7);
    // Without this the game could begin as soon as both seats are filled; the test is about the
    // seats alone.
    config.AutoStart = false;
    // Seats count from 1, so the arrays have one slot more than there are players and slot 0 stays
    // unused.
    std::array<QByteArray, MaxPlayers + 1> tokens{};
    std::array<QString, MaxPlayers + 1> names{};
    {
        // The block ends the first host's life, which frees its port for the second. Tokens,
        // names, port and code are therefore copied out before it closes.
        auto first = Host(config);
        TJoinConfig second = JoinerOf(*first, 2);
        TNetJoiner one(JoinerOf(*first, 1));
        one.Start();
        ASSERT_TRUE(RunUntil([&] { return one.Seat() == 1; }));
        TNetJoiner two(second);
        two.Start();
        ASSERT_TRUE(RunUntil([&] { return two.Seat() == 2; }));
        for (int p = 1; p <= 2; ++p) {
            tokens[p] = first->SeatToken(p);
            names[p] = first->SeatName(p);
        }
        EXPECT_EQ(tokens[1], one.Token());
        EXPECT_EQ(tokens[2], two.Token());
        config.Port = first->Port();
        config.Code = first->Code();
    }
    config.SeatTokens = tokens;
    config.SeatNames = names;
    auto again = Host(config);
    EXPECT_EQ(again->Port(), config.Port);
    EXPECT_EQ(again->SeatState(1), TSeatState::Waiting);
    EXPECT_EQ(again->SeatName(2), QStringLiteral("c2"));

    // Knows the room code but has no token, and a kept seat is not given out on the code alone.
    TNetJoiner stranger(JoinerOf(*again, 3));
    stranger.Start();
    ASSERT_TRUE(RunUntil([&] { return stranger.Refusal() != TJoinRefusal::None || stranger.Seat() != 0; }));
    EXPECT_EQ(stranger.Refusal(), TJoinRefusal::Full) << "both seats wait for their own players";

    // Seat 2 is claimed on purpose: a host that handed out the first waiting seat would give seat
    // 1 and fail the check below.
    TJoinConfig back = JoinerOf(*again, 2);
    back.RejoinToken = tokens[2];
    TNetJoiner two(back);
    two.Start();
    ASSERT_TRUE(RunUntil([&] { return two.Seat() != 0 || two.Refusal() != TJoinRefusal::None; }));
    EXPECT_EQ(two.Seat(), 2) << "its own seat, though seat 1 is waiting too";
    EXPECT_EQ(again->SeatState(2), TSeatState::Playing);
    EXPECT_EQ(again->SeatState(1), TSeatState::Waiting);
}

TEST_F(NetSession, UndoIsARequestThatEveryOtherHumanMustAllow)
{
    for (const bool allow : {true, false}) {
        SCOPED_TRACE(allow ? "allowed" : "refused");
        auto host = Host(LoopbackHost("n,n", 1, 7, 7));
        const auto played = RecordGames(*host);
        TNetJoiner asking(JoinerOf(*host, 1));
        TJoinConfig otherConfig = JoinerOf(*host, 1);
        // The joiner answers an undo request by this setting; the undoAsked handler below merely
        // counts.
        otherConfig.AllowUndo = allow;
        TNetJoiner other(otherConfig);
        const auto seen = RecordGames(other);
        int turns = 0, asked = 0, results = 0, done = 0;
        std::size_t movesAtAsk = 0;
        QObject::connect(&asking, &TNetJoiner::turn, [&](int player) {
            // Turns of the other seat are not counted, and the equality holds once, so a turn that
            // is announced again after the undo does not ask a second time.
            if (player == asking.Seat() && ++turns == 3) {
                movesAtAsk = asking.Moves().size();
                asking.RequestUndo();
            }
        });
        QObject::connect(&other, &TNetJoiner::undoAsked, [&](int player) {
            EXPECT_EQ(player, asking.Seat());
            ++asked;
        });
        QObject::connect(&asking, &TNetJoiner::undoResult, [&](bool d) {
            ++results;
            // Adds 1 for an undo that was carried out and 0 for one refused, so done tells the two
            // passes apart while results is 1 in both.
            done += d;
        });
        std::size_t shortest = 1000;
        QObject::connect(&asking, &TNetJoiner::undoResult, [&] { shortest = asking.Moves().size(); });
        asking.Start();
        ASSERT_TRUE(RunUntil([&] { return asking.Seat() != 0; }));
        other.Start();
        ASSERT_TRUE(RunUntil([&] { return asking.Finished() && other.Finished(); }));
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(results, 1);
        EXPECT_EQ(done, allow ? 1 : 0);
        if (allow) {
            EXPECT_LT(shortest, movesAtAsk + 1) << "moves were taken back";
        }
        ASSERT_EQ(seen->size(), 1u);
        // The histories must match after the undo too: moves taken back have to vanish from the
        // host's list and the joiner's alike.
        EXPECT_TRUE(SameMoves(played->front().moves, seen->front().moves));
        EXPECT_EQ(asking.ResultLines(), other.ResultLines());
    }
}

} // namespace
