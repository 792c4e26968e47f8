#pragma once
#include "game_history.h"
#include "tgkuvek.h"

// The rules of one game (its field and slots) applied to positions and histories read back, by the engine's own
// tests: the same whose turn, the same count of quiet turns and the same end as the turns of a game in play.
class THistoryRules {
public:
    THistoryRules(const THistoryField& field, const TPlayerRec (&players)[MaxPlayers + 1]);

    // The game is over in `position`, a position as the history holds it after a move (or at its start);
    // `repeated`: it has come round the third time.
    bool Ended(const TGamePosition& position, bool repeated = false);
    // Every move of `history` hands the turn on as the engine does (passes counted, the end where it ends,
    // nothing after it), its start is a turn of a player in the game who can move, and the position at its
    // cursor is a game still in play.
    bool Follows(const TGameHistory& history);

private:
    TGkuvek rules_;
};
