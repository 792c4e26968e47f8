#include "engine_fixture.h"
#include "random.h"
#include "search_stats.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

// The fast search must reach the plain minimax's value and candidate list on every position.

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int PositionsPerShape = 60; // the instrumented build is many times slower
#else
constexpr int PositionsPerShape = 700;
#endif

// The plain search on these positions stays below this many nodes; larger trees drop a level.
constexpr double NodeBudget = 2.0e5;

struct Shape {
    int activePlayers;
    bool holes;
    bool lightened;
    ScriptedRandom::Mode draws;
};

std::string Describe(const TGkuvek& e)
{
    std::ostringstream out;
    out << e.FieldWidth << "x" << e.FieldHeight << " level " << e.CurLevel << " me " << int(e.Current)
        << (e.CurLightened ? " lightened" : "") << "\n";
    for (int r = 1; r <= e.FieldHeight; ++r) {
        for (int c = 1; c <= e.FieldWidth; ++c)
            out << (e.CellExists(c, r) ? char('0' + e.Owner(c, r)) : '#');
        out << "\n";
    }
    return out.str();
}

int MoveCount(const TGkuvek& e, std::uint8_t player)
{
    int n = 0;
    for (int c = 1; c <= e.FieldWidth; ++c)
        for (int r = 1; r <= e.FieldHeight; ++r)
            if (e.Owner(c, r) == player)
                for (int dx = -2; dx <= 2; ++dx)
                    for (int dy = -2; dy <= 2; ++dy)
                        n += e.IsTarget(e.Owner, c, r, dx, dy);
    return n;
}

// A random position: field size, holes, chips of every slot (also of an absent one), a player to move.
bool MakePosition(TGkuvek& e, const Shape& shape, std::mt19937& rng)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    e.FieldWidth = pick(2, MaxColumns);
    e.FieldHeight = pick(2, MaxRows);
    e.PlayerCount = MaxPlayers;
    for (int p = 1; p <= MaxPlayers; ++p)
        e.Players[p] = TPlayerRec{p <= shape.activePlayers ? KindComputer : KindNone, false, 1};
    // Shuffle which slots take part so that turn order skips absent ones.
    std::shuffle(std::begin(e.Players) + 1, std::end(e.Players), rng);
    const double fill = std::uniform_real_distribution<double>(0.05, 0.95)(rng);
    e.CellExists.Fill(1);
    e.Owner.Fill(0);
    e.Counts = TCounts{};
    int cells = 0;
    for (int c = 1; c <= e.FieldWidth; ++c)
        for (int r = 1; r <= e.FieldHeight; ++r) {
            if (shape.holes && pick(0, 99) < 15) {
                e.CellExists(c, r) = 0;
                continue;
            }
            ++cells;
            if (std::uniform_real_distribution<double>(0, 1)(rng) < fill) {
                const int owner = pick(1, MaxPlayers);
                e.Owner(c, r) = static_cast<std::uint8_t>(owner);
                e.Counts[owner] += 1;
            }
        }
    e.CellCount = static_cast<std::uint8_t>(cells);
    std::vector<std::uint8_t> movers;
    for (int p = 1; p <= MaxPlayers; ++p)
        if (e.Players[p].Kind != KindNone && e.HasMove(e.Owner, static_cast<std::uint8_t>(p)))
            movers.push_back(static_cast<std::uint8_t>(p));
    if (movers.empty())
        return false;
    e.Current = movers[pick(0, static_cast<int>(movers.size()) - 1)];
    e.CurLightened = shape.lightened;

    // The deepest level whose plain tree stays within the budget, at most 5 on small fields.
    const double branching = std::max(2, MoveCount(e, e.Current));
    const int cap = e.FieldWidth * e.FieldHeight <= 30 ? 5 : 4;
    int level = 1;
    double tree = branching;
    while (level < cap && tree * branching <= NodeBudget) {
        tree *= branching;
        ++level;
    }
    e.CurLevel = pick(1, level);
    return true;
}

class SearchEquivalence : public ::testing::TestWithParam<Shape> {};

TEST_P(SearchEquivalence, FastSearchMatchesThePlainMinimax)
{
    const EngineGlobalsReset reset;
    const Shape shape = GetParam();
    std::mt19937 rng(1000 * shape.activePlayers + 10 * shape.holes + shape.lightened + int(shape.draws));
    TGkuvek e;
    int compared = 0;
    int levelsSeen[6] = {};
    while (compared < PositionsPerShape) {
        if (!MakePosition(e, shape, rng))
            continue;
        // Forced draws keep every move (Lowest) or drop every move past the always-searched ones (Highest),
        // so both searches thin the same moves whatever order they draw in.
        const ScriptedRandom draws(shape.draws);
        const TRootChoice plain = e.ChooseMove(TGkuvek::SearchKind::Reference, false);
        const TRootChoice fast = e.ChooseMove(TGkuvek::SearchKind::Fast, false);
        ASSERT_EQ(plain.Best, fast.Best) << Describe(e);
        ASSERT_EQ(plain.Count, fast.Count) << Describe(e);
        for (int i = 0; i < plain.Count; ++i)
            ASSERT_EQ(plain.Moves[i], fast.Moves[i]) << "candidate " << i << "\n" << Describe(e);
        ++levelsSeen[e.CurLevel];
        ++compared;
    }
    for (int level = 1; level <= 4; ++level)
        EXPECT_GT(levelsSeen[level], 0) << "level " << level << " never compared";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SearchEquivalence,
    ::testing::Values(Shape{2, false, false, ScriptedRandom::Mode::Lowest},
                      Shape{3, false, false, ScriptedRandom::Mode::Lowest},
                      Shape{4, false, false, ScriptedRandom::Mode::Lowest},
                      Shape{2, true, false, ScriptedRandom::Mode::Lowest},
                      Shape{4, true, false, ScriptedRandom::Mode::Lowest},
                      Shape{2, false, true, ScriptedRandom::Mode::Lowest},
                      Shape{3, true, true, ScriptedRandom::Mode::Highest},
                      Shape{2, false, true, ScriptedRandom::Mode::Highest},
                      Shape{4, false, true, ScriptedRandom::Mode::Highest}),
    [](const ::testing::TestParamInfo<Shape>& info) {
        const Shape& s = info.param;
        return std::to_string(s.activePlayers) + "Players" + (s.holes ? "Holes" : "") +
               (s.lightened ? (s.draws == ScriptedRandom::Mode::Lowest ? "LightenedAllKept" : "LightenedThinned")
                            : "Plain");
    });

// Lightened play with the game's own generator: the search draws inline from it, and must choose as it does
// drawing each number through Random, and leave the generator where that leaves it.
TEST(LightenedDraws, InlineDrawsMatchTheDrawsThroughRandom)
{
    const EngineGlobalsReset reset;
    std::mt19937 rng(77);
    TGkuvek e;
    int compared = 0, thinned = 0;
    while (compared < PositionsPerShape / 4) {
        if (!MakePosition(e, Shape{std::uniform_int_distribution<int>(2, 4)(rng), compared % 3 == 0, true,
                                   ScriptedRandom::Mode::Lowest},
                          rng))
            continue;
        e.CurLevel = std::max<int>(e.CurLevel, compared % 4 + 2);
        SeriesRandomSource inlined(compared), plain(compared);
        PlainDrawsOf throughNext(plain);
        SetRandomSource(&inlined);
        const TRootChoice a = e.ChooseMove(TGkuvek::SearchKind::Fast, false);
        SetRandomSource(&throughNext);
        const TRootChoice b = e.ChooseMove(TGkuvek::SearchKind::Fast, false);
        SetRandomSource(nullptr);
        ASSERT_EQ(a.Best, b.Best) << Describe(e);
        ASSERT_EQ(a.Count, b.Count) << Describe(e);
        for (int i = 0; i < a.Count; ++i)
            ASSERT_EQ(a.Moves[i], b.Moves[i]) << "candidate " << i << "\n" << Describe(e);
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(inlined.Next(1u << 30), plain.Next(1u << 30)) << Describe(e);
        // Positions with a node of more than fifteen moves, where the draws thin.
        thinned += MoveCount(e, e.Current) > 15;
        ++compared;
    }
    EXPECT_GT(thinned, compared / 4);
}

// The inline generator is the standard one: std::mt19937_64 drawn by std::uniform_int_distribution, whatever the
// range, from any seed, also where the draw must take a second number.
TEST(LightenedDraws, TheInlineGeneratorIsTheStandardOne)
{
    for (const std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{20091}, ~std::uint64_t{0}}) {
        MersenneDraws inlined(seed);
        std::mt19937_64 standard(seed);
        for (int i = 0; i < 20000; ++i) {
            const std::uint32_t n = i % 7 == 0 ? 0x80000001u + static_cast<std::uint32_t>(i) : 1 + i % 300;
            ASSERT_EQ(inlined.Below(n), std::uniform_int_distribution<std::uint32_t>(0, n - 1)(standard))
                << "seed " << seed << " draw " << i;
        }
        ASSERT_EQ(inlined.Next64(), standard());
    }
}

// Level 5 on the small fields, where the plain search still finishes.
TEST(SearchEquivalenceLevelFive, SmallFields)
{
    const EngineGlobalsReset reset;
    const ScriptedRandom draws(ScriptedRandom::Mode::Lowest);
    std::mt19937 rng(55);
    TGkuvek e;
    int compared = 0;
    while (compared < PositionsPerShape / 10) {
        if (!MakePosition(e, Shape{std::uniform_int_distribution<int>(2, 4)(rng), compared % 2 == 0, false,
                                   ScriptedRandom::Mode::Lowest},
                          rng) ||
            e.FieldWidth * e.FieldHeight > 16)
            continue;
        e.CurLevel = 5;
        const TRootChoice plain = e.ChooseMove(TGkuvek::SearchKind::Reference, false);
        const TRootChoice fast = e.ChooseMove(TGkuvek::SearchKind::Fast, false);
        ASSERT_EQ(plain.Best, fast.Best) << Describe(e);
        ASSERT_EQ(plain.Count, fast.Count) << Describe(e);
        for (int i = 0; i < plain.Count; ++i)
            ASSERT_EQ(plain.Moves[i], fast.Moves[i]) << Describe(e);
        ++compared;
    }
}

// The root moves shared out over threads: the same value and candidates as the plain minimax, whatever
// the thread count, on the positions above at levels 4 and 5 (below 4 the root loop stays on one thread).
class SharedSearchEquivalence : public ::testing::TestWithParam<int> {};

TEST_P(SharedSearchEquivalence, MatchesThePlainMinimax)
{
    const EngineGlobalsReset reset;
    const ScriptedRandom draws(ScriptedRandom::Mode::Lowest);
    std::mt19937 rng(77);
    TGkuvek e;
    e.SearchThreads = GetParam();
    int compared[6] = {};
    for (int attempt = 0; compared[4] + compared[5] < PositionsPerShape / 5; ++attempt) {
        const Shape shape{std::uniform_int_distribution<int>(2, 4)(rng), attempt % 3 == 0, false,
                          ScriptedRandom::Mode::Lowest};
        if (!MakePosition(e, shape, rng))
            continue;
        // Level 5 where the plain search still finishes, level 4 on every field the budget allows.
        if (e.FieldWidth * e.FieldHeight <= 16)
            e.CurLevel = 5;
        else if (e.CurLevel < 4)
            continue;
        const TRootChoice plain = e.ChooseMove(TGkuvek::SearchKind::Reference, false);
        const TRootChoice shared = e.ChooseMove(TGkuvek::SearchKind::Fast, false);
        ASSERT_EQ(plain.Best, shared.Best) << Describe(e);
        ASSERT_EQ(plain.Count, shared.Count) << Describe(e);
        for (int i = 0; i < plain.Count; ++i)
            ASSERT_EQ(plain.Moves[i], shared.Moves[i]) << "candidate " << i << "\n" << Describe(e);
        ++compared[e.CurLevel];
    }
    EXPECT_GT(compared[4], 0);
    EXPECT_GT(compared[5], 0);
}

// The fast search's choice against the plain minimax's: the same value and the same candidates in the same order.
::testing::AssertionResult SameChoice(const TRootChoice& plain, const TRootChoice& fast, const TGkuvek& e)
{
    if (plain.Best != fast.Best || plain.Count != fast.Count)
        return ::testing::AssertionFailure() << "value " << fast.Best << " with " << fast.Count << " candidates, plain "
                                             << plain.Best << " with " << plain.Count << "\n" << Describe(e);
    for (int i = 0; i < plain.Count; ++i)
        if (!(plain.Moves[i] == fast.Moves[i]))
            return ::testing::AssertionFailure() << "candidate " << i << "\n" << Describe(e);
    return ::testing::AssertionSuccess();
}

// An end game in which the computer owns nearly everything and the others sit walled in: no empty cell within two
// steps of their chips unless `open` asks for one, a few empty cells away from them, sometimes a hole and a chip of
// a slot that takes no part. The computer's plies then follow one another while the others pass, which is where the
// search's ceiling for walled-in players and its table of bounds do their work.
bool MakeWalledPosition(TGkuvek& e, std::mt19937& rng, bool open)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    e.FieldWidth = pick(3, 7);
    e.FieldHeight = pick(3, 5);
    const int players = pick(2, 4);
    e.PlayerCount = MaxPlayers;
    for (int p = 1; p <= MaxPlayers; ++p)
        e.Players[p] = TPlayerRec{p <= players ? KindComputer : KindNone, false, 1};
    std::shuffle(std::begin(e.Players) + 1, std::end(e.Players), rng);
    std::vector<std::uint8_t> taking, absent;
    for (int p = 1; p <= MaxPlayers; ++p)
        (e.Players[p].Kind != KindNone ? taking : absent).push_back(static_cast<std::uint8_t>(p));
    const std::uint8_t me = taking[pick(0, static_cast<int>(taking.size()) - 1)];
    e.CellExists.Fill(1);
    e.Owner.Fill(0);
    for (int c = 1; c <= e.FieldWidth; ++c)
        for (int r = 1; r <= e.FieldHeight; ++r)
            e.Owner(c, r) = me;
    // The others' chips in a corner region, at most two steps apart, so that the rest can stay empty.
    const int chips = pick(1, 4);
    for (int i = 0; i < chips; ++i) {
        std::uint8_t owner = taking[pick(0, static_cast<int>(taking.size()) - 1)];
        if (owner == me)
            owner = e.FollowingPlayer(me);
        if (!absent.empty() && pick(0, 9) == 0)
            owner = absent.front();
        e.Owner(pick(1, 2), pick(1, 2)) = owner;
    }
    // Empty cells at least three steps from every chip of the others (two when open), and a hole now and then.
    auto nearOthers = [&](int c, int r, int reach) {
        for (int dc = -reach; dc <= reach; ++dc)
            for (int dr = -reach; dr <= reach; ++dr) {
                const int tc = c + dc, tr = r + dr;
                if (tc >= 1 && tc <= e.FieldWidth && tr >= 1 && tr <= e.FieldHeight && e.Owner(tc, tr) != 0 &&
                    e.Owner(tc, tr) != me)
                    return true;
            }
        return false;
    };
    const int empties = pick(1, 4);
    for (int i = 0; i < 3 * empties; ++i) {
        const int c = pick(1, e.FieldWidth), r = pick(1, e.FieldHeight);
        if (e.Owner(c, r) == me && !nearOthers(c, r, open && i == 0 ? 1 : 2))
            e.Owner(c, r) = 0;
    }
    if (pick(0, 3) == 0) {
        const int c = pick(1, e.FieldWidth), r = pick(1, e.FieldHeight);
        if (e.Owner(c, r) == 0)
            e.CellExists(c, r) = 0;
    }
    e.Counts = TCounts{};
    int cells = 0;
    for (int c = 1; c <= e.FieldWidth; ++c)
        for (int r = 1; r <= e.FieldHeight; ++r)
            if (e.CellExists(c, r)) {
                ++cells;
                if (const int owner = e.Owner(c, r))
                    ++e.Counts[owner];
            }
    e.CellCount = static_cast<std::uint8_t>(cells);
    if (!e.HasMove(e.Owner, me))
        return false;
    e.Current = me;
    e.CurLightened = false;
    // The deepest level from 3 up whose plain tree stays within the budget.
    const double branching = std::max(2, MoveCount(e, me));
    int level = 3;
    for (double tree = branching * branching * branching; level < 5 && tree * branching <= NodeBudget;
         tree *= branching)
        ++level;
    e.CurLevel = pick(3, level);
    return true;
}

class WalledInEquivalence : public ::testing::TestWithParam<int> {};

TEST_P(WalledInEquivalence, MatchesThePlainMinimax)
{
    const EngineGlobalsReset reset;
    const ScriptedRandom draws(ScriptedRandom::Mode::Lowest);
    std::mt19937 rng(91);
    TGkuvek e;
    e.SearchThreads = GetParam();
    int compared[6] = {};
    for (int attempt = 0; compared[3] + compared[4] + compared[5] < PositionsPerShape / 2; ++attempt) {
        if (!MakeWalledPosition(e, rng, attempt % 4 == 0))
            continue;
        const TRootChoice plain = e.ChooseMove(TGkuvek::SearchKind::Reference, false);
        ASSERT_TRUE(SameChoice(plain, e.ChooseMove(TGkuvek::SearchKind::Fast, false), e));
        ++compared[e.CurLevel];
    }
    for (int level = 3; level <= 5; ++level)
        EXPECT_GT(compared[level], 0) << "level " << level << " never compared";
}

// Walled-in fields made so that the computer's jump out of the wall is answered only by a jump that opens a cell
// next to several of the walled chips, or so that the walled player can be wiped out: the search may not cap these.
TEST_P(WalledInEquivalence, OpenedWallsAreSearchedInFull)
{
    const EngineGlobalsReset reset;
    const ScriptedRandom draws(ScriptedRandom::Mode::Lowest);
    const std::vector<std::vector<std::string>> fields{
        {"22#1#.", "22###.", "11111.", "11111."},
        {"22#1#..", "22###1.", "1111...", "11111.."},
        {"2#1..", "####1", "111.."},
        {"222#1#.", "2#####.", "11111.."},
    };
    TGkuvek e;
    e.SearchThreads = GetParam();
    for (const auto& field : fields)
        for (int level = 3; level <= 5; ++level) {
            SetCustomField(e, field);
            SetPlayers(e, "c,c");
            e.PlayerCount = MaxPlayers;
            e.InitField();
            e.Current = 1;
            e.CurLevel = level;
            e.CurLightened = false;
            const TRootChoice plain = e.ChooseMove(TGkuvek::SearchKind::Reference, false);
            ASSERT_TRUE(SameChoice(plain, e.ChooseMove(TGkuvek::SearchKind::Fast, false), e));
        }
}

INSTANTIATE_TEST_SUITE_P(Threads, WalledInEquivalence, ::testing::Values(1, 2, 8),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Threads"; });

INSTANTIATE_TEST_SUITE_P(Threads, SharedSearchEquivalence, ::testing::Values(1, 2, 8),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Threads"; });

// The same positions searched again and again on many threads: the timing of the threads differs from run to
// run, the result must not.
TEST(SharedSearch, RepeatsItsResultOnEveryRun)
{
    const EngineGlobalsReset reset;
    TGkuvek e;
    SetCustomField(e, BigSearchField());
    SetPlayers(e, "c,c");
    e.PlayerCount = MaxPlayers;
    e.InitField();
    e.Current = 1;
    e.CurLevel = 5;
    e.CurLightened = false;
    const TRootChoice single = e.ChooseMove(TGkuvek::SearchKind::Fast, false);
    ASSERT_GT(single.Count, 0);
    e.SearchThreads = 8;
    for (int run = 0; run < 10; ++run) {
        const TRootChoice shared = e.ChooseMove(TGkuvek::SearchKind::Fast, false);
        ASSERT_EQ(shared.Best, single.Best) << run;
        ASSERT_EQ(shared.Count, single.Count) << run;
        for (int i = 0; i < single.Count; ++i)
            ASSERT_EQ(shared.Moves[i], single.Moves[i]) << run;
    }
}

} // namespace
