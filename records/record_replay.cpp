/*
 * Replays a recorded game by feeding clicks to a private engine, which applies the rules. Start
 * checks the setup, loads it and begins the game; Play then takes one notated turn at a time. The
 * engine steps over players who cannot move by itself, so after each turn the skipped ones are
 * worked out and queued, and the record must name them as passes before the next move is accepted.
 */
#include "record_replay.h"

#include <algorithm>
#include <cstdlib>

namespace {

std::string PlayerName(std::uint8_t p) { return "player " + std::to_string(p); }

} // namespace

std::uint8_t TurnBefore(std::uint8_t first)
{
    // With four slots, 1 gives (1 + 2) % 4 + 1 = 4 and 3 gives (3 + 2) % 4 + 1 = 2. Zero is
    // treated like 1, giving the last slot.
    return first == 0 ? MaxPlayers : static_cast<std::uint8_t>((first + MaxPlayers - 2) % MaxPlayers + 1);
}

std::vector<std::uint8_t> PassesBetween(const TGkuvek& rules, std::uint8_t from, std::uint8_t to, const TCounts& counts)
{
    std::vector<std::uint8_t> passes;
    std::uint8_t p = rules.FollowingPlayer(from);
    // The step limit ends the walk even if the turn order never reaches the wanted player. When
    // both ends are the same player, the walk goes once round the others.
    for (int step = 0; step < MaxPlayers && p != to; ++step, p = rules.FollowingPlayer(p))
        if (p != from && counts[p] > 0)
            passes.push_back(p);
    return passes;
}

TBoard DefaultStart(int width, int height, const TPlayerSlots& players)
{
    // A scratch engine sets up the chips, so the caller's game is untouched.
    auto engine = std::make_unique<TGkuvek>();
    engine->FieldWidth = width;
    engine->FieldHeight = height;
    engine->DefaultField = true;
    engine->PlayerCount = MaxPlayers;
    std::copy(players.begin(), players.end(), std::begin(engine->Players));
    engine->InitField();
    return engine->Owner;
}

TRecordReplay::TRecordReplay() : engine_(std::make_unique<TGkuvek>()) {}

TRecordReplay::~TRecordReplay() = default;

std::string TRecordReplay::Start(const TRecordSetup& s)
{
    // A fresh engine each time, so nothing of an earlier game carries over, even when the setup is
    // then refused.
    engine_ = std::make_unique<TGkuvek>();
    passes_.clear();
    TGkuvek& e = *engine_;
    if (s.Width < 2 || s.Width > MaxColumns || s.Height < 2 || s.Height > MaxRows)
        return "the field must be 2 to 11 columns by 2 to 9 rows";
    int taking = 0;
    for (int p = 1; p <= MaxPlayers; ++p) {
        if (s.Players[p].Kind > KindNone)
            return "player " + std::to_string(p) + " is of no known kind";
        taking += s.Players[p].Kind != KindNone;
        // Every slot is played as a human clicks: the record holds the moves.
        e.Players[p] = s.Players[p].Kind == KindNone ? s.Players[p] : TPlayerRec{KindHuman, false, 1};
    }
    if (taking == 0 || (!s.CustomStart && taking < 2))
        return "at least two players must take part (one alone only with a start position)";
    e.FieldWidth = s.Width;
    e.FieldHeight = s.Height;
    e.PlayerCount = MaxPlayers;
    TBoard owners = s.CustomStart ? s.StartOwners : DefaultStart(s.Width, s.Height, s.Players);
    TCounts counts;
    // Goes over the largest possible board, not just the field, so that chips beyond the field's
    // edge are found. The default start is checked too: a hole under one of its chips refuses the
    // setup.
    for (int c = 1; c <= MaxColumns; ++c)
        for (int r = 1; r <= MaxRows; ++r) {
            const std::uint8_t owner = owners(c, r);
            if (owner == 0)
                continue;
            if (owner > MaxPlayers || c > s.Width || r > s.Height)
                return "a start chip lies outside the field";
            if (s.CellExists(c, r) == 0)
                return "a start chip lies on the hole " + CellName(c, r);
            ++counts[owner];
        }
    if (e.TotalChips(counts) == 0)
        return "somebody must have chips";
    if (s.ToMove != 0 && (s.ToMove > MaxPlayers || s.Players[s.ToMove].Kind == KindNone))
        return "the player to move does not take part";
    // Even the default start is handed over as a custom one, so the game begins from exactly the
    // chips checked above.
    e.DefaultField = false;
    e.CellExists = s.CellExists;
    e.StartOwners = owners;
    // The turn before the first is the last slot's, or the one before the player to move (as a match's opening
    // leaves it).
    const std::uint8_t before = TurnBefore(s.ToMove);
    // The hook sets the turn while the game is being started, so that the engine's own step to the
    // next player lands on the right one; it is removed once the start is done.
    e.OnFieldInit = [before](TGkuvek* g) { g->Current = before; };
    e.StartGame();
    e.OnFieldInit = nullptr;
    NotePasses(before);
    return {};
}

void TRecordReplay::NotePasses(std::uint8_t after)
{
    passes_.clear();
    // A finished game has no next mover, so nobody is left to pass.
    if (!Over())
        passes_ = PassesBetween(*engine_, after, engine_->Current, engine_->Counts);
}

std::string TRecordReplay::Play(const TNotatedMove& m)
{
    TGkuvek& e = *engine_;
    if (Over())
        return "the game is over";
    if (m.Pass) {
        // The engine has already moved past these players, so a pass only shortens the queue and
        // leaves the engine alone.
        if (passes_.empty())
            return PlayerName(e.Current) + " has a move and cannot pass";
        passes_.erase(passes_.begin());
        return {};
    }
    // Moves wait until the queue is empty, which makes the record list its passes in turn order.
    if (!passes_.empty())
        return PlayerName(passes_.front()) + " has no move and passes here (--)";
    const std::uint8_t mover = e.Current;
    int fromCol = m.FromCol, fromRow = m.FromRow;
    const std::string target = CellName(m.ToCol, m.ToRow);
    if (m.ToCol < 1 || m.ToCol > e.FieldWidth || m.ToRow < 1 || m.ToRow > e.FieldHeight)
        return target + " is outside the field";
    if (e.CellExists(m.ToCol, m.ToRow) == 0)
        return target + " is a hole";
    if (e.Owner(m.ToCol, m.ToRow) != 0)
        return target + " is taken";
    if (m.Clone) {
        // Any chip next to the target clones alike: the first in the engine's order of sources stands for them.
        fromCol = 0;
        // Searches column by column from the left, each from row 1: for target c3 with own chips
        // on b4 and d2, b4 is taken.
        for (int c = 1; c <= e.FieldWidth && fromCol == 0; ++c)
            for (int r = 1; r <= e.FieldHeight; ++r)
                if (e.Owner(c, r) == mover && std::abs(c - m.ToCol) <= 1 && std::abs(r - m.ToRow) <= 1) {
                    fromCol = c;
                    fromRow = r;
                    break;
                }
        if (fromCol == 0)
            return PlayerName(mover) + " has no chip next to " + target;
    } else {
        // The bounds come first, so the owner is looked up only for a cell on the field.
        if (fromCol < 1 || fromCol > e.FieldWidth || fromRow < 1 || fromRow > e.FieldHeight ||
            e.Owner(fromCol, fromRow) != mover)
            return CellName(fromCol, fromRow) + " is not a chip of " + PlayerName(mover);
    }
    // The last check before the engine is touched: a refusal up to here leaves the game and the
    // queue as they were.
    if (!e.IsTarget(e.Owner, fromCol, fromRow, m.ToCol - fromCol, m.ToRow - fromRow) ||
        e.State != StateAwaitFrom)
        return FormatMove(m) + " is not a move of " + PlayerName(mover);
    // Source first, then target, as the engine waits for a source at this point. The second click
    // completes the move and the turn advances, which is why the mover was saved earlier.
    e.Click(fromCol, fromRow);
    e.Click(m.ToCol, m.ToRow);
    // If the mover is to move again, all others with chips are queued as passing.
    NotePasses(mover);
    return {};
}

bool TRecordReplay::Over() const { return engine_->Stopped || engine_->State == StateIdle; }

int TRecordReplay::Result() const { return Over() ? engine_->EndedWith : -1; }

std::uint8_t TRecordReplay::ToMove() const { return engine_->Current; }

const TGameHistory& TRecordReplay::History() const { return engine_->History; }

TGamePosition TRecordReplay::Position() const { return engine_->PositionInPlay(); }
