#pragma once
#include <board.h>

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QSettings;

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

    int Quality = 10;
    bool Blending = true;
    bool Stars = true;
    bool Comets = true;
    bool Textures = true;
    bool Scroll = false;
    bool Mipmap = false;

    std::array<TStoredPlayer, MaxPlayers + 1> Players{}; // 1..4

    // The custom field of the editor; absent until it has been stored once.
    std::optional<TBoard> StartOwners;
    std::optional<TBoard> CellExists;
};

struct THighScores {
    static constexpr int Entries = 15;
    std::array<QString, Entries + 1> Names;   // 1..15
    std::array<std::int32_t, Entries + 1> Scores{};
};

// The settings store "kuvek.ini" in the user's configuration folder, in the dialect of store_format.h
// with QSettings' locking and atomic replace. Section names compare without regard to case; booleans
// are "0"/"1", integers decimal. Values that cannot be read or lie outside what the game can hold give
// the default or the nearest value in range. Anything but a regular file of at most 1 MiB in the
// store's place is neither read nor written: the game starts with the defaults and storing fails.
class TSettingsStore {
public:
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
    // Writes the file whole through a temporary one; false when it could not be written.
    bool Flush();
    bool Writable() const;

    // The values missing from the store come from `defaults` (the current names, colours and quality).
    TStoredSettings Load(const TStoredSettings& defaults) const;
    bool Store(const TStoredSettings& settings);

    // The board texture file; never written.
    QString TextureFile() const;

    THighScores LoadHighScores(const QString& section) const;
    bool StoreHighScores(const QString& section, const THighScores& table);

private:
    QString ResolveSection(const QString& section, const QString& key) const;

    QString fileName_;
    std::unique_ptr<QSettings> ini_; // none when the file in the store's place cannot be used
};
