#include "settings_store.h"

#include "store_format.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

namespace {

const QString SettingsSection = QStringLiteral("settings");
const QString Section3D = QStringLiteral("3d");
const QString PlayersSection = QStringLiteral("players");

QString PlayerKey(int n, const char* what) { return QStringLiteral("player%1%2").arg(n).arg(QLatin1String(what)); }

// Kept lines live in the map under names no readable key can have, numbered in file order.
constexpr char16_t KeptMark = u'#';
QString KeptKey(int index) { return QStringLiteral("#%1").arg(index, 6, 10, QLatin1Char('0')); }

bool ReadStoreDevice(QIODevice& device, QSettings::SettingsMap& map)
{
    const QByteArray bytes = device.read(static_cast<qint64>(StoreMaxFileBytes) + 1);
    const auto entries = ParseStore(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!entries)
        return false;
    int kept = 0;
    for (const TStoreEntry& e : *entries) {
        const QString prefix = e.Section.empty() ? QString() : QString::fromStdString(e.Section) + u'/';
        if (e.Key.empty())
            map.insert(prefix + KeptKey(kept++), QByteArray::fromStdString(e.Value));
        else
            map.insert(prefix + QString::fromStdString(e.Key), QString::fromStdString(e.Value));
    }
    return true;
}

bool WriteStoreDevice(QIODevice& device, const QSettings::SettingsMap& map)
{
    std::vector<TStoreEntry> entries;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(u'/');
        const std::string section = slash < 0 ? std::string() : it.key().left(slash).toStdString();
        const QString key = it.key().mid(slash + 1);
        if (key.startsWith(KeptMark))
            entries.push_back({section, std::string(), it.value().toByteArray().toStdString()});
        else
            entries.push_back({section, key.toStdString(), it.value().toString().toStdString()});
    }
    const std::string text = FormatStore(entries);
    return device.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
}

QSettings::Format StoreFormat()
{
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("ini"), ReadStoreDevice, WriteStoreDevice, Qt::CaseSensitive);
    return format;
}

// The store reads only a regular file of sane size, or none: opening anything else (a FIFO) could
// block for ever, and a huge file is no store of ours.
bool IsUsableStore(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists() && !info.isSymLink())
        return true;
    return info.isFile() && info.size() <= static_cast<qint64>(StoreMaxFileBytes);
}

// The whole decimal value, saturated: a number too large for an int still says which end it is near.
std::optional<std::int64_t> ParseInteger(const QString& text)
{
    const QString digits = text.trimmed();
    qsizetype i = 0;
    const bool negative = digits.startsWith(u'-');
    if (negative || digits.startsWith(u'+'))
        ++i;
    if (i == digits.size())
        return std::nullopt;
    constexpr std::int64_t Saturated = std::int64_t{1} << 40;
    std::int64_t value = 0;
    for (; i < digits.size(); ++i) {
        const char16_t c = digits[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = std::min(value * 10 + (c - u'0'), Saturated);
    }
    return negative ? -value : value;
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

TSettingsStore::TSettingsStore(const QString& fileName) : fileName_(fileName)
{
    if (IsUsableStore(fileName))
        ini_ = std::make_unique<QSettings>(fileName, StoreFormat());
}

TSettingsStore::~TSettingsStore() = default;

QString TSettingsStore::DefaultFileName()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("kuvek.ini"));
}

QString TSettingsStore::FileName() const { return fileName_; }

bool TSettingsStore::Writable() const { return ini_ && IsUsableStore(fileName_); }

QString TSettingsStore::ResolveSection(const QString& section, const QString& key) const
{
    if (!ini_)
        return section;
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
    if (!ini_)
        return fallback;
    const QString path = ResolveSection(section, key) + u'/' + key;
    return ini_->contains(path) ? ini_->value(path).toString() : fallback;
}

int TSettingsStore::ReadInteger(const QString& section, const QString& key, int fallback) const
{
    const std::optional<std::int64_t> value = ParseInteger(ReadString(section, key, QString()));
    if (!value)
        return fallback;
    return static_cast<int>(std::clamp<std::int64_t>(*value, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

bool TSettingsStore::ReadBool(const QString& section, const QString& key, bool fallback) const
{
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void TSettingsStore::WriteString(const QString& section, const QString& key, const QString& value)
{
    if (Writable())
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
    if (!Writable())
        return false;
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
    s.ShowLastMove = ReadBool(SettingsSection, QStringLiteral("showlastmove"), defaults.ShowLastMove);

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
        p.Color = static_cast<std::uint32_t>(
            ClampedInteger(*this, PlayersSection, PlayerKey(n, "color"), static_cast<int>(d.Color), 0, 0xFFFFFF));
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
    // Nothing is queued for a file that cannot take it: the settings object would try again when it goes.
    if (!Writable())
        return false;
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
    WriteBool(SettingsSection, QStringLiteral("showlastmove"), s.ShowLastMove);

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
        // A score no game can reach is not near any real one: it counts as 0 rather than blocking the table.
        const std::optional<std::int64_t> score = ParseInteger(ReadString(section, QStringLiteral("scr%1").arg(k), {}));
        const bool reachable = score && *score >= 0 && *score <= std::numeric_limits<std::int32_t>::max();
        table.Scores[k] = reachable ? static_cast<std::int32_t>(*score) : 0;
    }
    return table;
}

bool TSettingsStore::StoreHighScores(const QString& section, const THighScores& table)
{
    if (!Writable())
        return false;
    for (int k = 1; k <= THighScores::Entries; ++k) {
        WriteString(section, QStringLiteral("nme%1").arg(k), table.Names[k]);
        WriteInteger(section, QStringLiteral("scr%1").arg(k), table.Scores[k]);
    }
    return Flush();
}
