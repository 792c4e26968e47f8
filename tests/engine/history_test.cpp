/*
 * Plays random games from seeds by the engine's own rules and checks the history against a
 * separate list of the positions passed. Each game is recorded in both places at once, so the
 * position at index k is the one after k moves. The tests then undo, redo, branch, count steps and
 * reload, comparing with that list. Since a seed fixes the whole game, a failure can be repeated
 * from the seed alone.
 */
#include "game_history.h"
#include "tgkuvek.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace {

// Holds one more position than the history has entries; entry k leads from positions[k] to
// positions[k + 1].
struct PlayedGame {
    THistoryField field;
    std::vector<TGamePosition> positions; // from the start, one after each move
    TGameHistory history;
    int players = 0;
    bool custom = false;
};

// A random field: 2..11 x 2..9, some holes, 2..4 players on a custom start or the corners; then random legal moves
// by the engine's own rules until the field is full, one player is left, nobody can move, or the stall rule ends it.
PlayedGame PlaySeeded(std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    // Plain modulo instead of a library distribution, whose results may differ between standard
    // libraries. The argument must be above zero.
    const auto below = [&](int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); };
    TGkuvek rules;
    rules.FieldWidth = 2 + below(MaxColumns - 1);
    rules.FieldHeight = 2 + below(MaxRows - 1);
    const int players = 2 + below(3);
    for (int p = 1; p <= MaxPlayers; ++p)
        rules.Players[p].Kind = p <= players ? KindHuman : KindNone;
    // Counts slots, not players: absent ones are marked by their kind.
    rules.PlayerCount = MaxPlayers;
    PlayedGame game;
    game.field.Width = rules.FieldWidth;
    game.field.Height = rules.FieldHeight;
    game.field.CellExists.Fill(1);
    TGamePosition p;
    const bool custom = below(2) == 0;
    game.players = players;
    game.custom = custom;
    for (int c = 1; c <= rules.FieldWidth; ++c)
        for (int r = 1; r <= rules.FieldHeight; ++r) {
            // The order of draws is part of what a seed means. One draw more or less here changes
            // the games of all seeds, and with them what the tests find.
            if (below(6) == 0)
                game.field.CellExists(c, r) = 0;
            else if (custom && below(5) == 0)
                p.Owner(c, r) = static_cast<std::uint8_t>(1 + below(players));
        }
    // Corners are set after the holes, because a corner may have been drawn as a hole and must
    // exist again. With two players only the top corners are taken. Both sides are at least 2, so
    // the four cells are distinct.
    if (!custom) {
        const int w = rules.FieldWidth, h = rules.FieldHeight;
        const int corners[4][2] = {{1, 1}, {w, 1}, {w, h}, {1, h}};
        for (int k = 0; k < players; ++k) {
            game.field.CellExists(corners[k][0], corners[k][1]) = 1;
            p.Owner(corners[k][0], corners[k][1]) = static_cast<std::uint8_t>(k + 1);
        }
    }
    // Copied only now that the corners are settled; the move rules below read the engine's cells,
    // not the history's field.
    rules.CellExists = game.field.CellExists;
    for (int c = 1; c <= MaxColumns; ++c)
        for (int r = 1; r <= MaxRows; ++r)
            if (p.Owner(c, r))
                ++p.Counts[p.Owner(c, r)];
    // Passes over players without a move; false when nobody can move or the game is over.
    const auto toMove = [&] {
        int withChips = 0;
        for (int q = 1; q <= MaxPlayers; ++q)
            withChips += p.Counts[q] > 0;
        if (withChips < 2 || p.QuietTurns >= StallTurns)
            return false;
        // A pass costs a quiet turn, just as a jump does, and changes the position in place. Two
        // players passed over raise the count by 2 before the third moves.
        for (int passes = 0; passes < MaxPlayers; ++passes) {
            if (rules.Players[p.Current].Kind != KindNone && rules.HasMove(p.Owner, p.Current))
                return true;
            p.Current = rules.FollowingPlayer(p.Current);
            ++p.QuietTurns;
        }
        return false;
    };
    // The passes come before Start, so the first position already names a player who can move, as
    // the later ones do.
    p.Current = rules.FollowingPlayer(0);
    bool going = toMove();
    game.history.Start(p);
    game.positions.push_back(p);
    // The cap bounds a game that none of the endings stops. While going is true the player to move
    // has a move, so the list drawn from is not empty.
    for (int turn = 0; turn < 400 && going; ++turn) {
        std::vector<std::array<int, 4>> moves;
        rules.ForEachMove(p.Owner, p.Current, [&](int c, int r, int dx, int dy) {
            moves.push_back({c, r, dx, dy});
            return true;
        });
        const auto& m = moves[static_cast<std::size_t>(below(static_cast<int>(moves.size())))];
        const TGamePosition before = p;
        rules.ApplyMove(m[0], m[1], m[2], m[3], p.Owner, p.Counts);
        // Only a clone adds a chip; converted chips just change sides. One Red and three Blue make
        // 4: a clone gives 5 and resets the count, a jump stays at 4 and adds one.
        p.QuietTurns = rules.TotalChips(p.Counts) != rules.TotalChips(before.Counts) ? 0 : p.QuietTurns + 1;
        p.Current = rules.FollowingPlayer(p.Current);
        // Runs after the turn has moved on and before Record, so that passes belong to the move
        // that led to them.
        going = toMove();
        game.history.Record(before, m[0], m[1], m[2], m[3], p);
        game.positions.push_back(p);
    }
    return game;
}

// The first seed from `from` whose game has at least `moves` moves.
PlayedGame LongGame(std::uint64_t from, std::size_t moves)
{
    // No upper limit on seeds: asking for more moves than the turn cap of 400 would never return.
    for (std::uint64_t seed = from;; ++seed) {
        PlayedGame game = PlaySeeded(seed);
        if (game.history.Entries().size() >= moves)
            return game;
    }
}

TEST(GameHistory, UndoToTheStartAndRedoToTheEndPassEveryPositionExactly)
{
    int longest = 0;
    std::set<std::pair<int, bool>> kinds; // players and custom start of the games of ten moves or more
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        PlayedGame game = PlaySeeded(seed);
        const std::size_t n = game.positions.size() - 1;
        if (n >= 10)
            kinds.insert({game.players, game.custom});
        ASSERT_EQ(game.history.Entries().size(), n);
        longest = std::max(longest, static_cast<int>(n));
        // Undo and Redo overwrite this one position, so an error in any step would carry into the
        // following comparisons. In a game without moves both loops are skipped and both calls
        // must refuse at once.
        TGamePosition p = game.positions.back();
        ASSERT_EQ(game.history.Position(), p) << "seed " << seed;
        for (std::size_t k = n; k > 0; --k) {
            ASSERT_TRUE(game.history.Undo(p));
            ASSERT_EQ(p, game.positions[k - 1]) << "seed " << seed << " undo to " << k - 1;
        }
        EXPECT_FALSE(game.history.Undo(p));
        EXPECT_FALSE(game.history.CanUndo());
        for (std::size_t k = 1; k <= n; ++k) {
            ASSERT_TRUE(game.history.Redo(p));
            ASSERT_EQ(p, game.positions[k]) << "seed " << seed << " redo to " << k;
        }
        EXPECT_FALSE(game.history.Redo(p));
        // A history read back replays to the same positions.
        TGameHistory loaded;
        // Loads with the cursor in the middle: 41 moves give cursor 20, which must show the
        // position after 20 moves.
        ASSERT_TRUE(loaded.Load(game.history.StartPosition(), game.history.Entries(), n / 2, game.field))
            << "seed " << seed;
        EXPECT_EQ(loaded.Position(), game.positions[n / 2]) << "seed " << seed;
    }
    EXPECT_GT(longest, 40) << "the seeds must give real games";
    EXPECT_EQ(kinds.size(), 6u) << "2, 3 and 4 players, each on a custom start and on the corners";
}

TEST(GameHistory, ANewMoveDropsWhatCouldBeRedone)
{
    // Four moves at least, so that stopping at cursor 2 leaves two or more to drop.
    PlayedGame game = LongGame(11, 4);
    TGamePosition p = game.positions.back();
    while (game.history.Cursor() > 2)
        game.history.Undo(p);
    ASSERT_TRUE(game.history.CanRedo());
    // Records the third move again from the same position, so positions[3] is its true result. Two
    // entries kept and one new make 3.
    game.history.Record(p, game.history.Entries()[2].Col, game.history.Entries()[2].Row,
                        game.history.Entries()[2].DX, game.history.Entries()[2].DY, game.positions[3]);
    EXPECT_FALSE(game.history.CanRedo());
    EXPECT_EQ(game.history.Entries().size(), 3u);
    EXPECT_EQ(game.history.Position(), game.positions[3]);
}

TEST(GameHistory, StepsBackAndForwardStopWhereAHumanIsToMove)
{
    PlayedGame game = LongGame(5, 6);
    const auto only = [](std::uint8_t who) { return [who](std::uint8_t p) { return p == who; }; };
    const std::vector<THistoryEntry>& e = game.history.Entries();
    const std::uint8_t last = e.back().Player;
    EXPECT_EQ(game.history.StepsBack(only(last)), 1u) << "the latest move was that player's own";
    std::size_t expected = 0;
    const std::uint8_t other = last == 1 ? 2 : 1;
    // Looks for the other player's latest move. With 6 entries and that move at index 4, expected
    // is 6 - 4 = 2: undoing both puts that player to move again.
    for (std::size_t k = e.size(); k > 0; --k)
        if (e[k - 1].Player == other) {
            expected = e.size() - (k - 1);
            break;
        }
    EXPECT_EQ(game.history.StepsBack(only(other)), expected);
    EXPECT_EQ(game.history.StepsBack([](std::uint8_t) { return false; }), 0u) << "no human, nothing to undo";
    TGamePosition p = game.history.Position();
    for (std::size_t k = 0; k < expected; ++k)
        game.history.Undo(p);
    EXPECT_EQ(p.Current, other);
    const std::size_t forward = game.history.StepsForward(only(other));
    ASSERT_GT(forward, 0u);
    for (std::size_t k = 0; k < forward; ++k)
        game.history.Redo(p);
    // Stepping forward may also run out of moves before that player's turn comes, and then ends at
    // the last position.
    EXPECT_TRUE(p.Current == other || !game.history.CanRedo());
}

TEST(GameHistory, LoadRefusesAHistoryTheRulesDoNotAllow)
{
    const PlayedGame game = LongGame(3, 3);
    // Works on fresh copies, so each case below spoils a single thing. A refusal must also leave
    // the history empty. The cases touch entries up to index 2, hence a game of at least three
    // moves.
    const auto refused = [&](auto change) {
        std::vector<THistoryEntry> entries = game.history.Entries();
        TGamePosition start = game.history.StartPosition();
        THistoryField field = game.field;
        std::size_t cursor = entries.size();
        change(entries, start, field, cursor);
        TGameHistory h;
        return !h.Load(start, entries, cursor, field) && h.Entries().empty();
    };
    using E = std::vector<THistoryEntry>;
    EXPECT_TRUE(refused([](E&, TGamePosition&, THistoryField&, std::size_t& c) { c += 1; })) << "cursor past the end";
    // Flipping a bit changes the mask whatever it was.
    EXPECT_TRUE(refused([](E& e, TGamePosition&, THistoryField&, std::size_t&) { e[1].TurnedMask ^= 1; }))
        << "turns other than the rules";
    // Goes round the slots, 1 to 2 and 4 to 1, so the result is a different player each time.
    EXPECT_TRUE(refused([](E& e, TGamePosition&, THistoryField&, std::size_t&) { e[2].Player = e[2].Player % 4 + 1; }))
        << "the wrong mover";
    EXPECT_TRUE(refused([](E& e, TGamePosition&, THistoryField&, std::size_t&) { e[0].DX = 3; })) << "too far";
    EXPECT_TRUE(refused([](E& e, TGamePosition&, THistoryField&, std::size_t&) { e[1].Before.QuietTurns += 1; }))
        << "a turn count that does not follow";
    EXPECT_TRUE(refused([](E&, TGamePosition& s, THistoryField&, std::size_t&) { s.Counts[1] += 1; }))
        << "counts that do not match the chips";
    EXPECT_TRUE(refused([](E&, TGamePosition&, THistoryField& f, std::size_t&) { f.Width = 12; })) << "no such field";
    // The target is empty at the start, so no starting chip stands on the new hole.
    EXPECT_TRUE(refused([](E& e, TGamePosition&, THistoryField& f, std::size_t&) {
        f.CellExists(e[0].Col + e[0].DX, e[0].Row + e[0].DY) = 0;
    })) << "a move into a hole";
    // Unchanged copies must load; otherwise the refusals above would prove nothing.
    EXPECT_FALSE(refused([](E&, TGamePosition&, THistoryField&, std::size_t&) {})) << "the real one is taken";
}

} // namespace
