#pragma once
#include <QString>

#include <optional>
#include <string>

// The games kept over a restart, one small file per game in the data folder of the platform ($XDG_DATA_HOME/kuvek/).
// A file is written whole: to a new file, flushed to the disk, then renamed over the old one, so that a crash
// loses at most the move in flight, never the file.
class TKeptGames {
public:
    // An empty folder: the platform's.
    explicit TKeptGames(QString folder = {});

    QString Folder() const { return folder_; }
    QString BoardFile() const;
    QString LinesFile() const;

    bool Write(const QString& file, const std::string& bytes) const;
    void Remove(const QString& file) const;

    // What a file held: nothing there, its bytes, or a file refused unread (not a regular file, too large,
    // unreadable).
    struct TRead {
        bool Present = false;
        std::optional<std::string> Bytes;
    };
    TRead Read(const QString& file) const;

private:
    QString folder_;
};
