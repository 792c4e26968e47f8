#include "cli_options.h"
#include "commands.h"
#include "match_records.h"
#include "random.h"
#include "search_pool.h"
#include "search_stats.h"
#include "tgkuvek.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Keeps time per computer move: the interval from its turn to its move.
struct MoveClock {
    std::chrono::steady_clock::time_point turnStart;
    double totalMs = 0, worstMs = 0;
    long moves = 0;
};

// The position a turn started from, kept for --slow.
struct TurnStart {
    // A copy of the board, so that the moves made after the turn began do not show in the printed
    // position.
    TBoard owner;
    std::uint8_t toMove = 0;
};

// A slow move's position in the form of the search suite's found positions (bench/search_suite.cpp).
void PrintSlowMove(const TGkuvek& e, const TurnStart& turn, double ms)
{
    int players = 0;
    for (int p = 1; p <= MaxPlayers; ++p)
        players += e.Players[p].Kind != KindNone;
    // The number of players goes out twice, in the label and as a field of its own: a 7x7 game of
    // two with player 1 to move starts {"7x7 2p found", 2, 1, {.
    std::printf("slow move %.1f ms, %s level %d%s: {\"%dx%d %dp found\", %d, %d, {", ms,
                e.PlayerNames[turn.toMove].c_str(), e.Players[turn.toMove].Level,
                e.Players[turn.toMove].Lightened ? " lightened" : "", e.FieldWidth, e.FieldHeight, players, players,
                turn.toMove);
    for (int r = 1; r <= e.FieldHeight; ++r) {
        std::printf("%s\"", r > 1 ? ", " : "");
        for (int c = 1; c <= e.FieldWidth; ++c)
            std::printf("%c", turn.owner(c, r) ? char('0' + turn.owner(c, r)) : '.');
        std::printf("\"");
    }
    std::printf("}},\n");
}

// "c5", "c2l", "c6": a slot as --players writes it.
std::string SlotName(const TPlayerRec& slot)
{
    return "c" + std::to_string(slot.Level) + (slot.Lightened ? "l" : "");
}

// Plays `plies` random legal moves from the start field in turn order (a player without a move passes).
// Returns the player whose move it is then, 0 when the game ended on the way.
std::uint8_t PlayRandomMoves(TGkuvek& e, int plies, std::mt19937_64& rng)
{
    std::uint8_t side = e.FollowingPlayer(e.Current);
    TRootMove moves[MaxLegalMoves];
    for (int ply = 0, passes = 0; ply < plies;) {
        if (passes >= MaxPlayers || e.TotalChips(e.Counts) >= e.CellCount)
            return 0;
        int count = 0;
        e.ForEachMove(e.Owner, side, [&](int c, int r, int dx, int dy) {
            moves[count++] = TRootMove{c, r, dx, dy};
            return true;
        });
        if (count > 0) {
            const TRootMove& m = moves[std::uniform_int_distribution<int>(0, count - 1)(rng)];
            e.ApplyMove(m.Col, m.Row, m.DX, m.DY, e.Owner, e.Counts);
            ++ply;
            passes = 0;
        } else {
            ++passes;
        }
        side = e.FollowingPlayer(side);
    }
    return side;
}

// With two players: `attacker` can take all of the other's chips within its next `moves` moves whatever the other
// does, `side` to move (a player without a move passes).
bool ForcedWipeOut(const TGkuvek& e, const TBoard& board, const TCounts& counts, std::uint8_t side,
                   std::uint8_t attacker, int moves)
{
    const std::uint8_t next = e.FollowingPlayer(side);
    if (moves == 0 && side == attacker)
        return false;
    bool any = false, all = true;
    e.ForEachMove(board, side, [&](int c, int r, int dx, int dy) {
        TBoard b = board;
        TCounts n = counts;
        e.ApplyMove(c, r, dx, dy, b, n);
        const bool wiped = n[side == attacker ? next : side] == 0 && side == attacker;
        const bool forced = wiped || (n[attacker] > 0 && n[side == attacker ? next : side] > 0 &&
                                      ForcedWipeOut(e, b, n, next, attacker, moves - (side == attacker)));
        any = any || forced;
        all = all && forced;
        return side == attacker ? !any : all;
    });
    return side == attacker ? any : all && e.HasMove(board, side);
}

// An opening leaves each player a game to play: every one has chips and a move, none has more than two chips more
// than another, no move takes all of a player's chips, and with two players neither can force that within its next
// three moves.
bool FairOpening(TGkuvek& e)
{
    int least = 1000, most = 0;
    for (int p = 1; p <= MaxPlayers; ++p) {
        if (e.Players[p].Kind == KindNone)
            continue;
        if (e.Counts[p] == 0 || !e.HasMove(e.Owner, static_cast<std::uint8_t>(p)))
            return false;
        least = std::min<int>(least, e.Counts[p]);
        most = std::max<int>(most, e.Counts[p]);
    }
    if (most - least > 2)
        return false;
    bool wipes = false;
    for (int p = 1; p <= MaxPlayers && !wipes; ++p) {
        if (e.Players[p].Kind == KindNone)
            continue;
        e.ForEachMove(e.Owner, static_cast<std::uint8_t>(p), [&](int c, int r, int dx, int dy) {
            TBoard board = e.Owner;
            TCounts counts = e.Counts;
            e.ApplyMove(c, r, dx, dy, board, counts);
            for (int q = 1; q <= MaxPlayers; ++q)
                wipes = wipes || (e.Players[q].Kind != KindNone && counts[q] == 0);
            return !wipes;
        });
    }
    if (wipes)
        return false;
    if (e.CountActivePlayers() == 2) {
        const std::uint8_t first = e.FollowingPlayer(e.Current), second = e.FollowingPlayer(first);
        for (const std::uint8_t attacker : {first, second})
            if (ForcedWipeOut(e, e.Owner, e.Counts, first, attacker, 3))
                return false;
    }
    return true;
}

// Plays a random opening of `plies` moves drawn from the seed, drawn again until it is fair (FairOpening), and
// leaves Current so that the next turn goes to the player whose move it is. Without a fair one in many draws the
// game starts from the start field.
void PlayOpening(TGkuvek& e, int plies, std::uint64_t seed)
{
    constexpr int Draws = 1000;
    std::mt19937_64 rng(seed);
    const TBoard startOwner = e.Owner;
    const TCounts startCounts = e.Counts;
    for (int draw = 0; draw < Draws; ++draw) {
        e.Owner = startOwner;
        e.Counts = startCounts;
        const std::uint8_t side = PlayRandomMoves(e, plies, rng);
        if (side == 0)
            continue;
        for (int p = 1; p <= MaxPlayers; ++p)
            if (e.Players[p].Kind != KindNone && e.FollowingPlayer(static_cast<std::uint8_t>(p)) == side)
                e.Current = static_cast<std::uint8_t>(p);
        if (FairOpening(e))
            return;
    }
    e.Owner = startOwner;
    e.Counts = startCounts;
}

} // namespace

int RunMatchCommand(int argc, char** argv)
{
    MatchOptions options;
    if (const std::optional<int> exit = ReadCommandLine("kuvek-cli match", MatchUsage, Words(argc, argv), MatchOptionTable(options)))
        return *exit;
    const int games = options.Games;

    // The seats that take part, in slot order; with --swap slot j sits at seat (j + game) mod n.
    std::vector<int> seats;
    for (int p = 1; p <= MaxPlayers; ++p)
        if (options.Players[p].Kind != KindNone)
            seats.push_back(p);
    const int n = static_cast<int>(seats.size());
    std::vector<double> points(n, 0.0);

    TGkuvek engine;
    engine.FieldWidth = options.Width;
    engine.FieldHeight = options.Height;
    engine.DefaultField = true;
    engine.SearchThreads = SearchThreadCount(options.Threads);
    engine.MoveTimeMs = options.MoveTimeMs;

    SeriesRandomSource series(options.Seed.value_or(0));
    if (options.Seed)
        SetRandomSource(&series);
    MoveClock clock;
    TurnStart turn;
    long gameMoves = 0;
    int winner = -1;
    std::uint64_t openingSeed = 0;
    // The slot that sits at each seat in the game being played, and each slot's time and moves.
    std::vector<int> slotAt(MaxPlayers + 1, -1);
    std::vector<double> slotMs(static_cast<std::size_t>(n), 0.0);
    std::vector<long> slotMoves(static_cast<std::size_t>(n), 0);
    engine.OnTurn = [&](TGkuvek* e) {
        if (const int j = slotAt[e->Current]; j >= 0 && options.SlotThreads[static_cast<std::size_t>(seats[j])] > 0)
            e->SearchThreads = SearchThreadCount(options.SlotThreads[static_cast<std::size_t>(seats[j])]);
        else
            e->SearchThreads = SearchThreadCount(options.Threads);
        turn = TurnStart{e->Owner, e->Current};
        clock.turnStart = std::chrono::steady_clock::now();
    };
    engine.OnMove = [&](std::unique_ptr<TMoveRecord>) {
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - clock.turnStart).count();
        clock.totalMs += ms;
        if (const int j = slotAt[turn.toMove]; j >= 0) {
            slotMs[static_cast<std::size_t>(j)] += ms;
            ++slotMoves[static_cast<std::size_t>(j)];
        }
        clock.worstMs = std::max(clock.worstMs, ms);
        if (options.SlowMs && ms > *options.SlowMs)
            PrintSlowMove(engine, turn, ms);
        ++clock.moves;
        ++gameMoves;
    };
    engine.OnWinner = [&](int w, int, TGkuvek*) { winner = w; };
    if (options.Openings > 0)
        engine.OnFieldInit = [&](TGkuvek* e) { PlayOpening(*e, options.Openings, openingSeed); };

    int draws = 0, unfinished = 0, byRepetition = 0, byStall = 0;
    for (int g = 1; g <= games; ++g) {
        const int shift = options.Swap ? (g - 1) % n : 0;
        std::fill(slotAt.begin(), slotAt.end(), -1);
        for (int p = 1; p <= MaxPlayers; ++p)
            engine.Players[p] = options.Players[p];
        for (int j = 0; j < n; ++j) {
            const int seat = seats[(j + shift) % n];
            slotAt[seat] = j;
            engine.Players[seat] = options.Players[seats[j]];
            engine.Players[seat].Lightened = options.Players[seats[j]].Lightened || options.Lightened;
        }
        // One opening per round of seats, drawn from the seed.
        const int round = options.Swap ? (g - 1) / n : g - 1;
        std::seed_seq openingSeq{static_cast<std::uint32_t>(options.Seed.value_or(0)),
                                 static_cast<std::uint32_t>(options.Seed.value_or(0) >> 32),
                                 static_cast<std::uint32_t>(round)};
        openingSeq.generate(reinterpret_cast<std::uint32_t*>(&openingSeed),
                            reinterpret_cast<std::uint32_t*>(&openingSeed) + 2);
        gameMoves = 0;
        winner = -1;
        engine.StartGame();
        const char* result = "unfinished";
        std::string text;
        if (winner == 0) {
            ++draws;
            result = "draw";
            int most = 0, drawn = 0;
            for (const int seat : seats)
                most = std::max<int>(most, engine.Counts[seat]);
            for (const int seat : seats)
                drawn += engine.Counts[seat] == most;
            for (const int seat : seats)
                if (engine.Counts[seat] == most)
                    points[slotAt[seat]] += 1.0 / drawn;
        } else if (winner > 0) {
            text = engine.PlayerNames[winner] + " won";
            result = text.c_str();
            points[slotAt[winner]] += 1;
        } else {
            ++unfinished;
        }
        std::string seating;
        if (options.Swap)
            for (const int seat : seats)
                seating += std::string(seating.empty() ? " [" : ", ") + engine.PlayerNames[seat] + " " +
                           SlotName(engine.Players[seat]);
        const char* endedBy = engine.EndedBy == TGameEnd::Repetition ? ", by repetition"
                              : engine.EndedBy == TGameEnd::Stall    ? ", by the 1,500 rule"
                                                                     : "";
        byRepetition += engine.EndedBy == TGameEnd::Repetition;
        byStall += engine.EndedBy == TGameEnd::Stall;
        std::printf("game %d: %s after %ld moves (%s; Red %d Blue %d Green %d Yellow %d)%s%s%s\n", g, result, gameMoves,
                    engine.Status.c_str(), engine.Counts[1], engine.Counts[2], engine.Counts[3], engine.Counts[4],
                    endedBy, seating.c_str(), seating.empty() ? "" : "]");
        std::fflush(stdout);
        if (!options.RecordsDir.empty() && !WriteMatchRecord(options.RecordsDir, g, engine))
            return 1;
    }
    std::printf("totals:");
    for (int p = 1; p <= MaxPlayers; ++p)
        if (engine.Players[p].Kind != KindNone)
            std::printf(" %s %u", engine.PlayerNames[p].c_str(), engine.MatchesWon[p]);
    std::printf(", draws %d", draws);
    if (unfinished)
        std::printf(", unfinished %d", unfinished);
    std::printf("\nended by repetition %d (%.1f%%), by the 1,500 rule %d (%.1f%%)\n", byRepetition,
                100.0 * byRepetition / games, byStall, 100.0 * byStall / games);
    std::printf("moves %ld, average move %.2f ms, worst move %.2f ms, %d search threads\n", clock.moves,
                clock.moves ? clock.totalMs / clock.moves : 0.0, clock.worstMs, SearchThreadCount(options.Threads));
    if (ExpertSearchMoves)
        std::printf("expert: %llu moves, average depth %.1f, %.0f nodes a move\n", (unsigned long long)ExpertSearchMoves.load(),
                    double(ExpertSearchDepths.load()) / double(ExpertSearchMoves.load()), double(ExpertSearchNodes.load()) / double(ExpertSearchMoves.load()));
    std::printf("average move by slot:");
    for (int j = 0; j < n; ++j)
        std::printf(" %s %.1f ms", SlotName(options.Players[seats[j]]).c_str(),
                    slotMoves[static_cast<std::size_t>(j)] ? slotMs[static_cast<std::size_t>(j)] / slotMoves[static_cast<std::size_t>(j)] : 0.0);
    std::printf("\n");
    std::printf("score:");
    for (int j = 0; j < n; ++j)
        std::printf(" %s=%.1f%%", SlotName(options.Players[seats[j]]).c_str(), 100.0 * points[j] / games);
    std::printf("\n");
    SetRandomSource(nullptr);
    return unfinished ? 1 : 0;
}
