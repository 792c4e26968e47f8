#pragma once
#include "announcement.h"

#include <QHostAddress>
#include <QList>

class QUdpSocket;

// Sends a hosted game's announcement as a broadcast on the network of the address the host listens on: on
// that address's interface alone, on every interface that has a broadcast address when it listens on all of
// them, and nowhere when it listens on loopback.
class TGameAnnouncer {
public:
    TGameAnnouncer(const QHostAddress& listening, quint16 udpPort);
    ~TGameAnnouncer();
    TGameAnnouncer(const TGameAnnouncer&) = delete;
    TGameAnnouncer& operator=(const TGameAnnouncer&) = delete;

    // The broadcast addresses the announcement goes to (the source address of each beside it).
    struct Target {
        QHostAddress Source, Broadcast;
    };
    const QList<Target>& Targets() const { return targets_; }
    void Send(const TAnnouncement& announcement);

    static QList<Target> TargetsFor(const QHostAddress& listening);

private:
    quint16 udpPort_;
    QList<Target> targets_;
    QList<QUdpSocket*> sockets_;
};
