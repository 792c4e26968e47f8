/*
 * Copies the used width x height part of a board to and from plain bytes, columns outermost in
 * both directions.
 */
#include "board_bytes.h"

QByteArray WireBoard(const TBoard& board, int width, int height)
{
    QByteArray bytes;
    bytes.reserve(width * height);
    for (int c = 1; c <= width; ++c)
        for (int r = 1; r <= height; ++r)
            bytes += char(board(c, r));
    return bytes;
}

bool ReadWireBoard(const QByteArray& bytes, int width, int height, int maxValue, TBoard& board)
{
    if (width < 2 || width > MaxColumns || height < 2 || height > MaxRows || bytes.size() != width * height)
        return false;
    // Compared as unsigned: where char is signed, byte 0xFF would be -1 and slip under maxValue.
    for (const char b : bytes)
        if (static_cast<unsigned char>(b) > maxValue)
            return false;
    TBoard read;
    int i = 0;
    for (int c = 1; c <= width; ++c)
        for (int r = 1; r <= height; ++r)
            read(c, r) = static_cast<std::uint8_t>(bytes[i++]);
    board = read;
    return true;
}
