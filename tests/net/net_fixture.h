#pragma once
#include <net_host.h>
#include <net_joiner.h>

#include <QTcpSocket>

#include <functional>
#include <memory>
#include <string>

// The tests' Qt application, made once.
void EnsureApplication();
// Runs the event loop until `done` holds or `timeoutMs` have passed; true when it holds.
bool RunUntil(const std::function<bool()>& done, int timeoutMs = 20000);
// Runs the event loop for a while.
void RunFor(int ms);

// A host on 127.0.0.1, a free port, code "K3Y7QZ", from plan written as kuvek-cli host writes them ("n,c2,x").
THostConfig LoopbackHost(const std::string& plan, int games = 1, int width = 6, int height = 5);
TJoinConfig JoinerOf(const TNetHost& host, int level = 1);

// What a joiner saw of one game.
struct TSeenGame {
    std::vector<TNetJoiner::SeenMove> moves;
    QString line;
};
// What a host played of one game.
struct TPlayedGame {
    std::vector<TNetHost::PlayedMove> moves;
    QString line;
};
// Keeps each game's moves and result line as they end.
std::shared_ptr<std::vector<TPlayedGame>> RecordGames(TNetHost& host);
std::shared_ptr<std::vector<TSeenGame>> RecordGames(TNetJoiner& joiner);
bool SameMoves(const std::vector<TNetHost::PlayedMove>& played, const std::vector<TNetJoiner::SeenMove>& seen);

// A connection that sends whatever a test makes it send, and keeps the messages it gets.
class TRawClient {
public:
    explicit TRawClient(quint16 port);
    bool Connected(int timeoutMs = 5000);
    void Send(const QByteArray& bytes);
    void SendMessage(const QCborMap& message);
    // The messages that have come so far.
    std::vector<QCborMap> Messages();
    bool Closed() const { return socket_->state() == QAbstractSocket::UnconnectedState; }
    QTcpSocket& Socket() { return *socket_; }

private:
    std::unique_ptr<QTcpSocket> socket_;
    QByteArray buffer_;
};
