// The command-line readers of kuvek and kuvek-cli. The first byte picks the reader, the rest are the
// words, separated by NUL bytes. A refusal must be an OptionError; an accepted line must leave every
// value within the range its option promises.
#include <cli_options.h>
#include <command_options.h>
#include <game_options.h>
#include <number_option.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

// Traps instead of throwing, so a broken promise ends the run at once and can't be swallowed by
// the OptionError handlers in Read and ReadNumber.
void Require(bool holds)
{
    if (!holds)
        __builtin_trap();
}

// Keeps empty words, since an empty argument is a case the readers must face too. The views point
// into the fuzzer's input and are valid only during that call.
std::vector<std::string_view> SplitWords(std::string_view text)
{
    std::vector<std::string_view> words;
    // The bound is <= so that the text after the last NUL counts as a word even when empty: "a"
    // and a NUL give "a" and "", and empty input gives one empty word. After the last word `at` is
    // size + 1, which ends the loop.
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find('\0', at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

void CheckMatch(const MatchOptions& o)
{
    Require(o.Width >= 2 && o.Width <= MaxColumns && o.Height >= 2 && o.Height <= MaxRows);
    Require(o.Games >= 1 && o.Games <= MaxGames);
    int computers = 0;
    for (int p = 1; p <= MaxPlayers; ++p) {
        const TPlayerRec& slot = o.Players[p];
        Require(slot.Kind == KindComputer || slot.Kind == KindNone);
        Require(slot.Level >= 1 && slot.Level <= 6); // 6: the expert
        computers += slot.Kind == KindComputer;
    }
    Require(computers >= 2);
    Require(o.Threads >= 0 && o.Threads <= MaxThreadsOption);
    Require(o.MoveTimeMs >= 1 && o.MoveTimeMs <= MaxMoveTimeMs);
    Require(o.Openings >= 0 && o.Openings <= MaxOpeningPlies);
}

// `check` sees the options only when the parse asks for a run; other requests and an OptionError
// pass quietly. Any other exception escapes and counts as a crash. Options is deduced from plain
// function pointers, hence the + before the lambdas passed in.
template <class Options>
void Read(std::vector<CommandOption> (*table)(Options&), const std::vector<std::string_view>& words,
          void (*check)(const Options&))
{
    Options o;
    try {
        if (ParseCommandOptions(words, table(o)) == CommandRequest::Run)
            check(o);
    } catch (const OptionError&) {
    }
}

template <class T>
void ReadNumber(std::string_view text, T min, T max)
{
    try {
        const T value = ParseNumber("--n", text, min, max);
        // A NaN fails both comparisons, so it trapped here as well.
        Require(value >= min && value <= max);
    } catch (const OptionError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::vector<std::string_view> words = SplitWords(text);
    // Remainder 4 has no case of its own and goes to the number readers: a first byte of 10 lands
    // there.
    switch (data[0] % 6) {
    case 0:
        Read(GameOptionTable, words, +[](const GameOptions& o) {
            Require(std::isfinite(o.After) && o.After >= 0 && o.After <= MaxAfterSeconds);
        });
        break;
    case 1:
        Read(MatchOptionTable, words, CheckMatch);
        break;
    case 2:
        Read(BenchOptionTable, words, +[](const BenchOptions& o) {
            Require(std::isfinite(o.BudgetSeconds) && o.BudgetSeconds >= 0 && o.BudgetSeconds <= MaxBudgetSeconds);
        });
        break;
    case 3:
        Read(LinesOptionTable, words, +[](const LinesOptions& o) { Require(o.Games >= 1 && o.Games <= MaxGames); });
        break;
    case 5:
        Read(SearchOptionTable, words, +[](const SearchOptions& o) {
            if (o.Position) {
                const FieldText& f = *o.Position;
                Require(f.Width >= 2 && f.Width <= MaxColumns && f.Height >= 2 && f.Height <= MaxRows);
                int chips = 0, cells = 0, players = 0;
                for (int c = 1; c <= MaxColumns; ++c)
                    for (int r = 1; r <= MaxRows; ++r) {
                        const bool inside = c <= f.Width && r <= f.Height;
                        // Outside the field no cell may exist, and a cell that doesn't exist may
                        // have no owner.
                        Require(f.Exists(c, r) <= (inside ? 1 : 0) && f.Owner(c, r) <= (f.Exists(c, r) ? MaxPlayers : 0));
                        cells += f.Exists(c, r);
                        chips += f.Owner(c, r) != 0;
                    }
                for (int p = 1; p <= MaxPlayers; ++p)
                    players += f.Counts[p] > 0;
                Require(cells == f.Cells && players >= 2 &&
                        chips == f.Counts[1] + f.Counts[2] + f.Counts[3] + f.Counts[4]);
            }
            // This needs its own try: a refusal caught by Read would skip the Level and MoveTimeMs
            // checks below, which must hold either way.
            try {
                CheckSearchOptions(o);
                Require(o.Position && o.ToMove >= 1 && o.ToMove <= MaxPlayers && o.Position->Counts[o.ToMove] > 0);
            } catch (const OptionError&) {
            }
            Require(o.Level >= 1 && o.Level <= 6 && o.MoveTimeMs >= 10);
        });
        break;
    default:
        // The number readers take the whole text unsplit, NULs included, as int, unsigned 64-bit
        // and double in turn.
        ReadNumber(text, -1000, 1000);
        ReadNumber<std::uint64_t>(text, 0, UINT64_MAX);
        ReadNumber(text, -1.0, 1e6);
        break;
    }
    return 0;
}
