#pragma once
#include <QByteArrayView>
#include <QString>

// Why a file could not be replaced, in a word the player can be shown; Written when it was.
enum class TReplaceResult {
    Written,
    NotAFile,   // a link, a FIFO, a device or a folder in the file's place, or a file of another user
    NoFolder,   // the folder is missing and cannot be made, or is no folder
    ReadOnly,   // no permission to write there
    Full,       // no room left on the disk (or over the quota)
    Failed,     // any other error of the system
};

// Puts `bytes` in the place of the file at `path` so that a crash or a power cut leaves the old file
// or the new one, never a torn one: they are written to a temporary file beside it, which reaches the
// disk before it is renamed over the old one; then the folder's new entry is flushed too. Only a regular
// file of this user, or no file at all, is replaced: a symbolic link in the place is never followed (its
// target could be any file) nor replaced, and neither is a FIFO, a device or a folder. The old file's
// permissions are kept. Anything but Written leaves the old file untouched.
TReplaceResult ReplaceFile(const QString& path, QByteArrayView bytes);

// The word for a result, translated.
QString ReplaceResultText(TReplaceResult result);

// Removes the temporary files left beside `path` by writes that a crash cut short. A temporary file is
// named after the process that writes it: one whose process still runs is never removed, as it may be
// in flight.
void RemoveStaleTemporaries(const QString& path);
