#pragma once
#include "search_snapshot.h"

#include <stop_token>

class TGkuvek;
class TSearchTables;

// Where a computer's search publishes its progress: `pos` of `total` legal moves of its root done.
class TProgressPublisher {
public:
    virtual void Publish(int pos, int total) = 0;

protected:
    ~TProgressPublisher() = default;
};

// The computer's move for the snapshot's player to move at its level, without the draw among the candidates: the
// fast root loop for levels 1 to 5 (plain or lightened, on the snapshot's threads), the expert's deepening beyond.
// It reads only the snapshot and the tables, and ends without a choice (Aborted) once `stop` is requested. With a
// publisher it publishes its progress per root move, on the calling thread.
TRootChoice ChooseComputerMove(const TSearchSnapshot& snapshot, TSearchTables& tables, std::stop_token stop,
                               TProgressPublisher* publisher = nullptr);

// Makes in the engine's tables what its computers' searches will use, before its game's first move: the fast
// search's bounds and, on several threads, the shared loop's state and the pool's threads; and the expert's
// (PrepareExpertSearch). So that no move of the game allocates them.
void PrepareSearch(TGkuvek& engine);
