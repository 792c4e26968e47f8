/*
 * Keeps settings and high scores as section, key and value texts in memory and merges them into
 * one file. Writes change the entries at once and are also queued; Commit then takes a lock file,
 * reads the file afresh, replays the queue over it and replaces the file, so keys that another
 * process changed meanwhile survive. A file that cannot be used when the store is constructed
 * makes the store refuse writes, and reads then give their fallbacks. One table of keys drives
 * loading, storing and the choice of entries to keep when the file grows too large.
 */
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

// The store reads only a regular file of sane size, or none: opening anything else (a FIFO) could
// block for ever, and a huge file is no store of ours. A link in its place is not followed: the file
// it points to could be any of the user's, and the next write would turn it into a store.
bool IsUsableStore(const QString& fileName)
{
    const QFileInfo info(fileName);
    // The link test comes first because exists() follows links: a link to a missing target would
    // otherwise pass as a file that is not there yet.
    if (info.isSymLink())
        return false;
    if (!info.exists())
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
    // The read is bounded even if the file has grown since its size was checked. The one extra
    // byte keeps an oversized text longer than the limit instead of cutting it to an acceptable
    // length.
    const QByteArray bytes = file.read(static_cast<qint64>(StoreMaxFileBytes) + 1);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return ParseStore(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// Compares section names without regard to case, cheapest test first: "3D" and "3d" already match
// by folding ASCII letters byte by byte. Two pure ASCII names that differ there are settled as
// different; only when a name has other characters are both decoded as UTF-8 and compared by
// Unicode case.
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

// The section of that very name wins, then one of that name in another case.
template <class Entries>
auto* FindEntry(Entries& entries, const std::string& section, const std::string& key)
{
    // The pointer is const or not as the entries are, which lets Find and Set share this search.
    // It points into the vector, so adding an entry can invalidate it.
    decltype(&entries.front()) other = nullptr;
    for (auto& e : entries) {
        if (e.Key != key)
            continue;
        if (e.Section == section)
            return &e;
        // Only the first section in another case is remembered, and the loop goes on because an
        // exact spelling further down still takes precedence. Keys, unlike sections, must match in
        // case.
        if (!other && SameSection(e.Section, section))
            other = &e;
    }
    return other;
}

// The whole decimal value, saturated: a number too large for an int still says which end it is near.
std::optional<std::int64_t> ParseInteger(const QString& text)
{
    const QString digits = text.trimmed();
    qsizetype i = 0;
    const bool negative = digits.startsWith(u'-');
    if (negative || digits.startsWith(u'+'))
        ++i;
    // An empty text or a lone sign is not a number.
    if (i == digits.size())
        return std::nullopt;
    // 2^40 lies far outside the range of int, yet ten times it plus 9 still fits in 64 bits, so
    // the multiplication below cannot overflow however many digits follow.
    constexpr std::int64_t Saturated = std::int64_t{1} << 40;
    std::int64_t value = 0;
    for (; i < digits.size(); ++i) {
        const char16_t c = digits[i].unicode();
        // The scan runs to the end even after the value has saturated, so a long number with a
        // letter at its end is still refused as a whole.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = std::min(value * 10 + (c - u'0'), Saturated);
    }
    return negative ? -value : value;
}

// The fallback is clamped too, so the result lies in lo..hi even when the key is missing.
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
    case KindNetwork: return QStringLiteral("net");
    default: return QStringLiteral("none");
    }
}

// The reverse of KindText, exact in case. A missing key arrives as an empty text and, like any
// unknown word, gives KindNone.
std::uint8_t KindOf(const QString& text)
{
    if (text == QLatin1String("hum"))
        return KindHuman;
    if (text == QLatin1String("comp"))
        return KindComputer;
    if (text == QLatin1String("net"))
        return KindNetwork;
    return KindNone;
}

// A board as 99 digits in its byte order, column by column.
QString BoardText(const TBoard& board)
{
    QString text;
    // One character per cell works only for values 0..9, which owners and the 0 or 1 of an
    // existing cell stay within.
    for (const std::uint8_t cell : board.bytes)
        text += QChar(u'0' + cell);
    return text;
}

// Takes the whole text or nothing: a wrong length or a single digit above highest refuses the
// board. With highest 1, one "2" among the 99 digits is enough.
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

// The keys the game keeps, one row each: Load and Store go through the rows in this order, and the trim keeps
// what they name. A row of a numbered key stands for stem1tail .. stemNtail. Adding a setting: a field in
// TStoredSettings and one row here (BoolKey, IntKey or a row of its own).
struct TStoreKey {
    const char* Section;
    const char* Stem;
    const char* Tail = "";
    // 0 marks a single key, for which the functions below get n = 0; otherwise they are called
    // with n from 1 to this number.
    int Numbered = 0;
    // Absent for a key read and written elsewhere (the texture, the window's size, the high scores).
    void (*Load)(const TSettingsStore& store, const QString& section, const QString& key, TStoredSettings& s,
                 const TStoredSettings& defaults, int n) = nullptr;
    void (*Store)(TSettingsStore& store, const QString& section, const QString& key, const TStoredSettings& s,
                  int n) = nullptr;
};

// The field is a template argument rather than a captured variable, because only lambdas without
// captures convert to the plain function pointers of TStoreKey.
template <bool TStoredSettings::*Field>
constexpr TStoreKey BoolKey(const char* section, const char* key)
{
    return {section, key, "", 0,
            [](const TSettingsStore& store, const QString& sec, const QString& k, TStoredSettings& s,
               const TStoredSettings& defaults, int) { s.*Field = store.ReadBool(sec, k, defaults.*Field); },
            [](TSettingsStore& store, const QString& sec, const QString& k, const TStoredSettings& s, int) {
                store.WriteBool(sec, k, s.*Field);
            }};
}

// The bounds apply on loading only; the field is written as it stands. A stored quality of 500
// with bounds 2..60 therefore loads as 60.
template <int TStoredSettings::*Field, int Lo, int Hi>
constexpr TStoreKey IntKey(const char* section, const char* key)
{
    return {section, key, "", 0,
            [](const TSettingsStore& store, const QString& sec, const QString& k, TStoredSettings& s,
               const TStoredSettings& defaults, int) { s.*Field = ClampedInteger(store, sec, k, defaults.*Field, Lo, Hi); },
            [](TSettingsStore& store, const QString& sec, const QString& k, const TStoredSettings& s, int) {
                store.WriteInteger(sec, k, s.*Field);
            }};
}

template <std::optional<TBoard> TStoredSettings::*Field, int Highest>
constexpr TStoreKey BoardKey(const char* section, const char* key)
{
    return {section, key, "", 0,
            [](const TSettingsStore& store, const QString& sec, const QString& k, TStoredSettings& s,
               const TStoredSettings&, int) {
                // A missing or malformed board leaves the field as it was, which in Load is the
                // caller's default.
                if (auto board = BoardFromText(store.ReadString(sec, k, QString()), Highest))
                    s.*Field = board;
            },
            [](TSettingsStore& store, const QString& sec, const QString& k, const TStoredSettings& s, int) {
                if (s.*Field)
                    store.WriteString(sec, k, BoardText(*(s.*Field)));
            }};
}

using TStored = TStoredSettings;
// Section names are matched without regard to case, so the "3d" rows also cover a file that spells
// it "3D". Rows without functions are not loaded or stored from here; they serve to mark their
// keys as the game's own when the file has to be trimmed.
const TStoreKey StoreKeys[] = {
    // Written whenever settings are stored: the store holds settings from then on.
    {"settings", "ini", "", 0,
     [](const TSettingsStore& store, const QString& sec, const QString& k, TStored& s, const TStored& d, int) {
         s.Ini = store.ReadBool(sec, k, d.Ini);
     },
     [](TSettingsStore& store, const QString& sec, const QString& k, const TStored&, int) {
         store.WriteBool(sec, k, true);
     }},
    BoolKey<&TStored::Autostart>("settings", "autostart"),
    BoolKey<&TStored::Sounds>("settings", "sounds"),
    IntKey<&TStored::Quality, 2, 60>("3d", "quality"),
    BoolKey<&TStored::Blending>("3d", "blending"),
    BoolKey<&TStored::Stars>("3d", "stars"),
    BoolKey<&TStored::Comets>("3d", "comets"),
    BoolKey<&TStored::Textures>("3d", "textures"),
    BoolKey<&TStored::Scroll>("3d", "scroll"),
    BoolKey<&TStored::Mipmap>("3d", "mipmap"),
    BoolKey<&TStored::GridPointer>("3d", "gridpointer"),
    BoolKey<&TStored::Symbols>("3d", "symbols"),
    {"3d", "texture"},
    {"players", "player", "name", MaxPlayers,
     [](const TSettingsStore& store, const QString& sec, const QString& k, TStored& s, const TStored& d, int n) {
         s.Players[n].Name = store.ReadString(sec, k, d.Players[n].Name);
     },
     [](TSettingsStore& store, const QString& sec, const QString& k, const TStored& s, int n) {
         store.WriteString(sec, k, s.Players[n].Name);
     }},
    {"players", "player", "color", MaxPlayers,
     [](const TSettingsStore& store, const QString& sec, const QString& k, TStored& s, const TStored& d, int n) {
         // The clamp to 24 bits makes both casts lossless: a negative number becomes 0 and
         // anything above 0xFFFFFF becomes white.
         s.Players[n].Color =
             static_cast<std::uint32_t>(ClampedInteger(store, sec, k, static_cast<int>(d.Players[n].Color), 0, 0xFFFFFF));
     },
     [](TSettingsStore& store, const QString& sec, const QString& k, const TStored& s, int n) {
         store.WriteInteger(sec, k, static_cast<int>(s.Players[n].Color));
     }},
    IntKey<&TStored::HorzSize, 2, MaxColumns>("settings", "horzsize"),
    IntKey<&TStored::VertSize, 2, MaxRows>("settings", "vertsize"),
    BoolKey<&TStored::Delay>("settings", "delay"),
    BoolKey<&TStored::DefaultField>("settings", "defaultfield"),
    BoolKey<&TStored::ShowLastMove>("settings", "showlastmove"),
    BoolKey<&TStored::TabChangeStops>("settings", "tabchangestops"),
    BoolKey<&TStored::Coordinates>("settings", "coordinates"),
    {"players", "player", "type", MaxPlayers,
     [](const TSettingsStore& store, const QString& sec, const QString& k, TStored& s, const TStored&, int n) {
         // The caller's defaults are not consulted for the kind: a player whose type is missing
         // loads as KindNone.
         s.Players[n].Kind = KindOf(store.ReadString(sec, k, QString()));
     },
     [](TSettingsStore& store, const QString& sec, const QString& k, const TStored& s, int n) {
         store.WriteString(sec, k, KindText(s.Players[n].Kind));
     }},
    {"players", "player", "gl", MaxPlayers,
     [](const TSettingsStore& store, const QString& sec, const QString& k, TStored& s, const TStored&, int n) {
         // 6 is the expert; every other value reads as it did before there was one, 1..5.
         const int level = store.ReadInteger(sec, k, 3);
         // Testing for the expert before clamping keeps larger numbers from becoming one: 6 stays
         // 6, but 7 or 40 becomes 5, and 0 becomes 1.
         s.Players[n].Level = static_cast<std::uint8_t>(level == ExpertLevel ? ExpertLevel : std::clamp(level, 1, 5));
     },
     [](TSettingsStore& store, const QString& sec, const QString& k, const TStored& s, int n) {
         store.WriteInteger(sec, k, s.Players[n].Level);
     }},
    {"players", "player", "cut", MaxPlayers,
     [](const TSettingsStore& store, const QString& sec, const QString& k, TStored& s, const TStored&, int n) {
         s.Players[n].Lightened = store.ReadBool(sec, k, false);
     },
     [](TSettingsStore& store, const QString& sec, const QString& k, const TStored& s, int n) {
         store.WriteBool(sec, k, s.Players[n].Lightened);
     }},
    BoardKey<&TStored::StartOwners, MaxPlayers>("settings", "startowners"),
    BoardKey<&TStored::CellExists, 1>("settings", "cellexists"),
    {"window", "width"},
    {"window", "height"},
    {"window", "maximized"},
    // Network play (net_settings.cpp).
    {"network", "port"},
    {"network", "announce"},
    {"network", "name"},
    {"network", "address"},
    {"network", "level"},
    {"network", "listen"},
    {"network", "rejoin"},
    {"LinesHigh", "nme", "", HighScoreEntries},
    {"LinesHigh", "scr", "", HighScoreEntries},
    {"BlocksHigh", "nme", "", HighScoreEntries},
    {"BlocksHigh", "scr", "", HighScoreEntries},
};

// For the row "player" with the tail "name", n = 2 gives "player2name". A row that is not numbered
// gives its stem alone, whatever n is.
QString KeyName(const TStoreKey& row, int n)
{
    return row.Numbered == 0 ? QLatin1String(row.Stem)
                             : QStringLiteral("%1%2%3").arg(QLatin1String(row.Stem)).arg(n).arg(QLatin1String(row.Tail));
}

// "player1name" .. "player4name" for its row: the number without a leading zero.
bool NamesKey(const TStoreKey& row, std::string_view key)
{
    const std::string_view stem = row.Stem, tail = row.Tail;
    if (row.Numbered == 0)
        return key == stem;
    // The key must be longer than stem and tail together, which leaves at least one digit between
    // them and keeps the two from overlapping in a short key.
    if (key.size() <= stem.size() + tail.size() || key.substr(0, stem.size()) != stem ||
        key.substr(key.size() - tail.size()) != tail)
        return false;
    const std::string_view digits = key.substr(stem.size(), key.size() - stem.size() - tail.size());
    // Two digits at most keep the sum below small. "player01name" is refused for its leading zero,
    // while "player9name" passes here and fails the range test at the end.
    if (digits.size() > 2 || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    int n = 0;
    for (const char c : digits)
        n = n * 10 + (c - '0');
    return n >= 1 && n <= row.Numbered;
}

// The keys the game reads or writes; everything else in the file is the player's, and goes first
// when the file would be over its limit.
bool IsOwnEntry(const TStoreEntry& e)
{
    // An entry with an empty key never counts as the game's own, whatever its section.
    return !e.Key.empty() && std::any_of(std::begin(StoreKeys), std::end(StoreKeys), [&](const TStoreKey& row) {
        return SameSection(e.Section, row.Section) && NamesKey(row, e.Key);
    });
}

} // namespace

TSettingsStore::TSettingsStore(const QString& fileName) : fileName_(fileName)
{
    // Leftover temporary files are cleared before the first read. Whether the store is usable is
    // settled here once: Reload and Commit do not change it, so a store that started unusable
    // stays so for its lifetime.
    RemoveStaleTemporaries(fileName);
    std::optional<std::vector<TStoreEntry>> entries = ReadEntries(fileName);
    usable_ = entries.has_value();
    if (entries)
        entries_ = std::move(*entries);
}

TSettingsStore::~TSettingsStore() = default;

// The generic location has no folder of the application's own, so the file lies directly in the
// user's configuration folder.
QString TSettingsStore::DefaultFileName()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("kuvek.ini"));
}

QString TSettingsStore::FileName() const { return fileName_; }

// The file is examined anew on each call, since a link or an oversized file may have taken its
// place after the constructor read it.
bool TSettingsStore::Writable() const { return usable_ && IsUsableStore(fileName_); }

const TStoreEntry* TSettingsStore::Find(const std::string& section, const std::string& key) const
{
    return FindEntry(entries_, section, key);
}

void TSettingsStore::Set(const std::string& section, const std::string& key, const std::string& value)
{
    if (TStoreEntry* found = FindEntry(entries_, section, key)) {
        // An existing entry keeps its position and the spelling of its section; only the value
        // changes.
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

// Answers from memory without touching the file. A key that is present with an empty value gives
// the empty text, not the fallback.
QString TSettingsStore::ReadString(const QString& section, const QString& key, const QString& fallback) const
{
    const TStoreEntry* found = Find(section.toStdString(), key.toStdString());
    return found ? QString::fromStdString(found->Value) : fallback;
}

int TSettingsStore::ReadInteger(const QString& section, const QString& key, int fallback) const
{
    // The empty fallback makes a missing key fail to parse, so it takes the same way out as a text
    // that is not a number. A value that is merely too large ends at the nearest limit of int
    // instead.
    const std::optional<std::int64_t> value = ParseInteger(ReadString(section, key, QString()));
    if (!value)
        return fallback;
    return static_cast<int>(std::clamp<std::int64_t>(*value, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

// Any number other than 0 is true. A word such as "true" is not a number and gives the fallback.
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
    // Writes made inside Commit's change are not queued: they were worked out from the entries of
    // that moment, and replaying them after a failed commit could put an old score table over a
    // newer one.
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

// Takes over what the file holds now and lays the unsaved writes over it again. If the file cannot
// be read, the entries in memory stay as they are.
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

// Runs one read, change and replace cycle under the lock file, with change optional. False means
// that the file was not written; the queued writes then stay for the next attempt.
bool TSettingsStore::Commit(const std::function<void()>& change)
{
    // Each way through Commit runs the change exactly once, even when nothing can be saved, so a
    // caller that collects a result in it gets one. The flag tells WriteString not to queue
    // meanwhile.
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
    // The lock file lies beside the store, so the folder must exist before the lock can be taken.
    QDir().mkpath(QFileInfo(fileName_).absolutePath());
    // A lock that cannot be had in time (held too long, or a folder in its place) means no store,
    // never a window that waits for good.
    QLockFile lock(fileName_ + QStringLiteral(".lock"));
    // Stays empty both when the lock is not had and when the file cannot be read, so one test
    // handles both. The lock is held until the function returns, which covers the replacement of
    // the file as well.
    std::optional<std::vector<TStoreEntry>> fresh;
    if (lock.tryLock(LockWaitMs))
        fresh = ReadEntries(fileName_);
    if (!fresh) {
        run();
        return false;
    }
    // The order decides who wins: first what the file holds now, then this store's queued writes,
    // then the change, which therefore sees both. If another process saved one key and this one
    // queued a different key, both end up in the file.
    entries_ = std::move(*fresh);
    for (const TWrite& w : pending_)
        Set(w.Section, w.Key, w.Value);
    run();
    const std::optional<std::string> text = FormatStoreWithin(entries_, IsOwnEntry);
    if (!text || ReplaceFile(fileName_, QByteArrayView(text->data(), static_cast<qsizetype>(text->size()))) !=
                     TReplaceResult::Written)
        return false;
    // The queue is emptied only after the file has been written; the failing returns above leave
    // it whole.
    pending_.clear();
    // Formatting may have dropped entries to stay within the limit, so memory is rebuilt from the
    // text that was written.
    entries_ = ParseStore(*text).value_or(std::vector<TStoreEntry>{});
    return true;
}

TStoredSettings TSettingsStore::Load(const TStoredSettings& defaults) const
{
    // Starting from the defaults gives a value to whatever the rows do not set.
    TStoredSettings s = defaults;
    for (const TStoreKey& row : StoreKeys)
        if (row.Load)
            for (int n = row.Numbered == 0 ? 0 : 1; n <= row.Numbered; ++n)
                row.Load(*this, QLatin1String(row.Section), KeyName(row, n), s, defaults, n);
    return s;
}

bool TSettingsStore::Store(const TStoredSettings& s)
{
    if (!usable_)
        return false;
    // The rows only change memory and fill the queue; the one Flush at the end writes them all in
    // a single replacement of the file.
    for (const TStoreKey& row : StoreKeys)
        if (row.Store)
            for (int n = row.Numbered == 0 ? 0 : 1; n <= row.Numbered; ++n)
                row.Store(*this, QLatin1String(row.Section), KeyName(row, n), s, n);
    return Flush();
}

QString TSettingsStore::TextureFile() const
{
    // The section is spelled "3D" here and "3d" in the table of keys; both reach the same entry
    // because sections are compared without regard to case.
    return ReadString(QStringLiteral("3D"), QStringLiteral("texture"), QStringLiteral("drops.teX"));
}

THighTable TSettingsStore::LoadHighScores(const QString& section) const
{
    THighTable table;
    for (int k = 1; k <= HighScoreEntries; ++k) {
        table.Names[k] = ReadString(section, QStringLiteral("nme%1").arg(k), QStringLiteral("Nobody")).toStdString();
        // A score no game can reach is not near any real one: it counts as 0 rather than blocking the table.
        const std::optional<std::int64_t> score = ParseInteger(ReadString(section, QStringLiteral("scr%1").arg(k), {}));
        // ReadInteger would not do here: it would turn 99999999999 into 2147483647, a score nobody
        // could beat. The wider value fails this test and counts as 0, as do negative numbers and
        // text.
        const bool reachable = score && *score >= 0 && *score <= std::numeric_limits<std::int32_t>::max();
        table.Scores[k] = reachable ? static_cast<std::int32_t>(*score) : 0;
    }
    return table;
}

// Writes every place of the table, names and scores alike. It is called from within Commit, so the
// values go straight into the entries about to be saved.
void TSettingsStore::WriteTable(const QString& section, const THighTable& table)
{
    for (int k = 1; k <= HighScoreEntries; ++k) {
        WriteString(section, QStringLiteral("nme%1").arg(k), QString::fromStdString(table.Names[k]));
        WriteInteger(section, QStringLiteral("scr%1").arg(k), table.Scores[k]);
    }
}

// Replaces the whole table without looking at what the file holds; UpdateHighScores is the one
// that builds on the scores already there.
bool TSettingsStore::StoreHighScores(const QString& section, const THighTable& table)
{
    return Commit([&] { WriteTable(section, table); });
}

// The table is loaded inside Commit, after the fresh read under the lock, so a score that another
// process has just saved is part of what change sees. The caller gets the resulting table even
// when the file cannot be written.
bool TSettingsStore::UpdateHighScores(const QString& section, const std::function<bool(THighTable&)>& change,
                                      THighTable& table)
{
    bool changed = false;
    const bool written = Commit([&] {
        table = LoadHighScores(section);
        changed = change(table);
        if (changed)
            WriteTable(section, table);
    });
    // When change altered nothing, a failed commit has lost no score and still counts as success.
    return written || !changed;
}
