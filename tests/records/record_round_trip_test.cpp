/*
 * Writes games as text, reads them back and expects the same game, result and text again. A seed
 * fixes the field, the players, the start and the random source of a computer game, so a failure
 * can be repeated from the seed in its message. Each game with at least two entries is also cut in
 * half and sent through the same check as an unfinished one. A last test plays a short game by
 * clicks and compares its record letter by letter.
 */
#include "game_record.h"
#include "random.h"
#include "tgkuvek.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

// The flags tell how the game began, so the test can count the kinds. At most one is set, as both
// come from the same draw.
struct Played {
    TGameRecord game;
    bool custom = false;
    bool opening = false;
};

// A seeded game between computers of levels 1 to 3 on a field of the seed's size with 2 to 4 players: the corners,
// or holes and a custom start, or a few random moves before the first turn (as kuvek-cli match --openings plays).
Played PlaySeeded(std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    // A plain remainder, as the output of this engine is fixed by the standard while that of the
    // library's distributions is not. `n` must be above 0.
    const auto below = [&](int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); };
    auto e = std::make_unique<TGkuvek>();
    // Every size once in the first 80 seeds, then at random.
    e->FieldWidth = seed < 80 ? 2 + static_cast<int>(seed % 10) : 2 + below(MaxColumns - 1);
    // Seeds 0 to 79 run through ten widths and eight heights: seed 37 gives 2 + 7 = 9 columns and
    // 2 + 3 = 5 rows.
    e->FieldHeight = seed < 80 ? 2 + static_cast<int>(seed / 10) : 2 + below(MaxRows - 1);
    const int players = 2 + below(3);
    // Values in braces are evaluated from left to right, so the order of the draws, and with it
    // the game of a seed, stays fixed.
    for (int p = 1; p <= MaxPlayers; ++p)
        e->Players[p] = p <= players ? TPlayerRec{KindComputer, below(3) == 0, static_cast<std::uint8_t>(1 + below(3))}
                                     : TPlayerRec{KindNone, false, 1};
    Played played;
    const int kind = below(3);
    played.custom = kind == 1;
    played.opening = kind == 2;
    e->DefaultField = !played.custom;
    if (played.custom) {
        e->CellExists.Fill(1);
        e->StartOwners.Fill(0);
        for (int c = 1; c <= e->FieldWidth; ++c)
            for (int r = 1; r <= e->FieldHeight; ++r) {
                if (below(8) == 0)
                    e->CellExists(c, r) = 0;
                else if (below(6) == 0)
                    e->StartOwners(c, r) = static_cast<std::uint8_t>(1 + below(players));
            }
        // Set after the random fill, so a1 exists and holds a chip of player 1 even if the draws
        // left the field without any.
        e->StartOwners(1, 1) = 1;
        e->CellExists(1, 1) = 1;
    }
    if (played.opening)
        e->OnFieldInit = [&](TGkuvek* g) {
            // Each of these moves belongs to a side drawn anew, so they need not alternate, and
            // they change the board directly before the first turn. The lambda uses locals of this
            // function by reference, which works because the game that holds it lives no longer
            // than they do.
            const int plies = 1 + below(4);
            for (int k = 0; k < plies; ++k) {
                TRootMove moves[MaxLegalMoves];
                int count = 0;
                const auto side = static_cast<std::uint8_t>(1 + below(players));
                g->ForEachMove(g->Owner, side, [&](int c, int r, int dx, int dy) {
                    moves[count++] = {c, r, dx, dy};
                    return true;
                });
                // A side without a move lets its turn go by; drawing from 0 moves would divide by
                // zero.
                if (count > 0) {
                    const TRootMove& m = moves[below(count)];
                    g->ApplyMove(m.Col, m.Row, m.DX, m.DY, g->Owner, g->Counts);
                }
            }
            g->Current = static_cast<std::uint8_t>(1 + below(players));
        };
    SeriesRandomSource series(seed);
    SetRandomSource(&series);
    e->StartGame();
    // The source is a local object, so the global pointer to it must be taken back before this
    // function returns. It has to be in place before StartGame, which plays the computers' moves.
    SetRandomSource(nullptr);
    // The remainder keeps the day to one digit, 01 to 09, so the date stays well formed for any
    // seed.
    played.game = RecordOfGame(*e, "2027-01-0" + std::to_string(1 + seed % 9));
    return played;
}

void ExpectReadsBack(const TGameRecord& game, const std::string& what)
{
    // The text is optional, so a game that cannot be written fails here and is not parsed.
    const std::optional<std::string> text = FormatGameRecord(game);
    ASSERT_TRUE(text) << what;
    const TRecordReading read = ParseGameRecord(*text);
    ASSERT_TRUE(read.Game) << what << ": line " << read.Error.Line << ": " << read.Error.Reason << "\n" << *text;
    EXPECT_TRUE(SameGame(read.Game->History, game.History)) << what << "\n" << *text;
    EXPECT_EQ(read.Game->Result, game.Result) << what;
    EXPECT_EQ(read.Game->Field.Width, game.Field.Width);
    EXPECT_EQ(read.Game->Field.Height, game.Field.Height);
    EXPECT_EQ(read.Game->Field.CellExists, game.Field.CellExists) << what;
    for (int p = 1; p <= MaxPlayers; ++p) {
        EXPECT_EQ(read.Game->Players[p].Kind, game.Players[p].Kind) << what;
        // The text of a human or an empty seat carries no level, so only a computer's settings can
        // be expected to come back.
        if (game.Players[p].Kind == KindComputer) {
            EXPECT_EQ(read.Game->Players[p].Level, game.Players[p].Level) << what;
            EXPECT_EQ(read.Game->Players[p].Lightened, game.Players[p].Lightened) << what;
        }
    }
    EXPECT_EQ(read.Game->Date, game.Date);
    // What was read writes the same text again, and the history is one the rules take.
    EXPECT_EQ(FormatGameRecord(*read.Game), text) << what;
    TGameHistory check;
    EXPECT_TRUE(check.Load(read.Game->History.StartPosition(), read.Game->History.Entries(), 0, read.Game->Field));
}

TEST(RecordRoundTrip, SeededComputerGamesReadBackToTheSameHistory)
{
    int custom = 0, openings = 0, ended = 0, withPasses = 0, unfinished = 0, toMove = 0;
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        const Played played = PlaySeeded(seed);
        const std::string what = "seed " + std::to_string(seed);
        ExpectReadsBack(played.game, what);
        custom += played.custom;
        openings += played.opening;
        // An unfinished game has the result -1; zero and above mean that it ended.
        ended += played.game.Result >= 0;
        if (const auto text = FormatGameRecord(played.game); text && text->find(" --") != std::string::npos)
            ++withPasses;
        if (const auto text = FormatGameRecord(played.game); text && text->find("\nto move: ") != std::string::npos)
            ++toMove;
        // The same game broken off part of the way is an unfinished record of its first moves.
        const auto& entries = played.game.History.Entries();
        if (entries.size() >= 2) {
            TGameRecord part = played.game;
            // Rounded down: of 15 entries the first 7 are kept.
            const std::size_t n = entries.size() / 2;
            ASSERT_TRUE(part.History.Load(played.game.History.StartPosition(),
                                          {entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(n)}, n,
                                          played.game.Field));
            // The copy still carries the result of the whole game, which the shortened moves would
            // contradict when read.
            part.Result = -1;
            ExpectReadsBack(part, what + " (first " + std::to_string(n) + " moves)");
            ++unfinished;
        }
        // A failed ASSERT in ExpectReadsBack leaves only that function, so the loop has to stop by
        // itself.
        if (HasFatalFailure())
            return;
    }
    // The seeds cover what they are meant to.
    EXPECT_GT(custom, 50);
    EXPECT_GT(openings, 50);
    EXPECT_GT(ended, 250);
    EXPECT_GT(withPasses, 5);
    EXPECT_GT(unfinished, 200);
    EXPECT_GT(toMove, 20);
}

TEST(RecordRoundTrip, RecordIsTheDocumentedText)
{
    TGameRecord game;
    auto e = std::make_unique<TGkuvek>();
    e->FieldWidth = 4;
    e->FieldHeight = 3;
    e->DefaultField = true;
    e->Players[1] = {KindHuman, false, 1};
    e->Players[2] = {KindComputer, true, 4};
    e->Players[3] = e->Players[4] = {KindNone, false, 1};
    // Player 2 is human while the clicks play both sides; the record gets its computer entry back
    // after the game.
    e->Players[2].Kind = KindHuman;
    e->StartGame();
    // Clicks go in pairs, a chip and then its target. Red clones a1 to b2 and turns a3. Blue jumps
    // d1 to b1 and turns a1 and b2. Red clones the a3 it has just won to a2, which turns a1, b1
    // and b2 and leaves Blue with nothing.
    e->Click(1, 1);
    e->Click(2, 2);
    e->Click(4, 1);
    e->Click(2, 1);
    e->Click(1, 3);
    e->Click(1, 2);
    game = RecordOfGame(*e, "2027-01-04");
    game.Players[2] = {KindComputer, true, 4};
    ASSERT_EQ(game.History.Entries().size(), 3u);
    // Seats that take no part are written too, as "none", and all three moves share one line under
    // the number of the first.
    EXPECT_EQ(FormatGameRecord(game), "kuvek game record 1\n"
                                      "size: 4x3\n"
                                      "player 1: human\n"
                                      "player 2: computer 4 lightened\n"
                                      "player 3: none\n"
                                      "player 4: none\n"
                                      "date: 2027-01-04\n"
                                      "result: player 1 won\n"
                                      "\n"
                                      "1. b2 d1-b1 a2\n");
}

} // namespace
