#include "net_fixture.h"

#include <messages.h>
#include <protocol.h>
#include <room_code.h>

#include <gtest/gtest.h>

#include <QCborMap>

namespace {

QCborMap Typed(QLatin1String type) { return QCborMap{{QStringLiteral("t"), QString(type)}}; }

class NetLiveness : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }
};

// A joined peer that sends nothing (its link cut without a word) is taken for gone: its seat waits as for one
// who left; a joiner that keeps talking keeps its seat over the same time.
TEST_F(NetLiveness, ASilentPeerIsTakenForGone)
{
    THostConfig config = LoopbackHost("n,n");
    config.SilenceMs = 2500;
    config.AwayMs = 600000;
    TNetHost host(config);
    ASSERT_TRUE(host.Listen(nullptr));
    TRawClient silent(host.Port());
    ASSERT_TRUE(silent.Connected());
    QCborMap hello = Typed(msg::Hello);
    const QByteArray nonce(NonceBytes, 'n');
    hello.insert(QStringLiteral("v"), ProtocolVersion);
    hello.insert(QStringLiteral("app"), QStringLiteral("1.0.0"));
    hello.insert(QStringLiteral("name"), QStringLiteral("mute"));
    hello.insert(QStringLiteral("nonce"), nonce);
    silent.SendMessage(hello);
    ASSERT_TRUE(RunUntil([&] { return !silent.Messages().empty(); }));
    const QByteArray hostNonce = silent.Messages().front().value(QStringLiteral("nonce")).toByteArray();
    QCborMap proof = Typed(msg::Proof);
    proof.insert(QStringLiteral("mac"), JoinerProof(host.Code(), hostNonce, nonce));
    silent.SendMessage(proof);
    ASSERT_TRUE(RunUntil([&] { return host.SeatState(1) == TSeatState::Playing; }));
    TNetJoiner talking(JoinerOf(host));
    talking.Start();
    ASSERT_TRUE(RunUntil([&] { return host.SeatState(2) == TSeatState::Playing; }));

    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(RunUntil([&] { return host.SeatState(1) == TSeatState::Away; }, 5000));
    EXPECT_GE(clock.elapsed(), 1500);
    bool pinged = false;
    for (const QCborMap& m : silent.Messages())
        pinged = pinged || m.value(QStringLiteral("t")).toString() == msg::Ping;
    EXPECT_TRUE(pinged) << "the host pings a joined peer";
    RunFor(1500);
    EXPECT_EQ(host.SeatState(2), TSeatState::Playing);
    EXPECT_EQ(talking.Refusal(), TJoinRefusal::None);
    EXPECT_TRUE(RunUntil([&] { return silent.Closed(); }, 5000));
}

// A joiner that hears nothing from the host for its silence takes the connection for lost: with time to rejoin
// it gets the same seat back on a new connection, the game as it stands; without, it ends with one line.
TEST_F(NetLiveness, AJoinerThatHearsNothingRejoinsOrGivesUp)
{
    for (const int rejoinMs : {20000, 0}) {
        SCOPED_TRACE(rejoinMs);
        THostConfig config = LoopbackHost("n,c1");
        config.AwayMs = 600000;
        TNetHost host(config);
        ASSERT_TRUE(host.Listen(nullptr));
        TJoinConfig join = JoinerOf(host);
        // Played by hand and never moved: the game waits on this seat, and the host's pings are all it says.
        join.Computer = false;
        join.SilenceMs = 1;
        join.RejoinMs = rejoinMs;
        TNetJoiner joiner(join);
        int lost = 0, turns = 0;
        QObject::connect(&joiner, &TNetJoiner::connectionLost, [&] { ++lost; });
        QObject::connect(&joiner, &TNetJoiner::turn, [&](int p) { turns += p == 1; });
        joiner.Start();
        ASSERT_TRUE(RunUntil([&] { return joiner.Seat() == 1 && turns == 1; }));
        const QByteArray token = joiner.Token();
        if (rejoinMs > 0) {
            ASSERT_TRUE(RunUntil([&] { return joiner.Rejoins() >= 1; }, 10000));
            EXPECT_GE(lost, 1);
            EXPECT_EQ(joiner.Seat(), 1);
            EXPECT_EQ(joiner.Token(), token);
            EXPECT_EQ(joiner.Refusal(), TJoinRefusal::None);
            ASSERT_TRUE(RunUntil([&] { return turns >= 2; })) << "the rejoined seat is told it is to move";
            EXPECT_EQ(host.SeatState(1), TSeatState::Playing);
            EXPECT_EQ(joiner.Copy().Owner, host.Engine().Owner);
        } else {
            ASSERT_TRUE(RunUntil([&] { return joiner.Refusal() != TJoinRefusal::None; }, 10000));
            EXPECT_EQ(joiner.Refusal(), TJoinRefusal::Lost);
            EXPECT_EQ(joiner.RefusalText(), QStringLiteral("The host has left."));
            EXPECT_EQ(lost, 0);
            ASSERT_TRUE(RunUntil([&] { return host.SeatState(1) == TSeatState::Away; }));
        }
    }
}

} // namespace
