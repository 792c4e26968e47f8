#pragma once
#include <QByteArray>
#include <QCborMap>

#include <cstdint>

// The network game's wire format: frames of a 4-byte big-endian length followed by that many bytes of one
// CBOR map, whose key "t" names the message. README.md ("Network protocol") lists every message.
inline constexpr int ProtocolVersion = 1;
inline constexpr quint16 DefaultPort = 7373;

// Limits of the host; a connection that breaks one of the first two is closed.
inline constexpr int MaxFrameBytes = 64 * 1024;
inline constexpr int MaxNameLength = 40;
// Messages a connection may send in a second (a token bucket of this size); past it the host reads on only as
// the bucket fills again, so a flood slows itself down without the host's memory or game noticing.
inline constexpr int MaxMessagesPerSecond = 200;
// A connection that keeps past the limit for this long is closed.
inline constexpr int MaxFloodMs = 2000;
// Connections that have not yet proved the room code, at once; more are closed as they come.
inline constexpr int MaxPendingConnections = 32;
inline constexpr int AuthTimeoutMs = 10000;
// Each side of a joined connection sends at least one message this often (a ping when it has nothing else),
// and takes the other side for gone after SilenceMs without a byte: a link cut off without a word (a
// partition) then frees the seat for the countdown, and the joiner rejoins when the link is back.
inline constexpr int PingMs = 1000;
inline constexpr int SilenceMs = 15000;
inline constexpr int NonceBytes = 16;
inline constexpr int TokenBytes = 16;
// Wrong codes from one address before it is shut out, and for how long.
inline constexpr int WrongCodeLimit = 5;
inline constexpr int LockoutMs = 60000;

// One frame holding `message`.
QByteArray EncodeFrame(const QCborMap& message);

// A name as the host keeps it: printable characters only, at most MaxNameLength of them; empty when nothing
// printable is left.
QString CleanName(const QString& name);
