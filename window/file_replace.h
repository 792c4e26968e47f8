#pragma once
#include <QByteArrayView>
#include <QString>

// Puts `bytes` in the place of the file at `path` so that a crash or a power cut leaves the old file
// or the new one, never a torn one: they are written to a temporary file beside it, which reaches the
// disk before it is renamed over the old one; then the folder's new entry is flushed too. A symbolic
// link is followed (its target is replaced), and the old file's permissions are kept. False, with the
// old file untouched, when any step before the rename fails.
bool ReplaceFile(const QString& path, QByteArrayView bytes);
