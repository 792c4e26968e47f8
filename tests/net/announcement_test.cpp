/*
 * Checks how a game is made known by datagram, from the encoded bytes to the entry a player could
 * join. A valid sample is encoded and read back, then spoiled in one respect at a time to see it
 * refused. The announcer's choice of addresses is tested apart from that. The list is fed directly
 * through Take, with invented senders, and then through a real loopback socket, where entries
 * appear only while the test waits in RunUntil.
 */
#include "net_fixture.h"

#include <announcement.h>
#include <game_announcer.h>
#include <game_list.h>
#include <protocol.h>

#include <gtest/gtest.h>

#include <QCborMap>
#include <QCborValue>
#include <QUdpSocket>

namespace {

// Must stay valid in every field: the refusal cases spoil one thing in it, and would prove nothing
// if it were refused already.
TAnnouncement Sample() { return {QStringLiteral("den"), QStringLiteral("1.0.0"), 9, 7, 2, 7373}; }

// Swaps one key of a good datagram, or drops it when the value is undefined, as a default
// QCborValue is. The rest stays valid, so a refusal can only come from that key.
QByteArray Changed(const char* key, const QCborValue& value)
{
    QCborMap m = QCborValue::fromCbor(EncodeAnnouncement(Sample())).toMap();
    if (value.isUndefined())
        m.remove(QString::fromLatin1(key));
    else
        m.insert(QString::fromLatin1(key), value);
    return QCborValue(m).toCbor();
}

TEST(Announcement, ReadsBackWhatIsSent)
{
    const QByteArray datagram = EncodeAnnouncement(Sample());
    EXPECT_LE(datagram.size(), MaxAnnouncementBytes);
    EXPECT_EQ(ParseAnnouncement(datagram), Sample());
    TAnnouncement longName = Sample();
    // 100 letters and a control character come back as the first MaxNameLength letters, so an
    // overlong name is cut, not refused, on this path.
    longName.HostName = QString(100, QLatin1Char('x')) + QChar(7);
    const std::optional<TAnnouncement> read = ParseAnnouncement(EncodeAnnouncement(longName));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->HostName, QString(MaxNameLength, QLatin1Char('x'))) << "a name as the host keeps names";
}

TEST(Announcement, RefusesEveryDatagramThatIsNotOne)
{
    // The pad text alone has MaxAnnouncementBytes characters, so the map around it takes the
    // datagram over the limit. The last case is a whole valid map plus one byte, which a parser
    // that stops after the first value would accept.
    const struct {
        const char* name;
        QByteArray datagram;
    } cases[] = {
        {"empty", {}},
        {"not CBOR", QByteArray("\xff\x13\x88", 3)},
        {"not a map", QCborValue(7).toCbor()},
        {"a frame's message", QCborValue(QCborMap{{QStringLiteral("t"), QStringLiteral("hello")}}).toCbor()},
        {"another version", Changed("v", ProtocolVersion + 1)},
        {"no port", Changed("port", QCborValue())},
        {"port 0", Changed("port", 0)},
        {"port too big", Changed("port", 65536)},
        {"no free seat", Changed("free", 0)},
        {"five free seats", Changed("free", 5)},
        {"field too wide", Changed("w", MaxColumns + 1)},
        {"field too low", Changed("h", 1)},
        {"name not text", Changed("name", 3)},
        {"name too long", Changed("name", QString(4 * MaxNameLength + 1, QLatin1Char('x')))},
        {"too large", Changed("pad", QString(MaxAnnouncementBytes, QLatin1Char('x')))},
        {"bytes after the map", EncodeAnnouncement(Sample()) + QByteArray("\x01", 1)},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ParseAnnouncement(c.datagram)) << c.name;
}

TEST(Announcement, NothingIsAnnouncedFromLoopback)
{
    for (const QHostAddress& a : {QHostAddress(QHostAddress::LocalHost), QHostAddress(QHostAddress::LocalHostIPv6),
                                  QHostAddress(QStringLiteral("127.0.0.5"))})
        EXPECT_TRUE(TGameAnnouncer::TargetsFor(a).isEmpty()) << a.toString().toStdString();
    // An address no interface here has: no interface is its own.
    EXPECT_TRUE(TGameAnnouncer::TargetsFor(QHostAddress(QStringLiteral("192.0.2.77"))).isEmpty());
    // On a machine with no network but loopback this list may be empty, and the loop then checks
    // nothing.
    for (const TGameAnnouncer::Target& t : TGameAnnouncer::TargetsFor(QHostAddress::Any)) {
        EXPECT_FALSE(t.Source.isLoopback());
        EXPECT_FALSE(t.Broadcast.isLoopback());
    }

    EnsureApplication();
    THostConfig config = LoopbackHost("n,c1");
    // Even with announcing switched on, a host listening on loopback must end up with no targets.
    config.Announce = true;
    TNetHost host(config);
    ASSERT_TRUE(host.Listen(nullptr));
    EXPECT_TRUE(host.AnnounceTargets().isEmpty());
}

TEST(GameList, GathersOneEntryAGameAndForgetsTheSilent)
{
    EnsureApplication();
    TGameList list;
    int changes = 0;
    QObject::connect(&list, &TGameList::gamesChanged, [&] { ++changes; });
    const QHostAddress a(QStringLiteral("10.1.2.3")), b(QStringLiteral("fe80::1"));
    list.Take(EncodeAnnouncement(Sample()), a);
    list.Take(EncodeAnnouncement(Sample()), a);
    EXPECT_EQ(changes, 1) << "the same game again changes nothing";
    TAnnouncement fewer = Sample();
    fewer.FreeSeats = 1;
    list.Take(EncodeAnnouncement(fewer), a);
    EXPECT_EQ(changes, 2);
    // Address and port together tell games apart: the same address with port 7000 is a second
    // entry, and the same port from b a third. The junk and the null sender add none.
    TAnnouncement otherPort = Sample();
    otherPort.Port = 7000;
    list.Take(EncodeAnnouncement(otherPort), a);
    list.Take(EncodeAnnouncement(Sample()), b);
    list.Take(QByteArray("junk"), a);
    list.Take(EncodeAnnouncement(Sample()), QHostAddress());
    ASSERT_EQ(list.Games().size(), 3u);
    EXPECT_EQ(list.Games()[0].Announcement.FreeSeats, 1);
    EXPECT_EQ(TGameList::JoinAddress(list.Games()[0]), QStringLiteral("10.1.2.3:7373"));
    EXPECT_EQ(TGameList::JoinAddress(list.Games()[1]), QStringLiteral("10.1.2.3:7000"));
    // An IPv6 address needs the brackets, or its own colons would run into the one before the
    // port.
    EXPECT_EQ(TGameList::JoinAddress(list.Games()[2]), QStringLiteral("[fe80::1]:7373"));
    for (int i = 0; i < 100; ++i)
        list.Take(EncodeAnnouncement(Sample()), QHostAddress(quint32(0x0a000000 + i)));
    EXPECT_LE(list.Games().size(), 64u) << "made-up hosts do not grow the list without end";
    ASSERT_TRUE(RunUntil([&] { return list.Games().empty(); }, AnnouncementExpiryMs + 2000));
}

TEST(GameList, ReadsDatagramsFromItsSocket)
{
    EnsureApplication();
    // A free UDP port on loopback, found by binding to port 0 first.
    QUdpSocket probe;
    ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
    // Read before close, which resets the local port to 0; the close then frees the port for the
    // list to bind.
    const quint16 port = probe.localPort();
    probe.close();
    TGameList list;
    ASSERT_TRUE(list.Listen(port, nullptr));
    QUdpSocket sender;
    // Junk goes first, so the valid datagram also shows that the reader carries on after one it
    // refuses.
    sender.writeDatagram(QByteArray("junk"), QHostAddress::LocalHost, port);
    sender.writeDatagram(EncodeAnnouncement(Sample()), QHostAddress::LocalHost, port);
    ASSERT_TRUE(RunUntil([&] { return !list.Games().empty(); }, 5000));
    EXPECT_EQ(list.Games().size(), 1u);
    EXPECT_EQ(list.Games()[0].Address, QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(list.Games()[0].Announcement, Sample());
}

} // namespace
