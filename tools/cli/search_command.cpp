/*
 * Searches a single position given on the command line, without playing a game. The options are
 * parsed and checked, copied into an engine as if a game stood at that position, and the engine's
 * choice is printed with its time.
 */
#include "cli_options.h"
#include "commands.h"
#include "expert_search.h"
#include "random.h"
#include "search_pool.h"
#include "search_stats.h"
#include "tgkuvek.h"

#include <number_option.h>

#include <chrono>
#include <cstdio>

namespace {

// The target is the start plus the step: 1,1 with DX 2 and DY 0 prints as 1,1 -> 3,1.
void PrintMove(const char* what, const TRootMove& m)
{
    std::printf("%s %d,%d -> %d,%d (%s)\n", what, m.Col, m.Row, m.Col + m.DX, m.Row + m.DY,
                IsClone(m.DX, m.DY) ? "clone" : "jump");
}

} // namespace

int RunSearchCommand(int argc, char** argv)
{
    SearchOptions options;
    if (const std::optional<int> exit =
            ReadCommandLine("kuvek-cli search", SearchUsage, Words(argc, argv), SearchOptionTable(options)))
        return *exit;
    try {
        CheckSearchOptions(options);
    } catch (const OptionError& e) {
        std::fprintf(stderr, "kuvek-cli search: %s\n", e.what());
        return 2;
    }
    // CheckSearchOptions has thrown if there was no position, so the dereference is valid.
    const FieldText& field = *options.Position;
    TGkuvek engine;
    engine.FieldWidth = field.Width;
    engine.FieldHeight = field.Height;
    engine.CellExists = field.Exists;
    engine.CellCount = static_cast<std::uint8_t>(field.Cells);
    engine.PlayerCount = MaxPlayers;
    // Players without chips are left out but keep their numbers: 1..2/..../2..1 makes 1 and 2
    // computers and 3 and 4 none. Every computer gets the same level.
    for (int p = 1; p <= MaxPlayers; ++p)
        engine.Players[p] = TPlayerRec{field.Counts[p] > 0 ? KindComputer : KindNone, options.Lightened,
                                       static_cast<std::uint8_t>(options.Level)};
    engine.Owner = field.Owner;
    engine.Counts = field.Counts;
    engine.Current = static_cast<std::uint8_t>(options.ToMove);
    engine.CurLevel = options.Level;
    engine.CurLightened = options.Lightened;
    engine.SearchThreads = SearchThreadCount(options.Threads);
    engine.MoveTimeMs = options.MoveTimeMs;

    // As a game does at its start: the search's time is its own.
    PrepareExpertSearch(engine);
    // Declared outside the if because the random source is held by pointer and must live through
    // both the search and the draw.
    SeriesRandomSource series(options.Seed.value_or(0));
    if (options.Seed)
        SetRandomSource(&series);
    // Only ChooseMove is timed, not the preparation above.
    const auto start = std::chrono::steady_clock::now();
    const TRootChoice choice = engine.ChooseMove(TGkuvek::SearchKind::Fast, false);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    for (int i = 0; i < choice.Count; ++i)
        PrintMove("candidate", choice.Moves[i]);
    // The draw among the candidates the turn would make.
    if (choice.Count > 0)
        PrintMove("move", choice.Count > 1 ? choice.Moves[Random(choice.Count)] : choice.Moves[0]);
    // Takes the pointer away before series goes out of scope.
    SetRandomSource(nullptr);
    std::printf("searched: value %d, moves %d, %.1f ms\n", choice.Best, choice.Count, ms);
    return 0;
}
