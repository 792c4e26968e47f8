/*
 * Turns a board game or a Lines game into one string of bytes and back. The Format functions write
 * the fields through Writer, which closes the string with the checksum. The Parse functions read
 * the same fields in the same order through Reader, which judges size, mark and checksum before
 * the first field. A failure in Reader sticks: later reads give zeros, and the parsers look at the
 * flag at a few points and then return nothing. Range checks are made on the reading side only, so
 * a field changed in one direction must be changed in the other too.
 */
#include "kept_game_format.h"

#include <expert_search.h>
#include <history_rules.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Reader compares the mark before any field, so a file of one kind given to the parser of the
// other kind is refused at once.
constexpr std::string_view BoardMark = "KUVEKGM1";
constexpr std::string_view LinesMark = "KUVEKLN1";

// Holds for each byte value what eight shift steps make of it, worked out at compile time. Entry
// 128 shifts down to 1 in seven steps, and the eighth gives 0xEDB88320.
constexpr std::array<std::uint32_t, 256> CrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

} // namespace

// The register starts with all bits set, so that leading zero bytes change the result too. Empty
// input gives 0.
std::uint32_t KeptGameChecksum(std::string_view bytes)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char b : bytes)
        c = CrcTable[(c ^ static_cast<std::uint8_t>(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

namespace {

std::uint32_t Crc32(std::string_view bytes) { return KeptGameChecksum(bytes); }

// Collects the bytes of one file. The mark goes in first, so the checksum covers it as well.
class Writer {
public:
    explicit Writer(std::string_view mark) : out_(mark) {}
    // Keeps the low eight bits only: 300 would be stored as 44. Callers pass values that fit a
    // byte.
    void U8(std::uint32_t v) { out_.push_back(static_cast<char>(v & 0xFF)); }
    void U32(std::uint32_t v)
    {
        // Low byte first, whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
        for (int k = 0; k < 4; ++k)
            U8(v >> (8 * k));
    }
    void Bytes(const std::uint8_t* data, std::size_t n) { out_.append(reinterpret_cast<const char*>(data), n); }
    std::string Finish()
    {
        // The checksum is worked out before its own four bytes are appended. The buffer is then
        // moved out, so a Writer serves for one file.
        U32(Crc32(out_));
        return std::move(out_);
    }

private:
    std::string out_;
};

// Reads what the writer wrote; any read past the end fails the whole file.
class Reader {
public:
    Reader(std::string_view bytes, std::string_view mark) : in_(bytes)
    {
        // The lower size limit comes before the subtraction below, which would wrap round for a
        // file shorter than four bytes. The upper limit spares a checksum over an oversized file.
        ok_ = in_.size() <= KeptGameMaxBytes && in_.size() >= mark.size() + 4 && in_.substr(0, mark.size()) == mark;
        if (!ok_)
            return;
        const std::string_view body = in_.substr(0, in_.size() - 4);
        // U32 reads the stored checksum from the tail while in_ is still the whole file. Only
        // afterwards is in_ cut to the body, so that no field can run into the checksum, and at_
        // set just past the mark.
        at_ = body.size();
        const std::uint32_t crc = U32();
        ok_ = crc == Crc32(body);
        in_ = body;
        at_ = mark.size();
    }
    bool Ok() const { return ok_; }
    bool AtEnd() const { return ok_ && at_ == in_.size(); }
    // Gives 0 after a failure, so that size checks built on it fail as well.
    std::size_t Left() const { return ok_ ? in_.size() - at_ : 0; }
    std::uint8_t U8()
    {
        // A failed reader gives 0 and stays where it is, so callers may read a whole group of
        // fields and test Ok() once at the end.
        if (!ok_ || at_ >= in_.size()) {
            ok_ = false;
            return 0;
        }
        return static_cast<std::uint8_t>(in_[at_++]);
    }
    std::uint32_t U32()
    {
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k)
            v |= static_cast<std::uint32_t>(U8()) << (8 * k);
        return v;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    void Bytes(std::uint8_t* data, std::size_t n)
    {
        // All or nothing: with too few bytes left the target keeps what it held and the reader
        // fails.
        if (Left() < n) {
            ok_ = false;
            return;
        }
        std::memcpy(data, in_.data() + at_, n);
        at_ += n;
    }
    void Fail() { ok_ = false; }

private:
    std::string_view in_;
    std::size_t at_ = 0;
    bool ok_ = false;
};

void WriteEntry(Writer& w, const THistoryEntry& e)
{
    w.U8(e.Player);
    // Signed values travel as their byte pattern: -1 is stored as 255 and the cast in ReadEntry
    // makes it -1 again.
    for (const std::int8_t v : {e.Col, e.Row, e.DX, e.DY})
        w.U8(static_cast<std::uint8_t>(v));
    w.U8(e.TurnedMask);
    w.Bytes(e.TurnedFrom.data(), e.TurnedFrom.size());
    for (const THistoryTurn& t : {e.Before, e.After}) {
        w.U8(t.Current);
        w.U32(static_cast<std::uint32_t>(t.QuietTurns));
    }
}

THistoryEntry ReadEntry(Reader& r)
{
    THistoryEntry e;
    e.Player = r.U8();
    for (std::int8_t* v : {&e.Col, &e.Row, &e.DX, &e.DY})
        *v = static_cast<std::int8_t>(r.U8());
    e.TurnedMask = r.U8();
    r.Bytes(e.TurnedFrom.data(), e.TurnedFrom.size());
    // Owners only where a neighbour turned: one file for one game.
    for (std::size_t k = 0; k < e.TurnedFrom.size(); ++k)
        if (!(e.TurnedMask & (1u << k)) && e.TurnedFrom[k] != 0)
            r.Fail();
    for (THistoryTurn* t : {&e.Before, &e.After}) {
        t->Current = r.U8();
        t->QuietTurns = r.I32();
    }
    return e;
}

// 24 bytes: the player, four signed coordinates, the mask, eight owners, and two turns of one byte
// plus four. It must match WriteEntry and ReadEntry, since the parser checks the file's length
// with it.
constexpr std::size_t EntryBytes = 1 + 4 + 1 + 8 + 2 * 5;

// BallCount is not stored: ReadPosition counts the balls again, so the two cannot disagree.
void WritePosition(Writer& w, const TLinesPosition& p)
{
    for (const std::int8_t cell : p.Cells.values)
        w.U8(static_cast<std::uint8_t>(cell));
    for (const tBallPlace& b : p.NextBalls)
        for (const std::uint8_t v : {b.X, b.Y, b.Color})
            w.U8(v);
    w.U32(static_cast<std::uint32_t>(p.Score));
}

// A position some game of Lines or Blocks could be in between moves, with play still open.
std::optional<TLinesPosition> ReadPosition(Reader& r)
{
    TLinesPosition p;
    int balls = 0;
    for (std::int8_t& cell : p.Cells.values) {
        cell = static_cast<std::int8_t>(r.U8());
        // A byte of 128 or more turns negative in the cast, hence the test at both ends.
        if (cell < 0 || cell > BallColorCount)
            r.Fail();
        balls += cell > 0;
    }
    for (tBallPlace& b : p.NextBalls) {
        b.X = r.U8();
        b.Y = r.U8();
        b.Color = r.U8();
        if (!OnLinesBoard(b.X, b.Y) || b.Color < 1 || b.Color > BallColorCount)
            r.Fail();
    }
    // No two of the next balls may share a cell; each pair is compared once.
    for (std::size_t i = 0; i < p.NextBalls.size(); ++i)
        for (std::size_t j = i + 1; j < p.NextBalls.size(); ++j)
            if (p.NextBalls[i].X == p.NextBalls[j].X && p.NextBalls[i].Y == p.NextBalls[j].Y)
                r.Fail();
    p.Score = r.I32();
    // Gathers every failure marked above. The upper limit on balls leaves at least NewBallsPerTurn
    // cells free, and an empty board is refused too.
    if (!r.Ok() || p.Score < 0 || p.Score > MaxLinesScore || balls == 0 || balls > LinesCellCount - NewBallsPerTurn)
        return std::nullopt;
    p.BallCount = static_cast<std::uint16_t>(balls);
    return p;
}

void WriteDraws(Writer& w, const std::vector<TLinesDraw>& draws)
{
    w.U32(static_cast<std::uint32_t>(draws.size()));
    for (const TLinesDraw& d : draws) {
        w.U8(d.Range);
        w.U8(d.Value);
    }
}

std::vector<TLinesDraw> ReadDraws(Reader& r)
{
    const std::uint32_t n = r.U32();
    std::vector<TLinesDraw> draws;
    // The count is held against the limit and the bytes really left before resize, so a wrong
    // count cannot ask for a huge block of memory.
    if (n > MaxKeptDraws || r.Left() < 2 * static_cast<std::size_t>(n)) {
        r.Fail();
        return draws;
    }
    draws.resize(n);
    for (TLinesDraw& d : draws) {
        d.Range = r.U8();
        d.Value = r.U8();
        // A draw picks either a place along a side or a colour, so no other range is accepted, and
        // the value lies in 0..Range-1.
        if ((d.Range != LinesSide && d.Range != BallColorCount) || d.Value >= d.Range)
            r.Fail();
    }
    return draws;
}

} // namespace

std::string FormatKeptBoardGame(const TKeptBoardGame& game)
{
    Writer w(BoardMark);
    w.U8(static_cast<std::uint32_t>(game.Field.Width));
    w.U8(static_cast<std::uint32_t>(game.Field.Height));
    w.Bytes(game.Field.CellExists.bytes.data(), BoardBytes);
    for (int p = 1; p <= MaxPlayers; ++p) {
        w.U8(game.Players[p].Kind);
        w.U8(game.Players[p].Lightened ? 1 : 0);
        w.U8(game.Players[p].Level);
    }
    w.Bytes(game.Start.Owner.bytes.data(), BoardBytes);
    w.U8(game.Start.Current);
    w.U32(static_cast<std::uint32_t>(game.Start.QuietTurns));
    // The count stands before the entries so that the parser can check the remaining length before
    // it reserves room.
    w.U32(static_cast<std::uint32_t>(game.Entries.size()));
    w.U32(static_cast<std::uint32_t>(game.Cursor));
    for (const THistoryEntry& e : game.Entries)
        WriteEntry(w, e);
    return w.Finish();
}

std::optional<TKeptBoardGame> ParseKeptBoardGame(std::string_view bytes)
{
    Reader r(bytes, BoardMark);
    TKeptBoardGame game;
    game.Field.Width = r.U8();
    game.Field.Height = r.U8();
    r.Bytes(game.Field.CellExists.bytes.data(), BoardBytes);
    for (const std::uint8_t cell : game.Field.CellExists.bytes)
        if (cell > 1)
            r.Fail();
    int taking = 0;
    for (int p = 1; p <= MaxPlayers; ++p) {
        TPlayerRec& slot = game.Players[p];
        slot.Kind = r.U8();
        // Read as a number first, so that a 2 is refused below and not quietly taken for true.
        const std::uint8_t lightened = r.U8();
        slot.Lightened = lightened != 0;
        slot.Level = r.U8();
        // 1..5 or the expert, in every slot: a human's or an empty slot's box may be left on any level.
        if (slot.Kind > KindNone || lightened > 1 || slot.Level < 1 || (slot.Level > 5 && slot.Level != ExpertLevel))
            r.Fail();
        taking += slot.Kind != KindNone;
    }
    r.Bytes(game.Start.Owner.bytes.data(), BoardBytes);
    // Only the owners are stored; the chip counts of the start are tallied from them here.
    for (const std::uint8_t owner : game.Start.Owner.bytes)
        if (owner > MaxPlayers)
            r.Fail();
        else if (owner > 0)
            ++game.Start.Counts[owner];
    game.Start.Current = r.U8();
    game.Start.QuietTurns = r.I32();
    const std::uint32_t count = r.U32();
    game.Cursor = r.U32();
    // The first look at the failures marked so far. What is left must be exactly the promised
    // entries: 3 moves need 72 bytes, and 71 or 73 are refused.
    if (!r.Ok() || taking < 1 || count > TGameHistory::MaxEntries || r.Left() != count * EntryBytes)
        return std::nullopt;
    game.Entries.reserve(count);
    for (std::uint32_t k = 0; k < count; ++k)
        game.Entries.push_back(ReadEntry(r));
    // Also false when ReadEntry failed on an entry, not only when bytes are left over.
    if (!r.AtEnd())
        return std::nullopt;
    // The history replays by the rules on this field with these slots, up to a game still in play at the cursor,
    // or the file is no game of ours.
    TGameHistory check;
    if (!check.Load(game.Start, game.Entries, game.Cursor, game.Field))
        return std::nullopt;
    TPlayerRec players[MaxPlayers + 1];
    std::copy(game.Players.begin(), game.Players.end(), std::begin(players));
    if (!THistoryRules(game.Field, players).Follows(check))
        return std::nullopt;
    return game;
}

std::string FormatKeptLines(const TKeptLines& game)
{
    Writer w(LinesMark);
    w.U8(game.Blocks ? 1 : 0);
    WritePosition(w, game.Position);
    w.U8(game.Undo.Available ? 1 : 0);
    // The step to take back is written only when there is one; the flag byte before it tells the
    // parser which layout follows.
    if (game.Undo.Available) {
        WritePosition(w, game.Undo.Before);
        WriteDraws(w, game.Undo.Draws);
    }
    WriteDraws(w, game.Redraws);
    return w.Finish();
}

std::optional<TKeptLines> ParseKeptLines(std::string_view bytes)
{
    Reader r(bytes, LinesMark);
    TKeptLines game;
    const std::uint8_t kind = r.U8();
    // No return is needed here: ReadPosition tests the reader's flag and gives nothing.
    if (kind > 1)
        r.Fail();
    game.Blocks = kind == 1;
    const std::optional<TLinesPosition> position = ReadPosition(r);
    if (!position)
        return std::nullopt;
    game.Position = *position;
    const std::uint8_t undo = r.U8();
    if (undo > 1)
        return std::nullopt;
    if (undo == 1) {
        const std::optional<TLinesPosition> before = ReadPosition(r);
        if (!before)
            return std::nullopt;
        // A move only adds to the score.
        if (before->Score > game.Position.Score)
            return std::nullopt;
        game.Undo.Available = true;
        game.Undo.Before = *before;
        game.Undo.Draws = ReadDraws(r);
    }
    game.Redraws = ReadDraws(r);
    // Catches failures in either list of draws, a file that ended early and bytes left over.
    if (!r.AtEnd())
        return std::nullopt;
    return game;
}
