/*
 * Builds the board positions that the search is timed on and puts them on an engine. One suite
 * plays seeded computer games until the board is full enough and takes a snapshot of each, then
 * appends positions typed in as rows of text; the other suite consists of typed positions alone.
 * Both hand back SuitePosition values, which own their board and counts, so no engine has to
 * outlive them. A caller picks one and loads it before it starts a search.
 */
#include "search_suite.h"

#include "random.h"

#include <initializer_list>
#include <string_view>

namespace {

// The share becomes a chip target in PlayUntil, and the name ends up as the last word of the
// position's name.
struct Stage {
    const char* name;
    double fill; // share of the cells covered
};
constexpr Stage Stages[] = {{"opening", 0.15}, {"middle", 0.5}, {"crowded", 0.85}};
// Width first, then height.
constexpr int Sizes[][2] = {{5, 5}, {7, 7}, {9, 9}, {11, 9}};
constexpr int PlayerSets[] = {2, 4};

// Positions met in real games whose level-5 search was slow, as `kuvek-cli match --slow MS` prints them:
// name, players (slots 1..n), player to move, the rows ('.' empty, '1'..'4' chips).
struct FoundPosition {
    const char* name;
    int players;
    int toMove;
    // The list only refers to its row array and does not own it. The arrays live as long as the
    // namespace-scope tables below; an entry built inside a function must not outlive that
    // function.
    std::initializer_list<const char*> rows;
};
const FoundPosition Found[] = {
    // Blue walled in: it must pass, and Red's plies follow one another.
    {"11x9 2p walled", 2, 1, {"22221211111", "22221211111", "22211111111", "21111111111", "1111111111.", "22221111.11", "1111111.11.", "211111.1...", "211.1.....1"}},
    {"11x9 2p walled right", 2, 1, {"111112111..", "111212111..", "1122121111.", "222222111..", "111111111..", "111111111..", "111111111..", "112112111..", "11221211..1"}},
    {"11x9 2p walled edge", 2, 1, {"21111...11.", "2111..1111.", "211....111.", "11111.1....", "21111..111.", "1111....11.", "1111..11.1.", "111........", "1111.....11"}},
    {"11x9 2p walled block", 2, 1, {"1.......11.", "1.......111", "11.....1111", "11...11...1", "..1....1..1", "11111.11111", "11111...11.", "221111..111", "221111....1"}},
    {"11x9 2p found middle", 2, 1, {".........22", "..11.....22", "22111.2..2.", "222...22...", "11222......", "......11112", "..22..11112", "..22.222111", "..11..21111"}},
    {"11x9 3p found middle", 3, 3, {"..1..2...22", "..112....22", "..11.......", "..221.....3", "..22.....3.", "..........3", ".........33", "........333", "..........3"}},
    {"11x9 4p found middle", 4, 1, {"111........", "4.1.....332", ".4......332", ".11....22..", "444....22..", "144....33.2", ".......33.3", "...4...2233", "444.......3"}},
    {"11x9 2p walled corner", 2, 1, {"22111211111", "22111111111", "22111111111", "1111111111.", "1111111111.", "111111111..", "111111111..", "212212111..", "21222211..."}},
    // Four players in the middle game, where the best move is not the one the shallower search put first.
    {"11x9 4p found third", 4, 3, {"11.....2233", "411....2333", "4111..3..22", "1111...2322", "11.....2.33", "1114.......", ".444...2...", "4.......2..", "4........33"}},
    {"11x9 4p found early", 4, 1, {"111.....3..", "144....3332", ".44....22..", "..4....33..", "4......22..", ".44....33.2", ".44....33.3", "...1...2233", "444.......3"}},
    {"11x9 4p found late", 4, 3, {".1....23333", ".11...23333", ".11...33222", ".44....3222", ".11.....222", "1144.....2.", "11.44..3233", "4.44....222", "111......2."}},
};

// Found with `kuvek-cli match --players c5,c5l --slow MS` (and three and four players) over many seeds.
const FoundPosition LightenedFound[] = {
    // Two players, Red lightened against level 5 (seed 11 with --swap): crowded, then lopsided.
    {"11x9 2p crowded", 2, 1, {"11....21222", ".1...221222", "1.....21222", "......1.221", ".....111122", ".....1.1122", ".....1.2222", "......12222", "22.2.112222"}},
    {"11x9 2p crowded late", 2, 1, {"11....11222", ".1....11222", "1.....11222", "......22221", "......22222", ".....2..122", ".....111122", "......11122", "22.2.112222"}},
    {"11x9 2p lopsided", 2, 1, {"22...221222", "222..221222", "2......2122", "....1121121", "....1121222", "....1121222", ".....122222", "......11222", "22.2.1.2222"}},
    // Four lightened players (seeds 31 and 32).
    {"9x9 4p crowded", 4, 3, {"1.122.442", "..422.442", "1.422.33.", ".1422.33.", "411...23.", "..1......", "....444..", ".11144433", "41114433."}},
    {"9x9 4p lopsided", 4, 4, {"1.122..22", "..442.332", "1.444.33.", ".1442.33.", "411..223.", ".11......", "....444..", ".4.444433", "44444433."}},
    {"9x9 4p middle", 4, 3, {"1.12....2", "1.21..22.", "1.221.222", "122......", ".........", ".........", "...4.....", ".444333..", "444333..3"}},
    {"9x9 4p spread", 4, 2, {"11.....22", "......2.2", "111.....3", "11.1...3.", "44.2133..", "44.1133..", ".4.4422..", "4..4433.3", "4........"}},
};

// Turns the text rows into a board with 1-based columns and rows, the first string being row 1.
// The chip counts are tallied from the same characters, so they cannot disagree with the board.
SuitePosition FromRows(const FoundPosition& found)
{
    SuitePosition position;
    position.name = found.name;
    position.height = static_cast<int>(found.rows.size());
    // The first row sets the width for all of them: a table entry needs at least one row, and
    // every row must be as long as the first, since the loop below indexes each up to this width.
    position.width = static_cast<int>(std::string_view(*found.rows.begin()).size());
    position.players = found.players;
    position.toMove = static_cast<std::uint8_t>(found.toMove);
    int r = 1;
    for (const std::string_view row : found.rows) {
        for (int c = 1; c <= position.width; ++c)
            if (const char ch = row[c - 1]; ch >= '1' && ch <= '4') {
                // The digit is the player's slot: '3' - '0' gives owner 3 and raises counts[3].
                // Any other character leaves the cell and the counts untouched.
                position.owner(c, r) = static_cast<std::uint8_t>(ch - '0');
                ++position.counts[ch - '0'];
            }
        ++r;
    }
    return position;
}

// Plays level-2 computers from the corner start until the field is covered as far as the stage asks.
bool PlayUntil(TGkuvek& e, double fill, SuitePosition& out)
{
    // The cast rounds down: 0.15 of a 5 x 5 field is 3.75, so 3 chips are enough; 0.85 of 11 x 9
    // is 84.15, so 84.
    const int target = static_cast<int>(fill * e.FieldWidth * e.FieldHeight);
    bool reached = false;
    e.OnBoardChanged = [&](TGkuvek* engine) {
        // Only the first board at or above the target is kept; later changes while the game winds
        // down must not overwrite the snapshot.
        if (!reached && engine->TotalChips(engine->Counts) >= target) {
            reached = true;
            engine->AbortRequested = true;
            out.owner = engine->Owner;
            out.counts = engine->Counts;
            // The snapshot is taken during the current player's turn, so the side to move is the
            // one that follows.
            out.toMove = engine->FollowingPlayer(engine->Current);
        }
    };
    e.StartGame();
    // The handler refers to locals of this call and must not stay on the engine after it returns.
    e.OnBoardChanged = nullptr;
    // The caller reuses the engine for its next attempt, which a flag left set would abort.
    e.AbortRequested = false;
    // A snapshot whose next player cannot move is rejected, as there would be nothing to search.
    // It has already been written to out by then, but the next successful snapshot replaces all
    // three fields.
    return reached && e.HasMove(out.owner, out.toMove);
}

} // namespace

std::vector<SuitePosition> SearchSuite()
{
    // The fixed seed makes the games repeatable. All of them draw from this one series, so
    // changing a size, a player set, a stage or the loop order also changes the positions
    // generated after it.
    SeriesRandomSource series(2009);
    SetRandomSource(&series);
    std::vector<SuitePosition> suite;
    for (const auto& size : Sizes)
        for (const int players : PlayerSets)
            for (const Stage& stage : Stages) {
                TGkuvek e;
                e.FieldWidth = size[0];
                e.FieldHeight = size[1];
                e.DefaultField = true;
                for (int p = 1; p <= MaxPlayers; ++p)
                    e.Players[p] = TPlayerRec{p <= players ? KindComputer : KindNone, false, 2};
                SuitePosition position;
                position.width = size[0];
                position.height = size[1];
                position.players = players;
                position.name = std::to_string(size[0]) + "x" + std::to_string(size[1]) + " " +
                                std::to_string(players) + "p " + stage.name;
                // A game can end before the stage is reached; the next game of the series is tried.
                for (int attempt = 0; attempt < 20; ++attempt)
                    if (PlayUntil(e, stage.fill, position)) {
                        // Reached at most once per combination. If all 20 attempts fail, the
                        // combination is left out, so the suite holds up to 4 * 2 * 3 = 24
                        // generated positions before the typed ones; look positions up by name
                        // rather than by index.
                        suite.push_back(position);
                        break;
                    }
            }
    // The series is a local object, so the global source must let go of it before this function
    // returns.
    SetRandomSource(nullptr);
    for (const FoundPosition& found : Found)
        suite.push_back(FromRows(found));
    return suite;
}

std::vector<SuitePosition> LightenedSuite()
{
    std::vector<SuitePosition> suite;
    for (const FoundPosition& found : LightenedFound)
        suite.push_back(FromRows(found));
    return suite;
}

// Sets the state directly instead of starting a game, overwriting what an earlier position left in
// these fields, so one engine can be loaded again and again.
void LoadSuitePosition(TGkuvek& e, const SuitePosition& position, int level)
{
    e.FieldWidth = position.width;
    e.FieldHeight = position.height;
    e.DefaultField = true;
    e.CellExists.Fill(1);
    // The largest suite field has 11 * 9 = 99 cells, which fits the byte.
    e.CellCount = static_cast<std::uint8_t>(position.width * position.height);
    // All slots count as present even with two players; those above position.players are switched
    // off by KindNone in the loop below.
    e.PlayerCount = MaxPlayers;
    for (int p = 1; p <= MaxPlayers; ++p)
        e.Players[p] = TPlayerRec{p <= position.players ? KindComputer : KindNone, false, static_cast<std::uint8_t>(level)};
    // Board and counts describe the same chips and have to be replaced together.
    e.Owner = position.owner;
    e.Counts = position.counts;
    e.Current = position.toMove;
    e.CurLevel = level;
    // Cleared for the positions of LightenedSuite too; a caller that wants it set must do so after
    // this call.
    e.CurLightened = false;
    e.Stopped = false;
}
