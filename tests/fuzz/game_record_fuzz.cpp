// The game record reader: any bytes are taken or refused with a line inside the text and a reason, never a crash.
// What is taken is a game the rules replay (the history's own check), it writes a record, and that record reads back
// to the same game and the same text.
#include <game_record.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void Require(bool holds)
{
    if (!holds)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TRecordReading read = ParseGameRecord(text);
    if (!read.Game) {
        const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
        Require(read.Error.Line >= 0 && read.Error.Line <= lines && !read.Error.Reason.empty());
        return 0;
    }
    const TGameRecord& game = *read.Game;
    TGameHistory check;
    Require(check.Load(game.History.StartPosition(), game.History.Entries(), game.History.Cursor(), game.Field));
    Require(game.History.Cursor() == game.History.Entries().size());
    const std::optional<std::string> written = FormatGameRecord(game);
    Require(written.has_value());
    const TRecordReading again = ParseGameRecord(*written);
    Require(again.Game.has_value());
    Require(SameGame(again.Game->History, game.History) && again.Game->Result == game.Result);
    Require(FormatGameRecord(*again.Game) == written);
    return 0;
}
