#pragma once

// How many of a number of seeded games end by a position come round the third time and by the 1,500-turn rule.
struct TEndings {
    int games = 0;
    int repetition = 0;
    int stall = 0;
};

// Plays `gamesPerMatch` seeded games on one thread for every field size from 5x5 to 11x9 and each pairing of
// scripts/endings.sh (levels 1 to 6, the expert at `expertMoveTimeMs` a move), and prints per match and in all the
// games ended by repetition and by the 1,500 rule. Nothing when `gamesPerMatch` is 0.
TEndings BenchEndings(int gamesPerMatch, int expertMoveTimeMs);
