/*
 * Keeps a game as a start position, a list of moves that can be played either way, and a cursor
 * between them. Each entry holds which neighbours a move turned, whose they were, and the turn
 * before and after, so a step either way needs only the entry and the position. Record appends at
 * the cursor, Undo and Redo move the cursor together with the caller's position, and Position
 * replays from the start. Load replays a whole list under the rules before it takes it over.
 */
#include "game_history.h"

#include "zobrist.h"

#include <cstdlib>
#include <unordered_map>

namespace {

constexpr int Players = MaxPlayers;

bool ValidPlayer(int p) { return p >= 1 && p <= Players; }

// Applies or takes back one entry; the entry is trusted.
void Forward(const THistoryEntry& e, TGamePosition& p)
{
    const int tc = e.Col + e.DX, tr = e.Row + e.DY;
    p.Owner(tc, tr) = e.Player;
    if (IsClone(e.DX, e.DY))
        ++p.Counts[e.Player];
    else
        p.Owner(e.Col, e.Row) = 0;
    // k also counts neighbours off the board, so the full board bounds here and the field's bounds
    // in Legal number the same neighbour alike.
    ForEachNeighbourOf(tc, tr, MaxColumns, MaxRows, [&](int k, int c, int r) {
        if (e.TurnedMask & (1u << k)) {
            --p.Counts[e.TurnedFrom[static_cast<std::size_t>(k)]];
            ++p.Counts[e.Player];
            p.Owner(c, r) = e.Player;
        }
    });
    // After already accounts for passes, so this need not be the slot following the mover.
    p.Current = e.After.Current;
    p.QuietTurns = e.After.QuietTurns;
}

void Backward(const THistoryEntry& e, TGamePosition& p)
{
    const int tc = e.Col + e.DX, tr = e.Row + e.DY;
    ForEachNeighbourOf(tc, tr, MaxColumns, MaxRows, [&](int k, int c, int r) {
        if (e.TurnedMask & (1u << k)) {
            const std::uint8_t was = e.TurnedFrom[static_cast<std::size_t>(k)];
            ++p.Counts[was];
            --p.Counts[e.Player];
            p.Owner(c, r) = was;
        }
    });
    p.Owner(tc, tr) = 0;
    if (IsClone(e.DX, e.DY))
        --p.Counts[e.Player];
    else
        p.Owner(e.Col, e.Row) = e.Player;
    p.Current = e.Before.Current;
    p.QuietTurns = e.Before.QuietTurns;
}

bool InField(const THistoryField& f, int c, int r) { return c >= 1 && c <= f.Width && r >= 1 && r <= f.Height; }

// The move is legal in `p` and turns what the rules turn.
bool Legal(const THistoryEntry& e, const TGamePosition& p, const THistoryField& f)
{
    // Forward left the previous entry's After in `p`, so comparing Before with it checks that the
    // entries join up. After.Current is only checked for range here; THistoryRules::Follows works
    // out whose turn it must be.
    if (!ValidPlayer(e.Player) || e.Before.Current != p.Current || e.Before.QuietTurns != p.QuietTurns ||
        e.Player != p.Current || !ValidPlayer(e.After.Current) || e.After.QuietTurns < 0)
        return false;
    if (std::abs(e.DX) > 2 || std::abs(e.DY) > 2 || (e.DX == 0 && e.DY == 0))
        return false;
    const int tc = e.Col + e.DX, tr = e.Row + e.DY;
    // The InField tests come first because the reads after them use these coordinates as indexes.
    if (!InField(f, e.Col, e.Row) || !InField(f, tc, tr) || p.Owner(e.Col, e.Row) != e.Player ||
        p.Owner(tc, tr) != 0 || f.CellExists(tc, tr) == 0)
        return false;
    std::uint8_t turned = 0;
    bool same = true;
    ForEachNeighbourOf(tc, tr, f.Width, f.Height, [&](int k, int c, int r) {
        const std::uint8_t owner = p.Owner(c, r);
        if (ValidPlayer(owner) && owner != e.Player) {
            turned = static_cast<std::uint8_t>(turned | (1u << k));
            same = same && e.TurnedFrom[static_cast<std::size_t>(k)] == owner;
        }
    });
    // The mask must match exactly: with others' chips at neighbours 1 and 4 it has to be 2 + 16 =
    // 18, so a turn left out or added fails.
    return same && turned == e.TurnedMask;
}

// The position's chips with the player to move, as the expert's search keys them.
std::uint64_t PositionKey(const TGamePosition& p)
{
    // QuietTurns stays out of the key: it grows with each jump, and a repeated position would
    // otherwise never match.
    std::uint64_t key = ValidPlayer(p.Current) ? Zobrist.side[p.Current] : 0;
    for (int i = 0; i < BoardBytes; ++i)
        if (ValidPlayer(p.Owner.bytes[static_cast<std::size_t>(i)]))
            key ^= Zobrist.chip[p.Owner.bytes[static_cast<std::size_t>(i)]][i];
    return key;
}

} // namespace

void TGameHistory::Start(const TGamePosition& start)
{
    start_ = start;
    entries_.clear();
    cursor_ = 0;
}

void TGameHistory::Record(const TGamePosition& before, int col, int row, int dx, int dy, const TGamePosition& after)
{
    entries_.resize(cursor_);
    // A game that never ends within the stall rule cannot come near this; past it the oldest moves go unrecorded
    // rather than the memory growing without end: the history then starts from the position they led to.
    if (entries_.size() >= MaxEntries) {
        // Folding the oldest move into the start keeps replays ending in the same position; it
        // must happen before the entry is erased.
        Forward(entries_.front(), start_);
        entries_.erase(entries_.begin());
    }
    THistoryEntry e;
    e.Player = before.Owner(col, row);
    e.Col = static_cast<std::int8_t>(col);
    e.Row = static_cast<std::int8_t>(row);
    e.DX = static_cast<std::int8_t>(dx);
    e.DY = static_cast<std::int8_t>(dy);
    ForEachNeighbourOf(col + dx, row + dy, MaxColumns, MaxRows, [&](int k, int c, int r) {
        const std::uint8_t was = before.Owner(c, r);
        if (ValidPlayer(was) && was != e.Player && after.Owner(c, r) == e.Player) {
            e.TurnedMask = static_cast<std::uint8_t>(e.TurnedMask | (1u << k));
            e.TurnedFrom[static_cast<std::size_t>(k)] = was;
        }
    });
    e.Before = {before.Current, before.QuietTurns};
    e.After = {after.Current, after.QuietTurns};
    entries_.push_back(e);
    cursor_ = entries_.size();
}

bool TGameHistory::Undo(TGamePosition& position)
{
    if (!CanUndo())
        return false;
    // With the cursor at 3 this takes back entry 2 and leaves the cursor at 2, where Redo finds
    // the same entry.
    Backward(entries_[--cursor_], position);
    return true;
}

bool TGameHistory::Redo(TGamePosition& position)
{
    if (!CanRedo())
        return false;
    Forward(entries_[cursor_++], position);
    return true;
}

std::size_t TGameHistory::StepsBack(const std::function<bool(std::uint8_t)>& human) const
{
    // Taking back entry k - 1 puts its Player on turn again. With the cursor at 5 and the latest
    // human move in entry 3, the answer is 2: entries 4 and 3.
    for (std::size_t k = cursor_; k > 0; --k)
        if (human(entries_[k - 1].Player))
            return cursor_ - (k - 1);
    return 0;
}

std::size_t TGameHistory::StepsForward(const std::function<bool(std::uint8_t)>& human) const
{
    // Looks at who is to move after each entry, so passes are already skipped.
    for (std::size_t k = cursor_; k < entries_.size(); ++k)
        if (human(entries_[k].After.Current))
            return k + 1 - cursor_;
    return entries_.size() - cursor_;
}

void TGameHistory::ForEachSameChipsPosition(const std::function<void(const TGamePosition&)>& visit) const
{
    TGamePosition p = Position();
    visit(p);
    // Steps back on a local copy, newest position first, and leaves the cursor alone. `p` is
    // reused between calls, so a visitor must copy what it wants to keep.
    for (std::size_t k = cursor_; k > 0 && !IsClone(entries_[k - 1].DX, entries_[k - 1].DY); --k) {
        Backward(entries_[k - 1], p);
        visit(p);
    }
}

int TGameHistory::Occurrences() const
{
    const TGamePosition now = Position();
    int seen = 0;
    ForEachSameChipsPosition([&](const TGamePosition& p) { seen += p.Owner == now.Owner && p.Current == now.Current; });
    return seen;
}

TGamePosition TGameHistory::Position() const
{
    TGamePosition p = start_;
    for (std::size_t k = 0; k < cursor_; ++k)
        Forward(entries_[k], p);
    return p;
}

bool TGameHistory::Load(const TGamePosition& start, std::vector<THistoryEntry> entries, std::size_t cursor,
                        const THistoryField& field)
{
    if (cursor > entries.size() || entries.size() > MaxEntries || field.Width < 2 || field.Width > MaxColumns ||
        field.Height < 2 || field.Height > MaxRows)
        return false;
    TCounts counts;
    // Runs over the whole board, not just the field, so that a chip outside the field is refused.
    for (int c = 1; c <= MaxColumns; ++c)
        for (int r = 1; r <= MaxRows; ++r) {
            const std::uint8_t owner = start.Owner(c, r);
            if (owner == 0)
                continue;
            if (!ValidPlayer(owner) || !InField(field, c, r) || field.CellExists(c, r) == 0)
                return false;
            ++counts[owner];
        }
    if (counts != start.Counts || !ValidPlayer(start.Current) || start.QuietTurns < 0)
        return false;
    TGamePosition p = start;
    // The positions since the last clone, counted by key: a game ends where one comes round the third time.
    std::unordered_map<std::uint64_t, int> seen;
    ++seen[PositionKey(p)];
    for (const THistoryEntry& e : entries) {
        // The position was counted when it was reached, so a third occurrence may be the last
        // position but no entry may follow it.
        if (seen[PositionKey(p)] >= RepetitionEnd || !Legal(e, p, field))
            return false;
        Forward(e, p);
        // A clone adds a chip for good, so no earlier position can return and counting restarts
        // with the position after it.
        if (IsClone(e.DX, e.DY))
            seen.clear();
        ++seen[PositionKey(p)];
    }
    // Entries past the cursor were replayed too, so Redo can rely on them.
    start_ = start;
    entries_ = std::move(entries);
    cursor_ = cursor;
    return true;
}
