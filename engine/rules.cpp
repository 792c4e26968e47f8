/*
 * Applies the rules of play to the game object and sets up its start position. The move functions
 * pass the object's own field and slots to field_rules, working on whatever board and counts they
 * are given, so they serve for positions other than the current one. InitField works in order:
 * field, cell count, player check, chips, then the events.
 */
#include "field_rules.h"
#include "search_tables.h"
#include "tgkuvek.h"

#include <algorithm>

TGkuvek::TGkuvek() : tables_(std::make_unique<TSearchTables>())
{
    CellExists.Fill(1);
    EnterTrace("CREATE");
    LeaveTrace();
}

std::int16_t TGkuvek::TotalChips(const TCounts& counts) const
{
    std::int16_t total = 0;
    for (int p = 1; p <= std::min<int>(PlayerCount, MaxPlayers); ++p)
        total += counts[p];
    return total;
}

std::int16_t TGkuvek::Evaluate(const TCounts& counts, std::uint8_t player) const
{
    // The same as the player's chips less those of all the others: with counts 10, 6 and 4, the
    // first player gets 2 * 10 - 20 = 0.
    return static_cast<std::int16_t>(2 * counts[player] - TotalChips(counts));
}

std::uint8_t TGkuvek::FollowingPlayer(std::uint8_t player) const
{
    return field_rules::FollowingPlayer(Players, player);
}

std::uint8_t TGkuvek::CountActivePlayers() const
{
    std::uint8_t n = 0;
    for (int p = 1; p <= MaxPlayers; ++p)
        n += Players[p].Kind != KindNone;
    return n;
}

void TGkuvek::ApplyMove(std::int32_t col, std::int32_t row, std::int32_t dx, std::int32_t dy, TBoard& board,
                        TCounts& counts) const
{
    field_rules::ApplyMove(FieldWidth, FieldHeight, col, row, dx, dy, board, counts);
}

bool TGkuvek::IsTarget(const TBoard& board, std::int32_t col, std::int32_t row, std::int32_t dx,
                       std::int32_t dy) const
{
    return field_rules::IsTarget(FieldWidth, FieldHeight, CellExists, board, col, row, dx, dy);
}

bool TGkuvek::HasMove(const TBoard& board, std::uint8_t player) const
{
    bool found = false;
    // The assignment inside the negation sets found and makes the visitor return false at the
    // first move.
    ForEachMove(board, player, [&](int, int, int, int) { return !(found = true); });
    return found;
}

bool TGkuvek::AnyoneCanMove(const TBoard& board, const TCounts& counts) const
{
    // A slot in use but without chips is passed over before its moves are looked for.
    for (int p = 1; p <= MaxPlayers; ++p)
        if (Players[p].Kind != KindNone && counts[p] > 0 && HasMove(board, static_cast<std::uint8_t>(p)))
            return true;
    return false;
}

void TGkuvek::InitField()
{
    const TraceScope trace(*this, "INITF");

    const int W = FieldWidth, H = FieldHeight;
    if (DefaultField)
        for (int c = 1; c <= W; ++c)
            for (int r = 1; r <= H; ++r) {
                Owner(c, r) = 0;
                CellExists(c, r) = 1;
            }
    // Counted after a default field has been filled in, so only a custom field can have holes: 8
    // by 8 with 4 holes gives 60.
    int cells = 0;
    for (int c = 1; c <= W; ++c)
        for (int r = 1; r <= H; ++r)
            cells += CellExists(c, r) != 0;
    CellCount = static_cast<std::uint8_t>(cells);

    auto refuse = [this](const char* message) {
        if (Host)
            Host->ShowError(message);
        // A refused start leaves the game stopped and idle, and InitField returns before either
        // event is raised.
        Stopped = true;
        State = StateIdle;
    };
    const int n = CountActivePlayers();
    // A custom field may be played by one slot alone, but not by none: nobody could ever take a turn.
    if (n < (DefaultField ? 2 : 1)) {
        refuse("Должно быть не менее 2 игроков.");
        return;
    }
    if (DefaultField) {
        Counts = TCounts{};
        const std::uint8_t p1 = FollowingPlayer(0), p2 = FollowingPlayer(p1), p3 = FollowingPlayer(p2),
                           p4 = FollowingPlayer(p3);
        // Two players get two opposite corners each: on 8 by 8, p1 has (1,1) and (8,8), p2 has
        // (8,1) and (1,8). Three or four get one corner each, and with three (1,H) stays empty.
        if (n == 2) {
            Owner(1, 1) = Owner(W, H) = p1;
            Owner(W, 1) = Owner(1, H) = p2;
        } else {
            Owner(1, 1) = p1;
            Owner(W, 1) = p2;
            Owner(W, H) = p3;
            if (n == 4)
                Owner(1, H) = p4;
        }
        // Counting from the finished board stays right even where corners fall on the same cell,
        // as on a field one cell wide.
        for (int c = 1; c <= W; ++c)
            for (int r = 1; r <= H; ++r)
                if (const int p = Owner(c, r); p >= 1 && p <= MaxPlayers)
                    Counts[p] += 1;
    } else {
        Owner = StartOwners;
        Counts = TCounts{};
        for (int c = 1; c <= W; ++c)
            for (int r = 1; r <= H; ++r) {
                // A chip on a hole cannot be played; the editor never makes one, a stored field might.
                if (CellExists(c, r) == 0)
                    Owner(c, r) = 0;
                if (const int p = Owner(c, r); p >= 1 && p <= MaxPlayers)
                    Counts[p] += 1;
            }
        // TotalChips adds up only the slots up to PlayerCount, so chips of higher slots alone do
        // not make a start.
        if (TotalChips(Counts) == 0) {
            refuse("Кто-нибудь должен иметь фишки");
            return;
        }
    }
    // Raised last, so that handlers find the board and the counts already in agreement.
    Raise(OnFieldInit, this);
    Raise(OnScore, this);
}
