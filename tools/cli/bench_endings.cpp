/*
 * Plays whole seeded games for every field size and pairing and counts those that end by
 * repetition or by the 1,500 rule. Each match gets its own random series and engine; StartGame
 * plays a game through, EndedBy is read afterwards, and the match's counts are printed and added
 * to the total.
 */
#include "bench_endings.h"

#include "random.h"
#include "tgkuvek.h"

#include <array>
#include <chrono>
#include <cstdio>

namespace {

// The name is the printed label: c and the level, then l if lightened. "c5,c4l" is plain level 5
// as player 1 against lightened level 4 as player 2.
struct Pairing {
    const char* name;
    TPlayerRec first, second;
};

constexpr TPlayerRec Computer(int level, bool lightened = false)
{
    // Braces refuse a narrowing from int, hence the cast.
    return TPlayerRec{KindComputer, lightened, static_cast<std::uint8_t>(level)};
}

// The pairings of scripts/endings.sh: levels 1 to 6, plain and lightened.
const std::array<Pairing, 10> Pairings{{
    {"c1,c1", Computer(1), Computer(1)},
    {"c2,c1", Computer(2), Computer(1)},
    {"c3,c2", Computer(3), Computer(2)},
    {"c4,c3", Computer(4), Computer(3)},
    {"c5,c5", Computer(5), Computer(5)},
    {"c5,c4l", Computer(5), Computer(4, true)},
    {"c2l,c3l", Computer(2, true), Computer(3, true)},
    {"c6,c5", Computer(6), Computer(5)},
    {"c6,c1", Computer(6), Computer(1)},
    {"c6,c6", Computer(6), Computer(6)},
}};
constexpr std::array<std::array<int, 2>, 5> Sizes{{{5, 5}, {7, 7}, {9, 7}, {9, 9}, {11, 9}}};

} // namespace

TEndings BenchEndings(int gamesPerMatch, int expertMoveTimeMs)
{
    TEndings total;
    // Returning here also keeps the shares at the end from being divided by zero games.
    if (gamesPerMatch <= 0)
        return total;
    std::printf("\n%-6s %-8s %6s %14s %16s %10s\n", "field", "players", "games", "by repetition", "by the 1,500 rule",
                "s");
    // Counts on through all 50 matches (5 sizes, 10 pairings), so each has a seed of its own.
    // Adding a size or pairing anywhere but at the end shifts the seeds of the matches after it.
    std::uint64_t seed = 1;
    for (const auto& size : Sizes)
        for (const Pairing& pairing : Pairings) {
            // A seeded series per match, one thread: the same games on every run.
            SeriesRandomSource series(seed++);
            SetRandomSource(&series);
            TGkuvek e;
            e.FieldWidth = size[0];
            e.FieldHeight = size[1];
            e.DefaultField = true;
            e.SearchThreads = 1;
            e.MoveTimeMs = expertMoveTimeMs;
            e.Players[1] = pairing.first;
            e.Players[2] = pairing.second;
            e.Players[3].Kind = e.Players[4].Kind = KindNone;
            TEndings match;
            const auto start = std::chrono::steady_clock::now();
            for (int g = 0; g < gamesPerMatch; ++g) {
                e.StartGame();
                ++match.games;
                match.repetition += e.EndedBy == TGameEnd::Repetition;
                match.stall += e.EndedBy == TGameEnd::Stall;
            }
            // The series ends with this pass of the loop and must not stay installed.
            SetRandomSource(nullptr);
            std::printf("%2dx%-3d %-8s %6d %14d %16d %10.1f\n", size[0], size[1], pairing.name, match.games,
                        match.repetition, match.stall,
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            // Shows each match's line at once, even into a pipe, while the next is played.
            std::fflush(stdout);
            total.games += match.games;
            total.repetition += match.repetition;
            total.stall += match.stall;
        }
    std::printf("%d seeded games of levels 1-6: ended by repetition %d (%.1f%%), by the 1,500 rule %d (%.1f%%) "
                "(goal: none by the 1,500 rule)\n",
                total.games, total.repetition, 100.0 * total.repetition / total.games, total.stall,
                100.0 * total.stall / total.games);
    return total;
}
