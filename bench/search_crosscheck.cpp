// A long cross-check of the fast search against the plain minimax on positions of real games: games between
// level-2 players on fields up to 7 x 7 (11 x 9 with --large; with holes now and then), and from their end games, where players get walled
// in and pass, every few plies a position searched at the deepest level the plain search can afford, by the fast
// search on 1, 2 and 8 threads; and lightened, drawing inline against drawing through Random, from the same
// seed: the same value, candidates and the draws after. Any difference is printed with the position; the
// exit status is 1 if there was one.
#include <parallel_search.h>
#include <random.h>
#include <tgkuvek.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

struct Options {
    int positions = 300;
    std::uint64_t seed = 1;
    double nodeBudget = 3.0e6; // the plain search's tree is kept about this small
    bool large = false;        // fields up to 11 x 9 instead of 7 x 7
};

int MoveCount(const TGkuvek& e, std::uint8_t player)
{
    int n = 0;
    e.ForEachMove(e.Owner, player, [&](int, int, int, int) { return ++n > 0; });
    return n;
}

void NewGame(TGkuvek& e, bool large, std::mt19937_64& rng)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    e.FieldWidth = pick(3, large ? MaxColumns : 7);
    e.FieldHeight = pick(3, large ? MaxRows : 7);
    e.PlayerCount = MaxPlayers;
    const int players = pick(2, 4);
    for (int p = 1; p <= MaxPlayers; ++p)
        e.Players[p] = TPlayerRec{p <= players ? KindComputer : KindNone, false, 2};
    e.CellExists.Fill(1);
    e.Owner.Fill(0);
    e.Counts = TCounts{};
    int cells = 0;
    const bool holes = pick(0, 3) == 0;
    for (int c = 1; c <= e.FieldWidth; ++c)
        for (int r = 1; r <= e.FieldHeight; ++r)
            if (holes && pick(0, 99) < 12)
                e.CellExists(c, r) = 0;
            else
                ++cells;
    e.CellCount = static_cast<std::uint8_t>(cells);
    const int corners[4][2] = {{1, 1}, {e.FieldWidth, e.FieldHeight}, {e.FieldWidth, 1}, {1, e.FieldHeight}};
    for (int p = 1; p <= players; ++p) {
        const auto [c, r] = corners[p - 1];
        if (!e.CellExists(c, r)) {
            e.CellExists(c, r) = 1;
            ++e.CellCount;
        }
        e.Owner(c, r) = static_cast<std::uint8_t>(p);
        e.Counts[p] = 1;
    }
    e.Current = 1;
    e.CurLightened = false;
}

std::string Describe(const TGkuvek& e)
{
    std::string out = std::to_string(e.FieldWidth) + "x" + std::to_string(e.FieldHeight) + " level " +
                      std::to_string(e.CurLevel) + " me " + std::to_string(e.Current) + "\n";
    for (int r = 1; r <= e.FieldHeight; ++r) {
        for (int c = 1; c <= e.FieldWidth; ++c)
            out += e.CellExists(c, r) ? char('0' + e.Owner(c, r)) : '#';
        out += '\n';
    }
    return out;
}

bool SameChoice(const TRootChoice& a, const TRootChoice& b)
{
    if (a.Best != b.Best || a.Count != b.Count)
        return false;
    return std::equal(a.Moves, a.Moves + a.Count, b.Moves);
}

// The lightened search from the same seed, drawing inline and through Random: the same choice, and the same
// draws after it.
bool SameLightened(TGkuvek& e, std::uint64_t seed)
{
    SeriesRandomSource inlined(seed), plain(seed);
    PlainDrawsOf throughNext(plain);
    e.CurLightened = true;
    e.SearchThreads = 1;
    SetRandomSource(&inlined);
    const TRootChoice a = e.ChooseMove(TGkuvek::SearchKind::Fast, false);
    SetRandomSource(&throughNext);
    const TRootChoice b = e.ChooseMove(TGkuvek::SearchKind::Fast, false);
    SetRandomSource(nullptr);
    e.CurLightened = false;
    bool same = SameChoice(a, b);
    for (int i = 0; i < 4; ++i)
        same = same && inlined.Next(1u << 30) == plain.Next(1u << 30);
    return same;
}

// The deepest level, at most 5, whose plain tree stays within the budget by the widest player's moves.
int AffordableLevel(const TGkuvek& e, double nodeBudget)
{
    int widest = 2;
    for (int p = 1; p <= MaxPlayers; ++p)
        if (e.Players[p].Kind != KindNone)
            widest = std::max(widest, MoveCount(e, static_cast<std::uint8_t>(p)));
    int level = 1;
    double tree = widest;
    while (level < 5 && tree * widest <= nodeBudget) {
        tree *= widest;
        ++level;
    }
    return level;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 < argc && arg == "--positions")
            options.positions = std::max(1, std::atoi(argv[++i]));
        else if (i + 1 < argc && arg == "--seed")
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (i + 1 < argc && arg == "--nodes")
            options.nodeBudget = std::max(1.0, std::atof(argv[++i]));
        else if (arg == "--large")
            options.large = true;
        else
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: search_crosscheck [--positions N] [--seed S] [--nodes TREE] [--large]\n");
        return 2;
    }
    std::mt19937_64 rng(options.seed);
    TGkuvek e;
    int compared = 0, differing = 0, games = 0;
    int byLevel[6] = {};
    const auto start = std::chrono::steady_clock::now();
    while (compared < options.positions) {
        NewGame(e, options.large, rng);
        ++games;
        for (int ply = 0; ply < 160 && compared < options.positions; ++ply) {
            if (!e.HasMove(e.Owner, e.Current)) {
                bool anyone = false;
                for (int p = 1; p <= MaxPlayers; ++p)
                    anyone = anyone || (e.Players[p].Kind != KindNone && e.HasMove(e.Owner, static_cast<std::uint8_t>(p)));
                if (!anyone)
                    break;
                e.Current = e.FollowingPlayer(e.Current);
                continue;
            }
            // Every few plies, and every ply once the field is mostly full: the end game is where walls stand.
            const int total = e.Counts[1] + e.Counts[2] + e.Counts[3] + e.Counts[4];
            if (e.Counts[e.Current] == total)
                break; // the others are gone: nothing left to search
            if (ply % 7 == 0 || (4 * total >= 3 * e.CellCount && ply % 3 == 0)) {
                e.CurLevel = AffordableLevel(e, options.nodeBudget);
                e.SearchThreads = 1;
                const TRootChoice plain = e.ChooseMove(TGkuvek::SearchKind::Reference, false);
                for (const int threads : {1, 2, 8}) {
                    e.SearchThreads = threads;
                    const TRootChoice fast = e.ChooseMove(TGkuvek::SearchKind::Fast, false);
                    if (!SameChoice(plain, fast)) {
                        ++differing;
                        std::printf("DIFFERENT on %d threads: plain %d (%d moves), fast %d (%d moves)\n%s", threads,
                                    plain.Best, plain.Count, fast.Best, fast.Count, Describe(e).c_str());
                    }
                }
                if (!SameLightened(e, options.seed + static_cast<std::uint64_t>(compared))) {
                    ++differing;
                    std::printf("DIFFERENT lightened draws\n%s", Describe(e).c_str());
                }
                ++compared;
                ++byLevel[e.CurLevel];
            }
            e.CurLevel = 2;
            e.SearchThreads = 1;
            const TRootChoice play = e.ChooseMove(TGkuvek::SearchKind::Fast, false);
            if (play.Count == 0)
                break;
            const TRootMove m = play.Moves[std::uniform_int_distribution<int>(0, play.Count - 1)(rng)];
            e.ApplyMove(m.Col, m.Row, m.DX, m.DY, e.Owner, e.Counts);
            e.Current = e.FollowingPlayer(e.Current);
            while (e.Counts[e.Current] == 0 || e.Players[e.Current].Kind == KindNone)
                e.Current = e.FollowingPlayer(e.Current);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d positions from %d games (levels 1-5: %d %d %d %d %d), %d different, %.0f s\n", compared, games,
                byLevel[1], byLevel[2], byLevel[3], byLevel[4], byLevel[5], differing, seconds);
    return differing == 0 ? 0 : 1;
}
