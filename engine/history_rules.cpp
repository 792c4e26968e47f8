#include "history_rules.h"

#include <algorithm>

THistoryRules::THistoryRules(const THistoryField& field, const TPlayerRec (&players)[MaxPlayers + 1])
{
    rules_.FieldWidth = field.Width;
    rules_.FieldHeight = field.Height;
    rules_.CellExists = field.CellExists;
    rules_.PlayerCount = MaxPlayers;
    std::copy(std::begin(players), std::end(players), std::begin(rules_.Players));
    int cells = 0;
    for (int c = 1; c <= field.Width; ++c)
        for (int r = 1; r <= field.Height; ++r)
            cells += field.CellExists(c, r) != 0;
    rules_.CellCount = static_cast<std::uint8_t>(cells);
}

bool THistoryRules::Ended(const TGamePosition& position, bool repeated)
{
    rules_.Owner = position.Owner;
    rules_.Counts = position.Counts;
    return rules_.EndIn(position.QuietTurns, repeated) != TGameEnd::None;
}

bool THistoryRules::Follows(const TGameHistory& history)
{
    TGamePosition p = history.StartPosition();
    const auto inGame = [&](std::uint8_t player) {
        return player >= 1 && player <= MaxPlayers && rules_.Players[player].Kind != KindNone;
    };
    if (!inGame(p.Current) || p.QuietTurns < 0 || Ended(p) || !rules_.HasMove(p.Owner, p.Current))
        return false;
    const std::vector<THistoryEntry>& entries = history.Entries();
    // Replayed move by move from the start; a history that loaded moves only as the rules allow.
    TGameHistory replay;
    if (!replay.Load(p, entries, 0, {rules_.FieldWidth, rules_.FieldHeight, rules_.CellExists}))
        return false;
    bool ended = false;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        if (ended)
            return false;
        const THistoryEntry& e = entries[k];
        const std::int16_t before = rules_.TotalChips(p.Counts);
        replay.Redo(p);
        // The turn as CheckWinner and NextPlayer hand it on: the mover's end test, then each player without a move
        // passes and is tested again, up to the next player who can move.
        THistoryTurn expected{e.Player, rules_.TotalChips(p.Counts) == before ? e.Before.QuietTurns + 1 : 0};
        p.Current = expected.Current;
        p.QuietTurns = expected.QuietTurns;
        ended = Ended(p);
        for (int step = 0; !ended && step < MaxPlayers; ++step) {
            expected.Current = rules_.FollowingPlayer(expected.Current);
            if (rules_.HasMove(p.Owner, expected.Current))
                break;
            ++expected.QuietTurns;
            p.Current = expected.Current;
            p.QuietTurns = expected.QuietTurns;
            ended = Ended(p);
        }
        if (e.After != expected)
            return false;
        p.Current = expected.Current;
        p.QuietTurns = expected.QuietTurns;
        if (k + 1 == history.Cursor() && ended)
            return false;
    }
    // A position come round the third time ends the game; the history refuses moves after one when it loads, so
    // only the cursor's position is left to test.
    return history.Occurrences() < TGameHistory::RepetitionEnd;
}
