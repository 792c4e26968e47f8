#pragma once
#include "file_replace.h"

#include <QString>

#include <optional>
#include <string>

// The games kept over a restart, one small file per game in the data folder of the platform ($XDG_DATA_HOME/kuvek/).
// A file is written whole by ReplaceFile, so that a crash loses at most the move in flight, never the file; only a
// regular file of the player's own is replaced: a link, a FIFO, a device or a folder in its place is left alone
// and the game is not kept.
class TKeptGames {
public:
    // An empty folder: the platform's.
    explicit TKeptGames(QString folder = {});

    QString Folder() const { return folder_; }
    QString BoardFile() const;
    QString LinesFile() const;

    TReplaceResult Write(const QString& file, const std::string& bytes);
    // Removes the kept game; a link or anything else that is not a regular file stays.
    void Remove(const QString& file) const;
    // The note for the status line when a write failed and the player has not been told since the last write
    // that succeeded; empty otherwise.
    QString NoteOnce(TReplaceResult result);

    // What a file held: nothing there, its bytes, or a file refused unread (not a regular file, too large,
    // unreadable).
    struct TRead {
        bool Present = false;
        std::optional<std::string> Bytes;
    };
    TRead Read(const QString& file) const;

private:
    QString folder_;
    bool told_ = false;
};
