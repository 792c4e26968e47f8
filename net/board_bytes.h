#pragma once
#include <board.h>

#include <QByteArray>

// A board on the wire: one byte per cell of the field, column by column (the engine's own order), width x height.
QByteArray WireBoard(const TBoard& board, int width, int height);
// False, and the board untouched, unless `bytes` holds width x height cells of values up to `maxValue`.
bool ReadWireBoard(const QByteArray& bytes, int width, int height, int maxValue, TBoard& board);
