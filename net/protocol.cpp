/*
 * Packs messages into length-prefixed frames and reduces a player's name to what may be kept.
 */
#include "protocol.h"

#include <QCborValue>
#include <QtEndian>

QByteArray EncodeFrame(const QCborMap& message)
{
    const QByteArray body = QCborValue(message).toCbor();
    QByteArray frame(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(body.size()), frame.data());
    frame += body;
    return frame;
}

QString CleanName(const QString& name)
{
    QString clean;
    for (const QChar c : name) {
        // The limit counts kept characters, so dropped ones use none of it.
        if (clean.size() >= MaxNameLength)
            break;
        if (c.isPrint() && !c.isSurrogate())
            clean += c;
    }
    return clean.trimmed();
}
