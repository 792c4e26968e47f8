/*
 * Turns a game announcement into a CBOR map and back. Both directions share the short keys and the
 * type text, so a key changed in one must change in the other. Parsing checks size, then type,
 * then each field, and gives a result only when all of them hold.
 */
#include "announcement.h"

#include "frame_reader.h"
#include "message_fields.h"
#include "protocol.h"

#include <board.h>

#include <QCborValue>

namespace {
const QLatin1String AnnouncementType{"kuvek-game"};
}

QByteArray EncodeAnnouncement(const TAnnouncement& a)
{
    QCborMap m;
    m.insert(QStringLiteral("t"), QString(AnnouncementType));
    m.insert(QStringLiteral("v"), ProtocolVersion);
    m.insert(QStringLiteral("app"), a.App.left(MaxNameLength));
    m.insert(QStringLiteral("name"), CleanName(a.HostName));
    m.insert(QStringLiteral("w"), a.Width);
    m.insert(QStringLiteral("h"), a.Height);
    m.insert(QStringLiteral("free"), a.FreeSeats);
    m.insert(QStringLiteral("port"), a.Port);
    return QCborValue(m).toCbor();
}

std::optional<TAnnouncement> ParseAnnouncement(const QByteArray& datagram)
{
    // Checked before decoding, so an oversized datagram costs no CBOR work.
    if (datagram.isEmpty() || datagram.size() > MaxAnnouncementBytes)
        return std::nullopt;
    const std::optional<QCborMap> message = DecodeMessage(datagram);
    if (!message || message->value(QStringLiteral("t")).toString() != AnnouncementType)
        return std::nullopt;
    const QCborMap& m = *message;
    // Lower and upper bound are the same, so one version alone passes.
    const std::optional<qint64> v = IntField(m, QLatin1String("v"), ProtocolVersion, ProtocolVersion);
    const std::optional<QString> app = TextField(m, QLatin1String("app"), 4 * MaxNameLength);
    const std::optional<QString> name = TextField(m, QLatin1String("name"), 4 * MaxNameLength);
    const std::optional<qint64> w = IntField(m, QLatin1String("w"), 2, MaxColumns);
    const std::optional<qint64> h = IntField(m, QLatin1String("h"), 2, MaxRows);
    // Starts at 1: an announcement without a free seat is dropped.
    const std::optional<qint64> free = IntField(m, QLatin1String("free"), 1, MaxPlayers);
    const std::optional<qint64> port = IntField(m, QLatin1String("port"), 1, 65535);
    if (!v || !app || !name || !w || !h || !free || !port)
        return std::nullopt;
    // The narrowing casts lose nothing, as the ranges were checked above; 65535 still fits
    // quint16.
    return TAnnouncement{CleanName(*name), CleanName(*app), int(*w), int(*h), int(*free), quint16(*port)};
}
