#include "settings_store.h"

#include "file_replace.h"

#include <expert_search.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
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

// The store reads only a regular file of sane size, or none: opening anything else (a FIFO) could
// block for ever, and a huge file is no store of ours.
bool IsUsableStore(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists() && !info.isSymLink())
        return true;
    return info.isFile() && info.size() <= static_cast<qint64>(StoreMaxFileBytes);
}

// The entries of the file; none for a file that is not there yet, nullopt for one that cannot be used.
std::optional<std::vector<TStoreEntry>> ReadEntries(const QString& fileName)
{
    if (!IsUsableStore(fileName))
        return std::nullopt;
    QFile file(fileName);
    if (!file.exists())
        return std::vector<TStoreEntry>{};
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.read(static_cast<qint64>(StoreMaxFileBytes) + 1);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return ParseStore(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool SameSection(std::string_view a, std::string_view b)
{
    if (a.size() == b.size() &&
        std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
            const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
            return lower(x) == lower(y);
        }))
        return true;
    const auto ascii = [](std::string_view t) {
        return std::all_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    if (ascii(a) && ascii(b))
        return false;
    return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
               .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())), Qt::CaseInsensitive) == 0;
}

bool IsOneOf(std::string_view key, std::initializer_list<std::string_view> keys)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// "player1name" .. "player4cut"; "nme1" .. "scr15".
bool IsNumbered(std::string_view key, std::initializer_list<std::string_view> stems, int highest,
                std::initializer_list<std::string_view> tails)
{
    for (std::string_view stem : stems) {
        if (key.substr(0, stem.size()) != stem)
            continue;
        std::string_view rest = key.substr(stem.size());
        int n = 0;
        std::size_t digits = 0;
        while (digits < rest.size() && digits < 2 && rest[digits] >= '0' && rest[digits] <= '9')
            n = n * 10 + (rest[digits++] - '0');
        if (digits == 0 || rest[0] == '0' || n < 1 || n > highest)
            continue;
        rest.remove_prefix(digits);
        if (tails.size() == 0 ? rest.empty() : IsOneOf(rest, tails))
            return true;
    }
    return false;
}

// The section of that very name wins, then one of that name in another case.
template <class Entries>
auto* FindEntry(Entries& entries, const std::string& section, const std::string& key)
{
    decltype(&entries.front()) other = nullptr;
    for (auto& e : entries) {
        if (e.Key != key)
            continue;
        if (e.Section == section)
            return &e;
        if (!other && SameSection(e.Section, section))
            other = &e;
    }
    return other;
}

// The keys the game reads or writes; everything else in the file is the player's, and goes first
// when the file would be over its limit.
bool IsOwnEntry(const TStoreEntry& e)
{
    if (e.Key.empty())
        return false;
    if (SameSection(e.Section, "settings"))
        return IsOneOf(e.Key, {"ini", "autostart", "sounds", "horzsize", "vertsize", "delay", "defaultfield",
                               "startowners", "cellexists"});
    if (SameSection(e.Section, "3d"))
        return IsOneOf(e.Key, {"quality", "blending", "stars", "comets", "textures", "scroll", "mipmap", "texture"});
    if (SameSection(e.Section, "players"))
        return IsNumbered(e.Key, {"player"}, MaxPlayers, {"name", "color", "type", "gl", "cut"});
    if (SameSection(e.Section, "LinesHigh") || SameSection(e.Section, "BlocksHigh"))
        return IsNumbered(e.Key, {"nme", "scr"}, THighScores::Entries, {});
    return false;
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
    std::optional<std::vector<TStoreEntry>> entries = ReadEntries(fileName);
    usable_ = entries.has_value();
    if (entries)
        entries_ = std::move(*entries);
}

TSettingsStore::~TSettingsStore() = default;

QString TSettingsStore::DefaultFileName()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("kuvek.ini"));
}

QString TSettingsStore::FileName() const { return fileName_; }

bool TSettingsStore::Writable() const { return usable_ && IsUsableStore(fileName_); }

const TStoreEntry* TSettingsStore::Find(const std::string& section, const std::string& key) const
{
    return FindEntry(entries_, section, key);
}

void TSettingsStore::Set(const std::string& section, const std::string& key, const std::string& value)
{
    if (TStoreEntry* found = FindEntry(entries_, section, key)) {
        found->Value = value;
        return;
    }
    // A new key joins the section as the file spells it (a section of notes only, too).
    std::string spelled = section;
    for (const TStoreEntry& e : entries_)
        if (SameSection(e.Section, section)) {
            spelled = e.Section;
            break;
        }
    entries_.push_back({spelled, key, value});
}

QString TSettingsStore::ReadString(const QString& section, const QString& key, const QString& fallback) const
{
    const TStoreEntry* found = Find(section.toStdString(), key.toStdString());
    return found ? QString::fromStdString(found->Value) : fallback;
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
    if (!usable_)
        return;
    TWrite write{section.toStdString(), key.toStdString(), value.toStdString()};
    Set(write.Section, write.Key, write.Value);
    if (!committing_)
        pending_.push_back(std::move(write));
}

void TSettingsStore::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TSettingsStore::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TSettingsStore::Reload()
{
    std::optional<std::vector<TStoreEntry>> entries = ReadEntries(fileName_);
    if (!entries)
        return;
    entries_ = std::move(*entries);
    for (const TWrite& w : pending_)
        Set(w.Section, w.Key, w.Value);
}

bool TSettingsStore::Flush() { return Commit(nullptr); }

bool TSettingsStore::Commit(const std::function<void()>& change)
{
    const auto run = [&] {
        if (!change)
            return;
        committing_ = true;
        change();
        committing_ = false;
    };
    if (!Writable()) {
        run();
        return false;
    }
    QDir().mkpath(QFileInfo(fileName_).absolutePath());
    // A lock that cannot be had in time (held too long, or a folder in its place) means no store,
    // never a window that waits for good.
    QLockFile lock(fileName_ + QStringLiteral(".lock"));
    std::optional<std::vector<TStoreEntry>> fresh;
    if (lock.tryLock(LockWaitMs))
        fresh = ReadEntries(fileName_);
    if (!fresh) {
        run();
        return false;
    }
    entries_ = std::move(*fresh);
    for (const TWrite& w : pending_)
        Set(w.Section, w.Key, w.Value);
    run();
    const std::optional<std::string> text = FormatStoreWithin(entries_, IsOwnEntry);
    if (!text || !ReplaceFile(fileName_, QByteArrayView(text->data(), static_cast<qsizetype>(text->size()))))
        return false;
    pending_.clear();
    entries_ = ParseStore(*text).value_or(std::vector<TStoreEntry>{});
    return true;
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
    s.TabChangeStops = ReadBool(SettingsSection, QStringLiteral("tabchangestops"), defaults.TabChangeStops);

    s.Quality = ClampedInteger(*this, Section3D, QStringLiteral("quality"), defaults.Quality, 2, 60);
    s.Blending = ReadBool(Section3D, QStringLiteral("blending"), defaults.Blending);
    s.Stars = ReadBool(Section3D, QStringLiteral("stars"), defaults.Stars);
    s.Comets = ReadBool(Section3D, QStringLiteral("comets"), defaults.Comets);
    s.Textures = ReadBool(Section3D, QStringLiteral("textures"), defaults.Textures);
    s.Scroll = ReadBool(Section3D, QStringLiteral("scroll"), defaults.Scroll);
    s.Mipmap = ReadBool(Section3D, QStringLiteral("mipmap"), defaults.Mipmap);
    s.GridPointer = ReadBool(Section3D, QStringLiteral("gridpointer"), defaults.GridPointer);
    s.Symbols = ReadBool(Section3D, QStringLiteral("symbols"), defaults.Symbols);

    for (int n = 1; n <= MaxPlayers; ++n) {
        TStoredPlayer& p = s.Players[n];
        const TStoredPlayer& d = defaults.Players[n];
        p.Name = ReadString(PlayersSection, PlayerKey(n, "name"), d.Name);
        p.Color = static_cast<std::uint32_t>(
            ClampedInteger(*this, PlayersSection, PlayerKey(n, "color"), static_cast<int>(d.Color), 0, 0xFFFFFF));
        p.Kind = KindOf(ReadString(PlayersSection, PlayerKey(n, "type"), QString()));
        // 6 is the expert; every other value reads as it did before there was one, 1..5.
        const int level = ReadInteger(PlayersSection, PlayerKey(n, "gl"), 3);
        p.Level = static_cast<std::uint8_t>(level == ExpertLevel ? ExpertLevel : std::clamp(level, 1, 5));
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
    if (!usable_)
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
    WriteBool(Section3D, QStringLiteral("gridpointer"), s.GridPointer);
    WriteBool(Section3D, QStringLiteral("symbols"), s.Symbols);

    for (int n = 1; n <= MaxPlayers; ++n) {
        WriteString(PlayersSection, PlayerKey(n, "name"), s.Players[n].Name);
        WriteInteger(PlayersSection, PlayerKey(n, "color"), static_cast<int>(s.Players[n].Color));
    }

    WriteInteger(SettingsSection, QStringLiteral("horzsize"), s.HorzSize);
    WriteInteger(SettingsSection, QStringLiteral("vertsize"), s.VertSize);
    WriteBool(SettingsSection, QStringLiteral("delay"), s.Delay);
    WriteBool(SettingsSection, QStringLiteral("defaultfield"), s.DefaultField);
    WriteBool(SettingsSection, QStringLiteral("showlastmove"), s.ShowLastMove);
    WriteBool(SettingsSection, QStringLiteral("tabchangestops"), s.TabChangeStops);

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

void TSettingsStore::WriteTable(const QString& section, const THighScores& table)
{
    for (int k = 1; k <= THighScores::Entries; ++k) {
        WriteString(section, QStringLiteral("nme%1").arg(k), table.Names[k]);
        WriteInteger(section, QStringLiteral("scr%1").arg(k), table.Scores[k]);
    }
}

bool TSettingsStore::StoreHighScores(const QString& section, const THighScores& table)
{
    return Commit([&] { WriteTable(section, table); });
}

bool TSettingsStore::UpdateHighScores(const QString& section, const std::function<bool(THighScores&)>& change,
                                      THighScores& table)
{
    bool changed = false;
    const bool written = Commit([&] {
        table = LoadHighScores(section);
        changed = change(table);
        if (changed)
            WriteTable(section, table);
    });
    return written || !changed;
}
