#include "settings_store.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace {

const QString SettingsSection = QStringLiteral("settings");
const QString Section3D = QStringLiteral("3d");
const QString PlayersSection = QStringLiteral("players");

QString PlayerKey(int n, const char* what) { return QStringLiteral("player%1%2").arg(n).arg(QLatin1String(what)); }

std::optional<int> ParseInteger(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

int ClampedInteger(const TSettingsStore& store, const QString& section, const QString& key, int fallback, int lo,
                   int hi)
{
    return std::clamp(store.ReadInteger(section, key, fallback), lo, hi);
}

QString KindText(std::uint8_t kind)
{
    switch (kind) {
    case KindHuman: return QStringLiteral("hum");
    case KindComputer: return QStringLiteral("comp");
    default: return QStringLiteral("none");
    }
}

std::uint8_t KindOf(const QString& text)
{
    if (text == QLatin1String("hum"))
        return KindHuman;
    if (text == QLatin1String("comp"))
        return KindComputer;
    return KindNone;
}

// A board as 99 digits in its byte order, column by column.
QString BoardText(const TBoard& board)
{
    QString text;
    for (const std::uint8_t cell : board.bytes)
        text += QChar(u'0' + cell);
    return text;
}

std::optional<TBoard> BoardFromText(const QString& text, int highest)
{
    if (text.size() != BoardBytes)
        return std::nullopt;
    TBoard board;
    for (int i = 0; i < BoardBytes; ++i) {
        const int digit = text[i].unicode() - u'0';
        if (digit < 0 || digit > highest)
            return std::nullopt;
        board.bytes[i] = static_cast<std::uint8_t>(digit);
    }
    return board;
}

} // namespace

TSettingsStore::TSettingsStore(const QString& fileName)
    : ini_(std::make_unique<QSettings>(fileName, QSettings::IniFormat))
{
}

TSettingsStore::~TSettingsStore() = default;

QString TSettingsStore::DefaultFileName()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("kuvek.ini"));
}

QString TSettingsStore::FileName() const { return ini_->fileName(); }

QString TSettingsStore::ResolveSection(const QString& section, const QString& key) const
{
    // The group that already holds the key wins, then any group of that name in another case.
    QString spelled;
    for (const QString& group : ini_->childGroups()) {
        if (group.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        if (ini_->contains(group + u'/' + key))
            return group;
        if (spelled.isEmpty())
            spelled = group;
    }
    return spelled.isEmpty() ? section : spelled;
}

QString TSettingsStore::ReadString(const QString& section, const QString& key, const QString& fallback) const
{
    const QString path = ResolveSection(section, key) + u'/' + key;
    if (!ini_->contains(path))
        return fallback;
    const QVariant value = ini_->value(path);
    // An unquoted a,b,c in the file reads as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

int TSettingsStore::ReadInteger(const QString& section, const QString& key, int fallback) const
{
    return ParseInteger(ReadString(section, key, QString())).value_or(fallback);
}

bool TSettingsStore::ReadBool(const QString& section, const QString& key, bool fallback) const
{
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void TSettingsStore::WriteString(const QString& section, const QString& key, const QString& value)
{
    ini_->setValue(ResolveSection(section, key) + u'/' + key, value);
}

void TSettingsStore::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TSettingsStore::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TSettingsStore::Flush()
{
    QDir().mkpath(QFileInfo(ini_->fileName()).absolutePath());
    ini_->sync();
    // A file that could not be parsed leaves FormatError behind, yet it is written over all the same.
    return ini_->status() != QSettings::AccessError;
}

TStoredSettings TSettingsStore::Load(const TStoredSettings& defaults) const
{
    TStoredSettings s = defaults;
    s.Ini = ReadBool(SettingsSection, QStringLiteral("ini"), defaults.Ini);
    s.Autostart = ReadBool(SettingsSection, QStringLiteral("autostart"), defaults.Autostart);
    s.Sounds = ReadBool(SettingsSection, QStringLiteral("sounds"), defaults.Sounds);
    s.HorzSize = ClampedInteger(*this, SettingsSection, QStringLiteral("horzsize"), defaults.HorzSize, 2, MaxColumns);
    s.VertSize = ClampedInteger(*this, SettingsSection, QStringLiteral("vertsize"), defaults.VertSize, 2, MaxRows);
    s.Delay = ReadBool(SettingsSection, QStringLiteral("delay"), defaults.Delay);
    s.DefaultField = ReadBool(SettingsSection, QStringLiteral("defaultfield"), defaults.DefaultField);

    s.Quality = ClampedInteger(*this, Section3D, QStringLiteral("quality"), defaults.Quality, 2, 60);
    s.Blending = ReadBool(Section3D, QStringLiteral("blending"), defaults.Blending);
    s.Stars = ReadBool(Section3D, QStringLiteral("stars"), defaults.Stars);
    s.Comets = ReadBool(Section3D, QStringLiteral("comets"), defaults.Comets);
    s.Textures = ReadBool(Section3D, QStringLiteral("textures"), defaults.Textures);
    s.Scroll = ReadBool(Section3D, QStringLiteral("scroll"), defaults.Scroll);
    s.Mipmap = ReadBool(Section3D, QStringLiteral("mipmap"), defaults.Mipmap);

    for (int n = 1; n <= MaxPlayers; ++n) {
        TStoredPlayer& p = s.Players[n];
        const TStoredPlayer& d = defaults.Players[n];
        p.Name = ReadString(PlayersSection, PlayerKey(n, "name"), d.Name);
        const int colour = ReadInteger(PlayersSection, PlayerKey(n, "color"), static_cast<int>(d.Color));
        p.Color = colour >= 0 && colour <= 0xFFFFFF ? static_cast<std::uint32_t>(colour) : d.Color;
        p.Kind = KindOf(ReadString(PlayersSection, PlayerKey(n, "type"), QString()));
        p.Level = static_cast<std::uint8_t>(ClampedInteger(*this, PlayersSection, PlayerKey(n, "gl"), 3, 1, 5));
        p.Lightened = ReadBool(PlayersSection, PlayerKey(n, "cut"), false);
    }

    if (auto owners = BoardFromText(ReadString(SettingsSection, QStringLiteral("startowners"), QString()), MaxPlayers))
        s.StartOwners = owners;
    if (auto exists = BoardFromText(ReadString(SettingsSection, QStringLiteral("cellexists"), QString()), 1))
        s.CellExists = exists;
    return s;
}

bool TSettingsStore::Store(const TStoredSettings& s)
{
    WriteBool(SettingsSection, QStringLiteral("ini"), true);
    WriteBool(SettingsSection, QStringLiteral("autostart"), s.Autostart);
    WriteBool(SettingsSection, QStringLiteral("sounds"), s.Sounds);

    WriteInteger(Section3D, QStringLiteral("quality"), s.Quality);
    WriteBool(Section3D, QStringLiteral("blending"), s.Blending);
    WriteBool(Section3D, QStringLiteral("stars"), s.Stars);
    WriteBool(Section3D, QStringLiteral("comets"), s.Comets);
    WriteBool(Section3D, QStringLiteral("textures"), s.Textures);
    WriteBool(Section3D, QStringLiteral("scroll"), s.Scroll);
    WriteBool(Section3D, QStringLiteral("mipmap"), s.Mipmap);

    for (int n = 1; n <= MaxPlayers; ++n) {
        WriteString(PlayersSection, PlayerKey(n, "name"), s.Players[n].Name);
        WriteInteger(PlayersSection, PlayerKey(n, "color"), static_cast<int>(s.Players[n].Color));
    }

    WriteInteger(SettingsSection, QStringLiteral("horzsize"), s.HorzSize);
    WriteInteger(SettingsSection, QStringLiteral("vertsize"), s.VertSize);
    WriteBool(SettingsSection, QStringLiteral("delay"), s.Delay);
    WriteBool(SettingsSection, QStringLiteral("defaultfield"), s.DefaultField);

    for (int n = 1; n <= MaxPlayers; ++n) {
        WriteString(PlayersSection, PlayerKey(n, "type"), KindText(s.Players[n].Kind));
        WriteInteger(PlayersSection, PlayerKey(n, "gl"), s.Players[n].Level);
        WriteBool(PlayersSection, PlayerKey(n, "cut"), s.Players[n].Lightened);
    }

    if (s.StartOwners)
        WriteString(SettingsSection, QStringLiteral("startowners"), BoardText(*s.StartOwners));
    if (s.CellExists)
        WriteString(SettingsSection, QStringLiteral("cellexists"), BoardText(*s.CellExists));
    return Flush();
}

QString TSettingsStore::TextureFile() const
{
    return ReadString(QStringLiteral("3D"), QStringLiteral("texture"), QStringLiteral("drops.teX"));
}

THighScores TSettingsStore::LoadHighScores(const QString& section) const
{
    THighScores table;
    for (int k = 1; k <= THighScores::Entries; ++k) {
        table.Names[k] = ReadString(section, QStringLiteral("nme%1").arg(k), QStringLiteral("Nobody"));
        table.Scores[k] = ReadInteger(section, QStringLiteral("scr%1").arg(k), 0);
    }
    return table;
}

bool TSettingsStore::StoreHighScores(const QString& section, const THighScores& table)
{
    for (int k = 1; k <= THighScores::Entries; ++k) {
        WriteString(section, QStringLiteral("nme%1").arg(k), table.Names[k]);
        WriteInteger(section, QStringLiteral("scr%1").arg(k), table.Scores[k]);
    }
    return Flush();
}
