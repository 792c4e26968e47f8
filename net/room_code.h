#pragma once
#include <QByteArray>
#include <QString>

// The room code of a hosted game: six characters from an alphabet without the ones that are easily misread
// (no 0/O, 1/I/L; letters are upper case, and a code typed in lower case is taken as upper).
inline constexpr int RoomCodeLength = 6;
extern const char RoomCodeAlphabet[];

// A new code from the system's secure generator.
QString NewRoomCode();
// The code as typed, upper-cased, if it is one.
QString NormalRoomCode(const QString& typed);
bool IsRoomCode(const QString& code);
// Random bytes from the system's secure generator.
QByteArray SecureRandomBytes(int count);

// The proofs of the challenge-response: HMAC-SHA256 keyed with the code over a label and both nonces, so that
// the code itself never crosses the network and a proof seen once is worth nothing in another connection.
QByteArray JoinerProof(const QString& code, const QByteArray& hostNonce, const QByteArray& joinerNonce);
QByteArray HostProof(const QString& code, const QByteArray& hostNonce, const QByteArray& joinerNonce);
// Compares two proofs in time that does not depend on where they differ.
bool SameProof(const QByteArray& a, const QByteArray& b);
