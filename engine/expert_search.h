#pragma once
#include "parallel_search.h"
#include "tgkuvek.h"

// The level beyond the rules' five: an alpha-beta search that deepens until its time is up, with a
// transposition table, move ordering and all the threads the engine allows. The opponents all play
// against the computer (paranoid), except that with three or four players the moves of computer opponents
// of levels 1 to 5 are foreseen by their own search for the first round of turns after its best root moves.
inline constexpr int ExpertLevel = 6;
// The least time for a move; a smaller budget counts as this.
inline constexpr int MinMoveTimeMs = 10;
// A move takes at most 1.3 times its budget and 5 ms, on any number of threads, loaded or not.
inline constexpr int ExpertOverrunTenths = 13;
inline constexpr int ExpertOverrunMs = 5;

// The expert's move for the snapshot's player to move, within its MoveTimeMs (at least MinMoveTimeMs; never past
// 1.3 times it and 5 ms), on the tables' pool and expert state. On one thread the time is counted in nodes, so that
// a game replays alike. Count is 1 unless stopped (Aborted) or nothing to move.
// With a sink, the caller's thread reports the share of the budget spent as steps out of `steps`, never all of
// them: the last step is the caller's when the move is chosen.
struct ExpertProgress {
    int steps = 0;
    ProgressSink* sink = nullptr;
};
TRootChoice ChooseExpertMove(const TSearchSnapshot& snapshot, TSearchTables& tables, std::stop_token stop,
                             const ExpertProgress& progress = {});
// The same for the position in play of an engine at the expert level, with its tables and its search's stop.
TRootChoice ChooseExpertMove(TGkuvek& engine, const ExpertProgress& progress = {});
// Makes the expert's table, searchers and pool threads in the engine's tables when a slot of the engine is the
// expert, and measures one thread's rate on its field, so that its first move spends its time searching.
void PrepareExpertSearch(TGkuvek& engine);
