/*
 * Makes and checks room codes and computes the proofs by which joiner and host show each other
 * that they know the code. Both proofs go through one keyed hash and differ in label and nonce
 * order.
 */
#include "room_code.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <cstring>

const char RoomCodeAlphabet[] = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";

namespace {
// The terminating zero is not part of the alphabet: 31 characters remain to draw from.
constexpr int AlphabetSize = sizeof(RoomCodeAlphabet) - 1;

QByteArray Proof(const char* label, const QString& code, const QByteArray& first, const QByteArray& second)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, code.toUtf8());
    mac.addData(QByteArray(label));
    mac.addData(first);
    mac.addData(second);
    return mac.result();
}
}

QString NewRoomCode()
{
    QString code;
    for (int i = 0; i < RoomCodeLength; ++i)
        code += QChar(RoomCodeAlphabet[QRandomGenerator::system()->bounded(AlphabetSize)]);
    return code;
}

QString NormalRoomCode(const QString& typed)
{
    const QString code = typed.trimmed().toUpper();
    return IsRoomCode(code) ? code : QString();
}

bool IsRoomCode(const QString& code)
{
    if (code.size() != RoomCodeLength)
        return false;
    // strchr also finds the terminating zero, so a zero character needs a refusal of its own.
    for (const QChar c : code)
        if (c.unicode() > 127 || !std::strchr(RoomCodeAlphabet, char(c.unicode())) || c.unicode() == 0)
            return false;
    return true;
}

QByteArray SecureRandomBytes(int count)
{
    QByteArray bytes(count, '\0');
    for (char& b : bytes)
        b = char(QRandomGenerator::system()->bounded(256));
    return bytes;
}

QByteArray JoinerProof(const QString& code, const QByteArray& hostNonce, const QByteArray& joinerNonce)
{
    return Proof("kuvek joiner", code, hostNonce, joinerNonce);
}

QByteArray HostProof(const QString& code, const QByteArray& hostNonce, const QByteArray& joinerNonce)
{
    // The nonces are swapped as well as the label changed, so a joiner's proof sent back does not
    // pass as the host's.
    return Proof("kuvek host", code, joinerNonce, hostNonce);
}

bool SameProof(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Differences gather here without an early exit; returning at the first one would let the time
    // tell its place.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
