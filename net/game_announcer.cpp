/*
 * Works out the broadcast addresses that go with the address a host listens on, opens a UDP socket
 * for each source address and writes every encoded announcement through all of them. The targets
 * are worked out once, in the constructor, so a network that comes up later is not picked up.
 * targets_ and sockets_ run in parallel: entry i of one belongs to entry i of the other, and Send
 * relies on that.
 */
#include "game_announcer.h"

#include <QNetworkInterface>
#include <QUdpSocket>

#include <algorithm>

TGameAnnouncer::TGameAnnouncer(const QHostAddress& listening, quint16 udpPort)
    : udpPort_(udpPort), targets_(TargetsFor(listening))
{
    // One socket bound to each source address, so that a datagram leaves by that address's interface.
    for (const Target& t : targets_) {
        auto* socket = new QUdpSocket;
        if (!socket->bind(t.Source, 0)) {
            delete socket;
            // A failed bind still leaves a null in its place, which keeps the two lists in step;
            // Send skips it.
            socket = nullptr;
        }
        sockets_.append(socket);
    }
}

TGameAnnouncer::~TGameAnnouncer() { qDeleteAll(sockets_); }

QList<TGameAnnouncer::Target> TGameAnnouncer::TargetsFor(const QHostAddress& listening)
{
    QList<Target> targets;
    if (listening.isLoopback())
        return targets;
    const bool any = listening == QHostAddress::Any || listening == QHostAddress::AnyIPv4 ||
                     listening == QHostAddress::AnyIPv6;
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        const QNetworkInterface::InterfaceFlags flags = nic.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack) || !(flags & QNetworkInterface::CanBroadcast))
            continue;
        const QList<QNetworkAddressEntry> entries = nic.addressEntries();
        // The interface of the address listened on: every IPv4 network it has.
        const bool ours = any || std::any_of(entries.begin(), entries.end(), [&](const QNetworkAddressEntry& e) {
                              // The tolerant comparison lets an IPv4 address in its IPv6-mapped
                              // form match the interface's plain IPv4 one.
                              return e.ip().isEqual(listening, QHostAddress::TolerantConversion);
                          });
        if (!ours)
            continue;
        for (const QNetworkAddressEntry& e : entries)
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol && !e.broadcast().isNull() && !e.ip().isLoopback())
                targets.append({e.ip(), e.broadcast()});
    }
    return targets;
}

void TGameAnnouncer::Send(const TAnnouncement& announcement)
{
    const QByteArray datagram = EncodeAnnouncement(announcement);
    for (qsizetype i = 0; i < targets_.size(); ++i)
        if (sockets_[i])
            sockets_[i]->writeDatagram(datagram, targets_[i].Broadcast, udpPort_);
}
