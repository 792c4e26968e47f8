#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

// A host's announcement on the local network: one UDP datagram of a CBOR map, sent once a second while seats
// are free (README.md, "Network protocol").
inline constexpr quint16 AnnouncePort = 7374;
inline constexpr int AnnounceMs = 1000;
inline constexpr int MaxAnnouncementBytes = 512;
// A game not heard of for this long leaves the list.
inline constexpr int AnnouncementExpiryMs = 3500;

struct TAnnouncement {
    QString HostName;
    QString App;
    int Width = 0, Height = 0;
    int FreeSeats = 0;
    quint16 Port = 0; // the game's TCP port; the address is the datagram's sender
    bool operator==(const TAnnouncement&) const = default;
};

QByteArray EncodeAnnouncement(const TAnnouncement& announcement);
// Nothing for a datagram that is not a Kuvek announcement of this protocol version or breaks a limit.
std::optional<TAnnouncement> ParseAnnouncement(const QByteArray& datagram);
