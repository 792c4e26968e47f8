#pragma once
#include <QByteArray>
#include <QCborMap>

#include <optional>

// One CBOR map with a text "t" that fills `body` exactly (a frame's body, a datagram), or nothing.
std::optional<QCborMap> DecodeMessage(const QByteArray& body);

// Cuts a byte stream into frames and decodes each into a message map. A length beyond MaxFrameBytes, a body that
// is not one whole CBOR map, or a map without a text "t" makes the reader fail for good: the connection ends.
class TFrameReader {
public:
    // Bytes the reader still takes before it holds a whole frame; the caller reads no more than this from its
    // socket, so that a peer never makes the host buffer more than one frame.
    qsizetype Room() const;
    void Append(const QByteArray& bytes);
    // The next whole message, or nothing when more bytes are needed or the stream failed.
    std::optional<QCborMap> Next();
    bool Failed() const { return failed_; }

private:
    QByteArray buffer_;
    bool failed_ = false;
};
