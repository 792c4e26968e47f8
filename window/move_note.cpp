/*
 * Builds the text for a move and joins it to the status.
 */
#include "move_note.h"

#include <notation.h>

QString MoveNote(const QString& player, int fromCol, int fromRow, int toCol, int toRow)
{
    // FormatMove takes a start and a step: column 0 to 2 is a step of 2.
    const std::string move = FormatMove(fromCol, fromRow, toCol - fromCol, toRow - fromRow);
    return QStringLiteral("%1: %2").arg(player, QString::fromStdString(move));
}

QString StatusWithMove(const QString& status, const QString& note)
{
    if (note.isEmpty())
        return status;
    if (status.isEmpty())
        return note;
    return QStringLiteral("%1   %2").arg(status, note);
}
