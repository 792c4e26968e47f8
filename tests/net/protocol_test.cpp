/*
 * Tests the parts beneath a network session without opening a socket: splitting a byte stream into
 * frames, room codes and their proofs, the lockout of addresses and the cleaning of names. Bytes,
 * addresses and times are handed in directly, so the limits can be hit exactly and a lockout
 * passes without waiting. Frame builds broken input that EncodeFrame is not used for, while
 * EncodeFrame supplies the valid frames.
 */
#include <address_lockout.h>
#include <frame_reader.h>
#include <protocol.h>
#include <room_code.h>

#include <gtest/gtest.h>

#include <QCborArray>
#include <QCborValue>
#include <QSet>
#include <QtEndian>

namespace {

// Puts a 4-byte big-endian length before the body and does not look at the body, so a bad one can
// be framed with a correct length. Five bytes get the prefix 00 00 00 05.
QByteArray Frame(const QByteArray& body)
{
    QByteArray frame(4, '\0');
    qToBigEndian<quint32>(quint32(body.size()), frame.data());
    return frame + body;
}

QCborMap Hello() { return QCborMap{{QStringLiteral("t"), QStringLiteral("hello")}, {QStringLiteral("v"), 1}}; }

TEST(FrameReader, TakesWholeFramesHoweverTheBytesArrive)
{
    const QByteArray stream = EncodeFrame(Hello()) + EncodeFrame(QCborMap{{QStringLiteral("t"), QStringLiteral("undo")}});
    TFrameReader reader;
    std::vector<QString> types;
    for (const char b : stream) {
        // Fed one byte at a time, the reader must still have room for the next byte, and an
        // unfinished frame must give no message without counting as a failure.
        ASSERT_GE(reader.Room(), 1);
        reader.Append(QByteArray(1, b));
        while (std::optional<QCborMap> m = reader.Next())
            types.push_back(m->value(QStringLiteral("t")).toString());
    }
    EXPECT_EQ(types, (std::vector<QString>{QStringLiteral("hello"), QStringLiteral("undo")}));
    EXPECT_FALSE(reader.Failed());
}

struct Malformed {
    const char* name;
    QByteArray bytes;
};

TEST(FrameReader, FailsForGoodOnEveryMalformedFrame)
{
    // This and the next case hold no complete body: the reader has to fail on the announced length
    // alone instead of waiting for the rest.
    QByteArray huge(4, '\xff'); // a length of 4 GiB
    const Malformed cases[] = {
        {"4 GiB length", huge},
        {"one byte over the limit", Frame(QByteArray(MaxFrameBytes + 1, '\0')).left(8)},
        {"empty frame", Frame({})},
        {"not a map", Frame(QCborValue(7).toCbor())},
        {"an array", Frame(QCborValue(QCborArray{1, 2}).toCbor())},
        {"map without t", Frame(QCborValue(QCborMap{{QStringLiteral("v"), 1}}).toCbor())},
        {"t not text", Frame(QCborValue(QCborMap{{QStringLiteral("t"), 3}}).toCbor())},
        {"bytes after the map", Frame(QCborValue(Hello()).toCbor() + QByteArray("\x01", 1))},
        {"cut map", Frame(QCborValue(Hello()).toCbor().chopped(1))},
        {"random bytes", Frame(QByteArray("\xff\x13\x88\x00\x9a", 5))},
    };
    for (const Malformed& c : cases) {
        TFrameReader reader;
        reader.Append(c.bytes);
        EXPECT_FALSE(reader.Next()) << c.name;
        EXPECT_TRUE(reader.Failed()) << c.name;
        EXPECT_EQ(reader.Room(), 0) << c.name;
        // A valid frame after the bad one must not revive the reader, since the place where the
        // next frame starts can no longer be trusted.
        reader.Append(EncodeFrame(Hello()));
        EXPECT_FALSE(reader.Next()) << c.name << ": a failed stream takes nothing more";
    }
}

TEST(FrameReader, NeverAsksForMoreThanOneFrame)
{
    TFrameReader reader;
    QByteArray header(4, '\0');
    qToBigEndian<quint32>(quint32(MaxFrameBytes), header.data());
    // A length of exactly MaxFrameBytes is still allowed. Room then counts what the frame lacks:
    // the whole body after the header, 100 less after 100 bytes.
    reader.Append(header);
    EXPECT_EQ(reader.Room(), MaxFrameBytes);
    reader.Append(QByteArray(100, 'x'));
    EXPECT_EQ(reader.Room(), MaxFrameBytes - 100);
}

TEST(RoomCode, UsesOnlyCharactersThatCannotBeMisread)
{
    for (const char bad : QByteArray("0O1IlL"))
        EXPECT_EQ(std::strchr(RoomCodeAlphabet, bad), nullptr) << bad;
    QSet<QString> codes;
    for (int i = 0; i < 200; ++i) {
        const QString code = NewRoomCode();
        EXPECT_TRUE(IsRoomCode(code)) << code.toStdString();
        codes.insert(code);
    }
    // Codes are random, so up to four repeats among the 200 are tolerated.
    EXPECT_GT(codes.size(), 195) << "a new code for every game";
    EXPECT_EQ(NormalRoomCode(QStringLiteral(" k3y7qz ")), QStringLiteral("K3Y7QZ"));
    // One too short, one too long, two with a character outside the alphabet, and one that has six
    // characters but ends in a non-ASCII letter.
    for (const char* bad : {"K3Y7Q", "K3Y7QZZ", "K3Y7Q0", "K3Y7QI", "K3Y7Q\xc3\xa9"})
        EXPECT_TRUE(NormalRoomCode(QString::fromUtf8(bad)).isEmpty()) << bad;
}

TEST(RoomCode, ProofsDependOnCodeNoncesAndSide)
{
    const QByteArray a = SecureRandomBytes(NonceBytes), b = SecureRandomBytes(NonceBytes);
    const QString code = QStringLiteral("K3Y7QZ");
    const QByteArray proof = JoinerProof(code, a, b);
    EXPECT_EQ(proof.size(), 32);
    EXPECT_TRUE(SameProof(proof, JoinerProof(code, a, b)));
    EXPECT_FALSE(SameProof(proof, JoinerProof(QStringLiteral("K3Y7QY"), a, b)));
    // Swapping the nonces must change the proof, and so must the side that makes it; otherwise one
    // side could send the other's proof back as its own.
    EXPECT_FALSE(SameProof(proof, JoinerProof(code, b, a)));
    EXPECT_FALSE(SameProof(proof, HostProof(code, a, b)));
    EXPECT_FALSE(proof.contains(code.toUtf8()));
}

TEST(AddressLockout, FiveWrongCodesShutAnAddressOutForAMinute)
{
    TAddressLockout lockout;
    const QHostAddress here(QStringLiteral("127.0.0.1")), mapped(QStringLiteral("::ffff:127.0.0.1")),
        other(QStringLiteral("::1"));
    // One try short of the limit leaves the address open; the next one, at 2000, shuts it. The
    // lock is counted from that last try and is over at exactly 2000 + LockoutMs.
    for (int i = 0; i < WrongCodeLimit - 1; ++i)
        lockout.NoteWrongCode(here, 1000);
    EXPECT_FALSE(lockout.Locked(here, 1000));
    lockout.NoteWrongCode(mapped, 2000);
    EXPECT_TRUE(lockout.Locked(here, 2000)) << "the same peer over IPv4 and mapped into IPv6";
    EXPECT_FALSE(lockout.Locked(other, 2000));
    EXPECT_TRUE(lockout.Locked(here, 2000 + LockoutMs - 1));
    EXPECT_FALSE(lockout.Locked(here, 2000 + LockoutMs));
    // One wrong try, a right code, then WrongCodeLimit - 1 wrong ones: without the reset they
    // would add up to the limit and lock the address.
    lockout.NoteWrongCode(other, 0);
    lockout.NoteRightCode(other);
    for (int i = 0; i < WrongCodeLimit - 1; ++i)
        lockout.NoteWrongCode(other, 0);
    EXPECT_FALSE(lockout.Locked(other, 0)) << "a right code starts the count anew";
}

TEST(AddressLockout, ForgetsTheTriesOfManyAddressesButNotTheLocks)
{
    TAddressLockout lockout;
    const QHostAddress locked(QStringLiteral("2001:db8::1"));
    for (int i = 0; i < WrongCodeLimit; ++i)
        lockout.NoteWrongCode(locked, 0);
    // Each address differs in its hexadecimal tail and has one wrong try, which overfills the
    // table three times. Making room must not drop an entry whose lock still runs.
    for (int i = 0; i < 3 * TAddressLockout::MaxEntries; ++i)
        lockout.NoteWrongCode(QHostAddress(QStringLiteral("2001:db8:1::%1").arg(i, 0, 16)), 0);
    EXPECT_TRUE(lockout.Locked(locked, 1));
}

TEST(CleanName, KeepsFortyPrintableCharacters)
{
    // Control characters are dropped, not replaced.
    EXPECT_EQ(CleanName(QStringLiteral("Anna\n\t\x07")), QStringLiteral("Anna"));
    EXPECT_EQ(CleanName(QString(100, QLatin1Char('x'))).size(), MaxNameLength);
    EXPECT_EQ(CleanName(QStringLiteral("\n\n")), QString());
}

} // namespace
