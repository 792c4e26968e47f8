/*
 * Runs hosts and joiners for the network tests in one process, over loopback and on one event
 * loop. A test has a host listen, derives joiners from it, then waits in RunUntil, which turns the
 * loop so that sockets and timers get on. The recorders hang on the end-of-game signals, so they
 * must be attached before a game ends.
 */
#include "net_fixture.h"

#include <frame_reader.h>
#include <protocol.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

void EnsureApplication()
{
    // QCoreApplication keeps references to these for its whole life, so they cannot be plain
    // locals.
    static int argc = 1;
    static char name[] = "net_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

bool RunUntil(const std::function<bool()>& done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline on each pass, so a result that comes in the last
    // slice of events still counts.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void RunFor(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

THostConfig LoopbackHost(const std::string& plan, int games, int width, int height)
{
    THostConfig config;
    config.Address = QHostAddress::LocalHost;
    // Port 0 lets the system pick a free port.
    config.Port = 0;
    config.Code = QStringLiteral("K3Y7QZ");
    config.Width = width;
    config.Height = height;
    config.Games = games;
    config.AppVersion = QStringLiteral("1.0.0");
    // A host on loopback announces nothing anyway; the tests say so twice.
    config.Announce = false;
    int seat = 1;
    // A step of 2 skips an entry and its comma; 'c' takes one more for its level digit. "n,c2,x"
    // reads at 0, 2 and 5: seat 1 network, seat 2 computer of level 2, seat 3 left at its default.
    for (std::size_t at = 0; at < plan.size() && seat <= MaxPlayers; at += 2, ++seat) {
        const char c = plan[at];
        if (c == 'n')
            config.Seats[seat] = {TSeatKind::Network};
        else if (c == 'c')
            config.Seats[seat] = {TSeatKind::Computer, plan[at + 1] - '0'}, ++at;
    }
    return config;
}

TJoinConfig JoinerOf(const TNetHost& host, int level)
{
    TJoinConfig config;
    config.Host = QStringLiteral("127.0.0.1");
    // The port is known once the host listens, so call this after Listen.
    config.Port = host.Port();
    config.Code = host.Code();
    config.Name = QStringLiteral("c%1").arg(level);
    config.Player = {KindComputer, false, std::uint8_t(level)};
    config.AppVersion = QStringLiteral("1.0.0");
    return config;
}

std::shared_ptr<std::vector<TPlayedGame>> RecordGames(TNetHost& host)
{
    auto games = std::make_shared<std::vector<TPlayedGame>>();
    // The lambda shares ownership of the list, and the connection ends with the host it refers to.
    QObject::connect(&host, &TNetHost::gameEnded, &host,
                     [games, &host](int, const QString& line) { games->push_back({host.Moves(), line}); });
    return games;
}

std::shared_ptr<std::vector<TSeenGame>> RecordGames(TNetJoiner& joiner)
{
    auto games = std::make_shared<std::vector<TSeenGame>>();
    QObject::connect(&joiner, &TNetJoiner::gameEnded, &joiner,
                     [games, &joiner](const QString& line) { games->push_back({joiner.Moves(), line}); });
    return games;
}

bool SameMoves(const std::vector<TNetHost::PlayedMove>& played, const std::vector<TNetJoiner::SeenMove>& seen)
{
    if (played.size() != seen.size())
        return false;
    for (std::size_t i = 0; i < played.size(); ++i) {
        const auto& a = played[i];
        const auto& b = seen[i];
        if (a.Player != b.Player || a.FromCol != b.FromCol || a.FromRow != b.FromRow || a.ToCol != b.ToCol ||
            a.ToRow != b.ToRow)
            return false;
    }
    return true;
}

TRawClient::TRawClient(quint16 port) : socket_(std::make_unique<QTcpSocket>())
{
    socket_->connectToHost(QHostAddress::LocalHost, port);
}

bool TRawClient::Connected(int timeoutMs)
{
    return RunUntil([this] { return socket_->state() == QAbstractSocket::ConnectedState; }, timeoutMs);
}

void TRawClient::Send(const QByteArray& bytes) { socket_->write(bytes); }

void TRawClient::SendMessage(const QCborMap& message) { Send(EncodeFrame(message)); }

std::vector<QCborMap> TRawClient::Messages()
{
    // The bytes are kept and decoded from the start on each call, so the result is all messages so
    // far, not just new ones, and a half-received frame is completed by a later call.
    buffer_ += socket_->readAll();
    TFrameReader reader;
    reader.Append(buffer_);
    std::vector<QCborMap> messages;
    while (std::optional<QCborMap> m = reader.Next())
        messages.push_back(*m);
    return messages;
}
