#pragma once
#include <QCborArray>
#include <QCborMap>

#include <optional>

// Typed reads of a message's fields: nothing when a field is missing, of another type or out of range, which
// makes the message malformed.
std::optional<qint64> IntField(const QCborMap& message, QLatin1String key, qint64 low, qint64 high);
std::optional<QByteArray> BytesField(const QCborMap& message, QLatin1String key, qsizetype size);
std::optional<QString> TextField(const QCborMap& message, QLatin1String key, qsizetype maxLength);
// A cell as [column, row].
struct TCellField {
    int Col = 0, Row = 0;
};
std::optional<TCellField> CellField(const QCborMap& message, QLatin1String key);
QCborArray CellValue(int col, int row);
