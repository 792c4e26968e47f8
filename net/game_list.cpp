/*
 * Gathers the announcements heard on a UDP port into a list of games and drops those that fall
 * silent. A datagram goes from Read to Take, which parses it and either refreshes the game with
 * the same sender and announced port or adds a new one, while a timer runs Expire twice a second.
 * Both take the time from one clock started in the constructor.
 */
#include "game_list.h"

#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

TGameList::TGameList(QObject* parent) : QObject(parent), socket_(new QUdpSocket(this)), expiry_(new QTimer(this))
{
    clock_.start();
    connect(socket_, &QUdpSocket::readyRead, this, &TGameList::Read);
    connect(expiry_, &QTimer::timeout, this, &TGameList::Expire);
    expiry_->start(500);
}

TGameList::~TGameList() = default;

bool TGameList::Listen(quint16 udpPort, QString* error)
{
    // Sharing the port lets several programs on one machine listen for announcements at the same
    // time.
    if (socket_->bind(QHostAddress::AnyIPv4, udpPort, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        return true;
    if (error)
        *error = socket_->errorString();
    return false;
}

QString AddressWithPort(const QHostAddress& address, quint16 port)
{
    // A colon in the text marks an IPv6 address; without the brackets its port would read as one
    // more group.
    const QString text = address.toString();
    return (text.contains(QLatin1Char(':')) ? QLatin1Char('[') + text + QLatin1Char(']') : text) + QLatin1Char(':') +
           QString::number(port);
}

QString TGameList::JoinAddress(const Game& game) { return AddressWithPort(game.Address, game.Announcement.Port); }

void TGameList::Read()
{
    while (socket_->hasPendingDatagrams()) {
        // One byte beyond the limit is asked for, so that an oversized datagram can be told from
        // one that just fits.
        const QNetworkDatagram datagram = socket_->receiveDatagram(MaxAnnouncementBytes + 1);
        Take(datagram.data(), datagram.senderAddress());
    }
}

void TGameList::Take(const QByteArray& datagram, const QHostAddress& sender)
{
    const std::optional<TAnnouncement> a = ParseAnnouncement(datagram);
    if (!a || sender.isNull())
        return;
    // An IPv4 sender as it arrives on a dual socket is shown as IPv4.
    bool isV4 = false;
    const quint32 v4 = sender.toIPv4Address(&isV4);
    const QHostAddress address = isV4 ? QHostAddress(v4) : sender;
    const std::int64_t now = clock_.elapsed();
    for (Game& g : games_)
        if (g.Address == address && g.Announcement.Port == a->Port) {
            // An unchanged repeat only renews the time and raises no signal.
            g.heardMs = now;
            if (g.Announcement != *a) {
                g.Announcement = *a;
                emit gamesChanged();
            }
            return;
        }
    // A flood of made-up hosts cannot grow the list without end.
    if (games_.size() >= 64)
        return;
    games_.push_back({*a, address, now});
    emit gamesChanged();
}

void TGameList::Expire()
{
    const std::int64_t now = clock_.elapsed();
    if (std::erase_if(games_, [now](const Game& g) { return now - g.heardMs > AnnouncementExpiryMs; }) > 0)
        emit gamesChanged();
}
