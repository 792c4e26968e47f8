// The network frame reader: any bytes, cut anywhere, are taken as whole messages or end the stream, never more
// than one frame is buffered, and every message taken reads its fields without a fault and encodes back to a
// message the reader takes alike.
#include <frame_reader.h>
#include <message_fields.h>
#include <protocol.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Fields(const QCborMap& m)
{
    for (const char* key : {"v", "n", "p", "seat", "id", "w", "h", "g"})
        (void)IntField(m, QLatin1String(key), 0, 1 << 30);
    for (const char* key : {"nonce", "mac", "token"})
        (void)BytesField(m, QLatin1String(key), 16);
    for (const char* key : {"name", "why", "line", "app"})
        (void)TextField(m, QLatin1String(key), MaxNameLength);
    (void)CellField(m, QLatin1String("f"));
    (void)CellField(m, QLatin1String("to"));
    (void)CleanName(m.value(QStringLiteral("name")).toString());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // The first byte picks how the stream is cut, as a socket hands it over in pieces.
    const qsizetype piece = size > 0 ? 1 + data[0] % 64 : 1;
    TFrameReader reader;
    qsizetype at = 0;
    while (!reader.Failed()) {
        if (std::optional<QCborMap> m = reader.Next()) {
            Fields(*m);
            TFrameReader again;
            again.Append(EncodeFrame(*m));
            const std::optional<QCborMap> back = again.Next();
            // Alike as bytes: a NaN (of any payload) is never equal to itself as a value.
            if (EncodeFrame(*m).size() - 4 <= MaxFrameBytes && (!back || EncodeFrame(*back) != EncodeFrame(*m)))
                std::abort();
            continue;
        }
        if (reader.Failed() || at >= bytes.size())
            break;
        const qsizetype room = reader.Room();
        if (room <= 0 || room > MaxFrameBytes + 4)
            std::abort();
        const qsizetype take = std::min({piece, room, bytes.size() - at});
        reader.Append(bytes.mid(at, take));
        at += take;
    }
    return 0;
}
