#include "cli_options.h"
#include "commands.h"
#include "random.h"
#include "tgkuvek.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Keeps time per computer move: the interval from its turn to its move.
struct MoveClock {
    std::chrono::steady_clock::time_point turnStart;
    double totalMs = 0, worstMs = 0;
    long moves = 0;
};

} // namespace

int RunMatchCommand(int argc, char** argv)
{
    MatchOptions options;
    if (const std::optional<int> exit = ReadCommandLine("kuvek-cli match", MatchUsage, Words(argc, argv), MatchOptionTable(options)))
        return *exit;
    const int games = options.Games;

    TGkuvek engine;
    for (int p = 1; p <= MaxPlayers; ++p) {
        engine.Players[p] = options.Players[p];
        engine.Players[p].Lightened = options.Players[p].Lightened || options.Lightened;
    }
    engine.FieldWidth = options.Width;
    engine.FieldHeight = options.Height;
    engine.DefaultField = true;

    SeriesRandomSource series(options.Seed.value_or(0));
    if (options.Seed)
        SetRandomSource(&series);
    MoveClock clock;
    long gameMoves = 0;
    int winner = -1;
    engine.OnTurn = [&](TGkuvek*) { clock.turnStart = std::chrono::steady_clock::now(); };
    engine.OnMove = [&](std::unique_ptr<TMoveRecord>) {
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - clock.turnStart).count();
        clock.totalMs += ms;
        clock.worstMs = std::max(clock.worstMs, ms);
        ++clock.moves;
        ++gameMoves;
    };
    engine.OnWinner = [&](int w, int, TGkuvek*) { winner = w; };

    int draws = 0, unfinished = 0;
    for (int g = 1; g <= games; ++g) {
        gameMoves = 0;
        winner = -1;
        engine.StartGame();
        const char* result = "unfinished";
        std::string text;
        if (winner == 0) {
            ++draws;
            result = "draw";
        } else if (winner > 0) {
            text = engine.PlayerNames[winner] + " won";
            result = text.c_str();
        } else {
            ++unfinished;
        }
        std::printf("game %d: %s after %ld moves (%s; Red %d Blue %d Green %d Yellow %d)\n", g, result, gameMoves,
                    engine.Status.c_str(), engine.Counts[1], engine.Counts[2], engine.Counts[3], engine.Counts[4]);
    }
    std::printf("totals:");
    for (int p = 1; p <= MaxPlayers; ++p)
        if (engine.Players[p].Kind != KindNone)
            std::printf(" %s %u", engine.PlayerNames[p].c_str(), engine.MatchesWon[p]);
    std::printf(", draws %d", draws);
    if (unfinished)
        std::printf(", unfinished %d", unfinished);
    std::printf("\nmoves %ld, average move %.2f ms, worst move %.2f ms\n", clock.moves,
                clock.moves ? clock.totalMs / clock.moves : 0.0, clock.worstMs);
    SetRandomSource(nullptr);
    return unfinished ? 1 : 0;
}
