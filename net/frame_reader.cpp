/*
 * Cuts a byte stream into frames, each a four-byte big-endian length and a CBOR map. Bytes go in
 * through Append and messages come out of Next; the first bad frame sets failed_, after which
 * input is ignored.
 */
#include "frame_reader.h"

#include "protocol.h"

#include <QCborStreamReader>
#include <QCborValue>
#include <QtEndian>

// Bytes still needed to complete the current frame: with length 10 and 6 bytes buffered, 4 + 10 -
// 6 = 8.
qsizetype TFrameReader::Room() const
{
    if (failed_)
        return 0;
    if (buffer_.size() < 4)
        return 4 - buffer_.size();
    const quint32 length = qFromBigEndian<quint32>(buffer_.constData());
    if (length > quint32(MaxFrameBytes))
        return 0;
    return std::max<qsizetype>(0, 4 + qsizetype(length) - buffer_.size());
}

void TFrameReader::Append(const QByteArray& bytes)
{
    if (!failed_)
        buffer_ += bytes;
}

// An empty result means either an unfinished frame or a failed stream. One call takes at most one
// frame and keeps the bytes behind it.
std::optional<QCborMap> TFrameReader::Next()
{
    if (failed_ || buffer_.size() < 4)
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(buffer_.constData());
    // Judged from the header alone, before waiting for a body.
    if (length == 0 || length > quint32(MaxFrameBytes)) {
        failed_ = true;
        buffer_.clear();
        return std::nullopt;
    }
    if (buffer_.size() < 4 + qsizetype(length))
        return std::nullopt;
    const QByteArray body = buffer_.mid(4, length);
    buffer_.remove(0, 4 + length);
    std::optional<QCborMap> message = DecodeMessage(body);
    if (!message) {
        failed_ = true;
        buffer_.clear();
    }
    return message;
}

std::optional<QCborMap> DecodeMessage(const QByteArray& body)
{
    QCborStreamReader stream(body);
    const QCborValue value = QCborValue::fromCbor(stream);
    // One value that fills the bytes: bytes after it are as malformed as a broken value.
    if (stream.lastError() != QCborError::NoError || stream.currentOffset() != body.size() || !value.isMap() ||
        !value.toMap().value(QStringLiteral("t")).isString())
        return std::nullopt;
    return value.toMap();
}
