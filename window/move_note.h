#pragma once
#include <QString>

// The last move beside the status line, in the notation of the records: "Blue: a1-c3", "Red: c3".
QString MoveNote(const QString& player, int fromCol, int fromRow, int toCol, int toRow);
// The engine's status with the note after it; either alone when the other is empty.
QString StatusWithMove(const QString& status, const QString& note);
