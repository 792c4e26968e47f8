#pragma once
#include "store_format.h"

#include <board.h>
#include <high_table.h>

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A seat played from another computer when this window hosts the game (the engine's slot then is a human's).
inline constexpr std::uint8_t KindNetwork = 3;

struct TStoredPlayer {
    QString Name;
    std::uint32_t Color = 0; // the platform's order: blue * 65536 + green * 256 + red
    std::uint8_t Kind = KindNone;
    std::uint8_t Level = 3;
    bool Lightened = false;
};

// Everything the window keeps in the store, with the defaults of a first start.
struct TStoredSettings {
    bool Ini = false;
    bool Autostart = false;
    bool Sounds = true;
    int HorzSize = 5;
    int VertSize = 5;
    bool Delay = false;
    bool DefaultField = true;
    bool ShowLastMove = true;
    bool TabChangeStops = false;

    int Quality = 10;
    bool Blending = true;
    bool Stars = true;
    bool Comets = true;
    bool Textures = true;
    bool Scroll = false;
    bool Mipmap = false;
    bool GridPointer = false;
    bool Symbols = false;
    bool Coordinates = true;

    std::array<TStoredPlayer, MaxPlayers + 1> Players{}; // 1..4

    // The custom field of the editor; absent until it has been stored once.
    std::optional<TBoard> StartOwners;
    std::optional<TBoard> CellExists;
};


// The settings store "kuvek.ini" in the user's configuration folder, in the dialect of store_format.h.
// Section names compare without regard to case; booleans are "0"/"1", integers decimal. Values that
// cannot be read or lie outside what the game can hold give the default or the nearest value in range.
// Anything but a readable regular file of at most 1 MiB in the store's place (a symbolic link too) is
// neither read nor written: the game starts with the defaults and storing fails.
//
// Reads come from the file as last read. Writes are kept until a flush, which takes the store's lock
// ("kuvek.ini.lock", waiting at most LockWaitMs for it; a lock left by a process that is gone is taken
// over), reads the file afresh, puts the writes into it and replaces the file whole (ReplaceFile). So
// two windows on one store keep each other's values. The file written is never over the limit: lines
// the game does not know are left out, the first ones first, when it would be.
class TSettingsStore {
public:
    static constexpr int LockWaitMs = 2000;

    explicit TSettingsStore(const QString& fileName = DefaultFileName());
    ~TSettingsStore();
    TSettingsStore(const TSettingsStore&) = delete;
    TSettingsStore& operator=(const TSettingsStore&) = delete;

    static QString DefaultFileName();
    QString FileName() const;

    QString ReadString(const QString& section, const QString& key, const QString& fallback) const;
    int ReadInteger(const QString& section, const QString& key, int fallback) const;
    bool ReadBool(const QString& section, const QString& key, bool fallback) const;
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    // False when the file could not be written; the writes then stay for the next flush.
    bool Flush();
    bool Writable() const;
    // Reads the file again (the writes not yet flushed stay).
    void Reload();

    // The values missing from the store come from `defaults` (the current names, colours and quality).
    TStoredSettings Load(const TStoredSettings& defaults) const;
    bool Store(const TStoredSettings& settings);

    // The board texture file; never written.
    QString TextureFile() const;

    THighTable LoadHighScores(const QString& section) const;
    bool StoreHighScores(const QString& section, const THighTable& table);
    // Under the lock: the section's table read afresh from the file goes to `change`, which enters into
    // it and tells whether there is anything to write; then the file is written. `table` is the table
    // as changed, also when the file could not be written (the return is false then).
    bool UpdateHighScores(const QString& section, const std::function<bool(THighTable&)>& change,
                          THighTable& table);

private:
    struct TWrite {
        std::string Section, Key, Value;
    };
    // Flushes with `change` run on the file as read afresh (its writes are not kept when it fails).
    bool Commit(const std::function<void()>& change);
    void Set(const std::string& section, const std::string& key, const std::string& value);
    void WriteTable(const QString& section, const THighTable& table);
    const TStoreEntry* Find(const std::string& section, const std::string& key) const;

    QString fileName_;
    bool usable_ = false;
    std::vector<TStoreEntry> entries_;
    std::vector<TWrite> pending_;
    bool committing_ = false;
};
