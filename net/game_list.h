#pragma once
#include "announcement.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>

#include <vector>

class QTimer;
class QUdpSocket;

// "ADDR:PORT" as a joiner gives it, an IPv6 address in brackets.
QString AddressWithPort(const QHostAddress& address, quint16 port);

// The games hosted on the local network, gathered from their announcements, for a "Join game" list. A game
// leaves the list when it has not been heard of for AnnouncementExpiryMs (its seats are filled or it ended).
class TGameList final : public QObject {
    Q_OBJECT
public:
    explicit TGameList(QObject* parent = nullptr);
    ~TGameList() override;

    // Starts listening on the UDP port on every address; false with the reason when the port cannot be had.
    bool Listen(quint16 udpPort, QString* error);

    struct Game {
        TAnnouncement Announcement;
        QHostAddress Address;
        std::int64_t heardMs = 0;
    };
    const std::vector<Game>& Games() const { return games_; }
    // "ADDR:PORT" to join a game by, IPv6 in brackets.
    static QString JoinAddress(const Game& game);

    // Takes one datagram as if it had arrived from `sender` (the socket's reading uses it too).
    void Take(const QByteArray& datagram, const QHostAddress& sender);

signals:
    void gamesChanged();

private:
    void Read();
    void Expire();

    QUdpSocket* socket_;
    QTimer* expiry_;
    QElapsedTimer clock_;
    std::vector<Game> games_;
};
