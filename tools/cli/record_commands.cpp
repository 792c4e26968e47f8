/*
 * Runs the two commands that work on a saved game: one prints the final position, the other the
 * expert's verdict on each move. Both take the same path: the arguments give a file, the file's
 * text is parsed into a game, and the result goes to standard output. Errors go to standard error,
 * with exit status 1 for a record that can't be read or parsed and 2 for a missing file name. The
 * helpers print their own messages, so the commands only pass the status on.
 */
#include "commands.h"
#include "record_file.h"
#include "record_options.h"

#include <game_analysis.h>
#include <game_record.h>
#include <notation.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// The file is the first word after the command, unless that is an option (--help).
std::optional<int> ReadArguments(int argc, char** argv, std::string_view program, std::string_view usage,
                                 std::span<const CommandOption> options, std::string& file)
{
    // A value returned is the exit status to stop with; nullopt means go on, with file filled in.
    // The file word is taken out first, so that the option reader sees options only. Both program
    // and usage must end in a null character, as printf reads them through data().
    std::vector<std::string_view> words = Words(argc, argv);
    if (!words.empty() && !words.front().starts_with("-")) {
        file = std::string(words.front());
        words.erase(words.begin());
    }
    // This comes before the check for a file, so that a lone option such as --help is handled
    // without one.
    if (const std::optional<int> exit = ReadCommandLine(program, usage, words, options))
        return exit;
    if (file.empty()) {
        std::fprintf(stderr, "%s: give the record's file\n%s", program.data(), usage.data());
        return 2;
    }
    return std::nullopt;
}

// Tells its two failures apart in the message: a file that can't be read gives the system's or the
// reader's reason, a text that doesn't parse also gives the line at fault.
std::optional<TGameRecord> ReadRecord(const std::string& file, const char* program)
{
    std::string why;
    const std::optional<std::string> text = ReadRecordFile(file, why);
    if (!text) {
        std::fprintf(stderr, "%s: %s: %s\n", program, file.c_str(), why.c_str());
        return std::nullopt;
    }
    TRecordReading read = ParseGameRecord(*text);
    if (!read.Game) {
        std::fprintf(stderr, "%s: %s:%d: %s\n", program, file.c_str(), read.Error.Line, read.Error.Reason.c_str());
        return std::nullopt;
    }
    // A member of a local is not moved implicitly on return; without std::move the whole game
    // would be copied.
    return std::move(read.Game);
}

int CountPlayers(const TGameRecord& game)
{
    // Players are numbered from 1, so the loop skips element 0.
    int n = 0;
    for (int p = 1; p <= MaxPlayers; ++p)
        n += game.Players[p].Kind != KindNone;
    return n;
}

} // namespace

int RunReplayCommand(int argc, char** argv)
{
    std::string file;
    if (const std::optional<int> exit = ReadArguments(argc, argv, "kuvek-cli replay", ReplayUsage, {}, file))
        return *exit;
    const std::optional<TGameRecord> game = ReadRecord(file, "kuvek-cli replay");
    if (!game)
        return 1;
    const TGamePosition end = game->History.Position();
    const int w = game->Field.Width, h = game->Field.Height;
    std::printf("%s: %dx%d, %d players, moves %zu, result %s\n", file.c_str(), w, h, CountPlayers(*game),
                game->History.Cursor(), ResultText(game->Result).c_str());
    // Row 1 at the top, as the flat board draws it; '#' a hole, '.' an empty cell.
    std::printf("  ");
    // Columns are lettered from 'a': column 3 prints as 'c'.
    for (int c = 1; c <= w; ++c)
        std::printf(" %c", 'a' + c - 1);
    std::printf("\n");
    // The test for a hole comes first, then the owner: a cell of player 3 prints '0' + 3, the
    // digit 3, and owner 0 prints a dot.
    for (int r = 1; r <= h; ++r) {
        std::printf("%2d", r);
        for (int c = 1; c <= w; ++c)
            std::printf(" %c", game->Field.CellExists(c, r) == 0 ? '#' : end.Owner(c, r) ? char('0' + end.Owner(c, r)) : '.');
        std::printf("\n");
    }
    std::printf("chips:");
    for (int p = 1; p <= MaxPlayers; ++p)
        if (game->Players[p].Kind != KindNone)
            std::printf(" player %d %d", p, end.Counts[p]);
    // A negative result means the game has not ended, so there is still a player to move.
    if (game->Result < 0)
        std::printf(", player %d to move", end.Current);
    std::printf("\n");
    return 0;
}

int RunAnalyseCommand(int argc, char** argv)
{
    AnalyseOptions options;
    std::string file;
    // The table's handlers write into options, so MoveTimeMs is final only after ReadArguments has
    // returned.
    const auto table = AnalyseOptionTable(options);
    if (const std::optional<int> exit = ReadArguments(argc, argv, "kuvek-cli analyse", AnalyseUsage, table, file))
        return *exit;
    const std::optional<TGameRecord> game = ReadRecord(file, "kuvek-cli analyse");
    if (!game)
        return 1;
    const TGameAnalysis analysis = AnalyseGame(*game, options.MoveTimeMs);
    std::printf("%s: %zu moves, the expert at %d ms a position; values for the player who moved\n", file.c_str(),
                game->History.Cursor(), options.MoveTimeMs);
    // Move counts from 0 and is printed from 1.
    for (const TMoveAnalysis& m : analysis.Moves) {
        const std::string played = FormatMove(m.Played.Col, m.Played.Row, m.Played.DX, m.Played.DY);
        const std::string best = FormatMove(m.Best.Col, m.Best.Row, m.Best.DX, m.Best.DY);
        std::printf("%4zu. player %u %-6s %-2s value %+6d  best %-6s", m.Move + 1, m.Player, played.c_str(),
                    MarkText(m.Mark), m.BestValue, best.c_str());
        // The loss is taken from BestMoveValue, not from the BestValue printed before it: 120
        // against a played -30 gives a loss of 150.
        if (m.HasPlayedValue)
            std::printf("  played %+6d  loss %d", m.PlayedValue, m.BestMoveValue - m.PlayedValue);
        std::printf("\n");
    }
    std::printf("result %s\n", ResultText(game->Result).c_str());
    return 0;
}
