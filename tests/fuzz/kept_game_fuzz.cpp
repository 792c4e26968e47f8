// The readers of the kept games: any bytes are taken or refused without a crash, and what is taken writes back to
// the same bytes. A board game taken is played again by the engine itself, every slot in it a human clicking its
// moves: each move must be the engine's turn as the file says, hand the turn on as the file says, and the game must
// still be open at the cursor. Each input is tried as it is and with its checksum mended, so that the checks behind
// the checksum are reached too.
#include <kept_game_format.h>
#include <tgkuvek.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// The engine on the game's field, the game's slots taking part played by humans, resumed at `cursor`.
void ResumeAsHumans(TGkuvek& e, const TKeptBoardGame& game, std::size_t cursor)
{
    TPlayerRec players[MaxPlayers + 1];
    for (int p = 1; p <= MaxPlayers; ++p)
        players[p] = {game.Players[p].Kind == KindNone ? KindNone : KindHuman, false, 3};
    TGameHistory history;
    Check(history.Load(game.Start, game.Entries, cursor, game.Field));
    Check(e.Resume(game.Field, players, history));
}

void ReplaysByTheEngine(const TKeptBoardGame& game)
{
    TGkuvek e;
    ResumeAsHumans(e, game, 0);
    for (std::size_t k = 0; k < game.Entries.size(); ++k) {
        const THistoryEntry& m = game.Entries[k];
        Check(e.State == StateAwaitFrom && e.Current == m.Player && e.QuietTurns == m.Before.QuietTurns);
        e.Click(m.Col, m.Row);
        e.Click(m.Col + m.DX, m.Row + m.DY);
        Check(e.Current == m.After.Current && e.QuietTurns == m.After.QuietTurns);
        // Only the last move may end the game.
        Check(k + 1 == game.Entries.size() || e.State == StateAwaitFrom);
    }
    Check(e.History.Entries() == game.Entries);
    TGkuvek atCursor;
    ResumeAsHumans(atCursor, game, game.Cursor);
    Check(atCursor.State == StateAwaitFrom && atCursor.EndedWith < 0);
}

void Try(std::string_view bytes)
{
    if (const auto board = ParseKeptBoardGame(bytes)) {
        Check(FormatKeptBoardGame(*board) == bytes);
        ReplaysByTheEngine(*board);
    }
    if (const auto lines = ParseKeptLines(bytes); lines && FormatKeptLines(*lines) != bytes)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Try(bytes);
    if (size >= 4 && size <= KeptGameMaxBytes) {
        std::string mended(bytes.substr(0, size - 4));
        const std::uint32_t crc = KeptGameChecksum(mended);
        for (int k = 0; k < 4; ++k)
            mended.push_back(static_cast<char>((crc >> (8 * k)) & 0xFF));
        Try(mended);
    }
    return 0;
}
