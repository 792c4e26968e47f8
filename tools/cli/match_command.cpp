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

int MatchUsage()
{
    std::printf("usage: kuvek-cli match [--size WxH] [--players c5,c3[,h|n|cNl...]] [--lightened] [--games N] "
                "[--seed S]\n"
                "  Plays whole games between computer slots through the engine's own turn driver.\n"
                "  A slot is cL (computer of level L, add 'l' for lightened), h (human: plays no move,\n"
                "  so it is refused here) or n (absent). Defaults: --size 7x7 --players c3,c3 --games 1.\n");
    return 2;
}

bool ParseSlots(const std::string& text, bool lightenAll, TGkuvek& e)
{
    for (int p = 1; p <= MaxPlayers; ++p)
        e.Players[p] = TPlayerRec{KindNone, false, 1};
    int slot = 1;
    std::size_t at = 0;
    while (at <= text.size() && slot <= MaxPlayers) {
        const std::size_t comma = text.find(',', at);
        const std::string token = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        TPlayerRec& rec = e.Players[slot++];
        if (token == "n") {
            rec.Kind = KindNone;
        } else if (token.size() >= 2 && token[0] == 'c' && token[1] >= '1' && token[1] <= '5' &&
                   (token.size() == 2 || (token.size() == 3 && token[2] == 'l'))) {
            rec.Kind = KindComputer;
            rec.Level = static_cast<std::uint8_t>(token[1] - '0');
            rec.Lightened = lightenAll || token.size() == 3;
        } else {
            return false; // humans cannot play in a terminal match
        }
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    return true;
}

// Keeps time per computer move: the interval from its turn to its move.
struct MoveClock {
    std::chrono::steady_clock::time_point turnStart;
    double totalMs = 0, worstMs = 0;
    long moves = 0;
};

} // namespace

int RunMatchCommand(int argc, char** argv)
{
    int width = 7, height = 7, games = 1;
    std::string slots = "c3,c3";
    bool lightened = false, seeded = false;
    std::uint64_t seed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--size" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2)
                return MatchUsage();
        } else if (arg == "--players" && hasValue) {
            slots = argv[++i];
        } else if (arg == "--games" && hasValue) {
            games = std::atoi(argv[++i]);
        } else if (arg == "--seed" && hasValue) {
            seed = std::strtoull(argv[++i], nullptr, 10);
            seeded = true;
        } else if (arg == "--lightened") {
            lightened = true;
        } else {
            return MatchUsage();
        }
    }
    if (width < 2 || width > MaxColumns || height < 2 || height > MaxRows || games < 1)
        return MatchUsage();

    TGkuvek engine;
    if (!ParseSlots(slots, lightened, engine) || engine.CountActivePlayers() < 2) {
        std::fprintf(stderr, "kuvek-cli match: give at least two computer slots (cL or cLl) and n for absent ones\n");
        return 2;
    }
    engine.FieldWidth = width;
    engine.FieldHeight = height;
    engine.DefaultField = true;

    SeriesRandomSource series(seed);
    if (seeded)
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
            text = std::string(PlayerNames[winner]) + " won";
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
            std::printf(" %s %u", PlayerNames[p].c_str(), MatchesWon[p]);
    std::printf(", draws %d", draws);
    if (unfinished)
        std::printf(", unfinished %d", unfinished);
    std::printf("\nmoves %ld, average move %.2f ms, worst move %.2f ms\n", clock.moves,
                clock.moves ? clock.totalMs / clock.moves : 0.0, clock.worstMs);
    SetRandomSource(nullptr);
    return unfinished ? 1 : 0;
}
