/*
 * Reads typed values out of a received CBOR map and checks each before the caller sees it. A
 * missing key gives an undefined value, which fails the type test, so absence and a wrong type end
 * alike. Number bounds are inclusive, and byte strings must have the exact size.
 */
#include "message_fields.h"

#include <board.h>

std::optional<qint64> IntField(const QCborMap& message, QLatin1String key, qint64 low, qint64 high)
{
    const QCborValue v = message.value(key);
    if (!v.isInteger() || v.toInteger() < low || v.toInteger() > high)
        return std::nullopt;
    return v.toInteger();
}

std::optional<QByteArray> BytesField(const QCborMap& message, QLatin1String key, qsizetype size)
{
    const QCborValue v = message.value(key);
    if (!v.isByteArray() || v.toByteArray().size() != size)
        return std::nullopt;
    return v.toByteArray();
}

std::optional<QString> TextField(const QCborMap& message, QLatin1String key, qsizetype maxLength)
{
    const QCborValue v = message.value(key);
    if (!v.isString() || v.toString().size() > maxLength)
        return std::nullopt;
    return v.toString();
}

std::optional<TCellField> CellField(const QCborMap& message, QLatin1String key)
{
    const QCborValue v = message.value(key);
    if (!v.isArray())
        return std::nullopt;
    const QCborArray a = v.toArray();
    if (a.size() != 2 || !a[0].isInteger() || !a[1].isInteger())
        return std::nullopt;
    const qint64 c = a[0].toInteger(), r = a[1].toInteger();
    // Compared as 64-bit numbers before the narrowing to int, so a huge value cannot wrap into
    // range. Cells count from 1: [0, 3] is rejected.
    if (c < 1 || c > MaxColumns || r < 1 || r > MaxRows)
        return std::nullopt;
    return TCellField{int(c), int(r)};
}

QCborArray CellValue(int col, int row) { return QCborArray{col, row}; }
