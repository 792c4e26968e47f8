#include "net_fixture.h"

#include <messages.h>
#include <protocol.h>
#include <room_code.h>

#include <gtest/gtest.h>

#include <QCborArray>
#include <QCborMap>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtEndian>

namespace {

QCborMap Typed(const char* type) { return QCborMap{{QStringLiteral("t"), QString::fromLatin1(type)}}; }

class HostileClient : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }
};

// Everything a hostile peer sends at once, with a real joiner playing through it: the joiner sees every move, the
// host ends the bad connections, and the host's game comes to its end.
TEST_F(HostileClient, TheGameGoesOnAndTheJoinerSeesEveryMove)
{
    THostConfig config = LoopbackHost("n,n,c1", 1, 11, 9);
    config.AuthTimeoutMs = 500;
    TNetHost host(config);
    ASSERT_TRUE(host.Listen(nullptr));
    const auto played = RecordGames(host);

    TNetJoiner player(JoinerOf(host, 2));
    const auto seen = RecordGames(player);
    player.Start();
    ASSERT_TRUE(RunUntil([&] { return player.Seat() == 1; }));

    // A joiner with the code that plays its own seat and also sends what it should not.
    TNetJoiner rogue(JoinerOf(host, 1));
    rogue.Start();
    ASSERT_TRUE(RunUntil([&] { return rogue.Seat() == 2; }));
    ASSERT_TRUE(RunUntil([&] { return host.Moves().size() >= 3; }));

    const int seatOfPlayer = player.Seat();
    for (int i = 0; i < 50; ++i) {
        rogue.RequestMove(1, 1, 2, 2);                                   // the other seat's corner, or out of turn
        rogue.RequestMove(1, 1, 5, 5);                                   // never a legal move
        rogue.RequestUndo();                                             // a flood of undo asks
    }
    // Moves for the other seat: from wherever its chips stand now.
    const TBoard& board = host.Engine().Owner;
    for (int c = 1; c <= 11; ++c)
        for (int r = 1; r <= 9; ++r)
            if (board(c, r) == seatOfPlayer && c < 11)
                rogue.RequestMove(c, r, c + 1, r);
    // Tiny valid messages past the rate limit.
    QByteArray tiny;
    for (int i = 0; i < 400; ++i) {
        QCborMap seenMessage = Typed("seen");
        seenMessage.insert(QStringLiteral("n"), 1);
        tiny += EncodeFrame(seenMessage);
    }
    rogue.SendRaw(tiny);

    std::vector<std::unique_ptr<TRawClient>> raw;
    auto open = [&](int count) {
        for (int i = 0; i < count; ++i)
            raw.push_back(std::make_unique<TRawClient>(host.Port()));
    };
    open(4);
    ASSERT_TRUE(raw[3]->Connected());
    raw[0]->Send(QByteArray(4, '\xff'));              // a frame of 4 GiB
    raw[1]->Send(QByteArray(4, '\0') + QByteArray(1000, '\0')); // a run of empty frames
    QByteArray noise(4096, '\0');
    for (char& b : noise)
        b = char(QRandomGenerator::global()->bounded(256));
    raw[2]->Send(noise);
    QByteArray many;
    for (int i = 0; i < 100000; ++i)
        many += QByteArray("\x00\x00\x00\x01\xa0", 5); // 10^5 tiny frames of an empty map
    raw[3]->Send(many);
    // Connections that never prove anything: the pending ones past the limit are closed at once, the rest at
    // the time limit.
    open(60);

    ASSERT_TRUE(RunUntil([&] { return raw[0]->Closed() && raw[1]->Closed() && raw[2]->Closed() && raw[3]->Closed(); }, 5000))
        << "malformed input ends its connection";
    // The whole 11x9 game: generous, for a sanitizer build on a loaded machine.
    ASSERT_TRUE(RunUntil([&] { return player.Finished(); }, 180000));
    ASSERT_TRUE(RunUntil([&] { return std::all_of(raw.begin(), raw.end(), [](const auto& r) { return r->Closed(); }); }, 5000))
        << "connections that never authenticate are ended";
    EXPECT_EQ(player.Refusal(), TJoinRefusal::None);
    EXPECT_EQ(rogue.Refusal(), TJoinRefusal::None) << "wrong moves are refused, not punished";
    EXPECT_GT(rogue.RefusedMoves(), 100);
    ASSERT_EQ(played->size(), 1u);
    ASSERT_EQ(seen->size(), 1u);
    EXPECT_TRUE(SameMoves(played->front().moves, seen->front().moves)) << "every move reached the joiner";
    EXPECT_EQ(played->front().line, seen->front().line);
    EXPECT_LE(host.Connections(), 2);
}

// A seated peer that keeps sending past the rate limit is closed after a while; its seat waits as for one who left,
// and the other joiner plays on.
TEST_F(HostileClient, AFloodThatGoesOnEndsItsConnection)
{
    THostConfig config = LoopbackHost("n,n", 1, 11, 9);
    config.AwayMs = 100;
    TNetHost host(config);
    ASSERT_TRUE(host.Listen(nullptr));
    TNetJoiner flooder(JoinerOf(host, 1));
    flooder.Start();
    ASSERT_TRUE(RunUntil([&] { return flooder.Seat() == 1; }));
    TNetJoiner player(JoinerOf(host, 1));
    player.Start();
    ASSERT_TRUE(RunUntil([&] { return player.Seat() == 2; }));
    QCborMap seenMessage = Typed("seen");
    seenMessage.insert(QStringLiteral("n"), 1);
    QByteArray flood;
    for (int i = 0; i < 20 * MaxMessagesPerSecond; ++i)
        flood += EncodeFrame(seenMessage);
    flooder.SendRaw(flood);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(RunUntil([&] { return host.SeatState(1) != TSeatState::Playing; }, 10000));
    EXPECT_GE(clock.elapsed(), MaxFloodMs - 100) << "the limit slows a flood down before it ends it";
    // The whole 11x9 game: generous, for a sanitizer build on a loaded machine.
    ASSERT_TRUE(RunUntil([&] { return player.Finished(); }, 180000));
    EXPECT_EQ(player.Refusal(), TJoinRefusal::None);
}

// A peer that sends a message of the right type with the wrong fields is closed; the game waits for it no more
// than for one who left.
TEST_F(HostileClient, MalformedFieldsEndTheConnection)
{
    const QCborMap cases[] = {
        Typed("proof"),
        QCborMap{{QStringLiteral("t"), QStringLiteral("hello")}, {QStringLiteral("v"), QStringLiteral("1")}},
        QCborMap{{QStringLiteral("t"), QStringLiteral("hello")}, {QStringLiteral("v"), 1}, {QStringLiteral("name"), 5},
                 {QStringLiteral("nonce"), QByteArray(NonceBytes, 'x')}},
        QCborMap{{QStringLiteral("t"), QStringLiteral("hello")}, {QStringLiteral("v"), 1},
                 {QStringLiteral("name"), QStringLiteral("a")}, {QStringLiteral("nonce"), QByteArray(3, 'x')}},
    };
    THostConfig config = LoopbackHost("n,c1");
    TNetHost host(config);
    ASSERT_TRUE(host.Listen(nullptr));
    for (const QCborMap& m : cases) {
        TRawClient client(host.Port());
        ASSERT_TRUE(client.Connected());
        client.SendMessage(m);
        EXPECT_TRUE(RunUntil([&] { return client.Closed(); }, 5000)) << m.toCborValue().toDiagnosticNotation().toStdString();
    }
    EXPECT_EQ(host.SeatState(1), TSeatState::Waiting);
}

} // namespace
