#include "computer_search.h"
#include "engine_fixture.h"
#include "expert_search.h"
#include "search_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

bool Same(const TRootChoice& a, const TRootChoice& b)
{
    return a.Best == b.Best && a.Count == b.Count && a.Aborted == b.Aborted &&
           std::equal(a.Moves, a.Moves + a.Count, b.Moves);
}

// The crowded 11 x 7 middle game with Red to move: `players` gives the slots, `level` and `lightened` Red's search.
std::unique_ptr<TGkuvek> Crowded(const std::string& players, int level, bool lightened, int threads)
{
    auto e = std::make_unique<TGkuvek>();
    SetCustomField(*e, BigSearchField());
    SetPlayers(*e, players);
    e->PlayerCount = MaxPlayers;
    e->InitField();
    e->Current = 1;
    e->CurLevel = level;
    e->CurLightened = lightened;
    e->SearchThreads = threads;
    e->MoveTimeMs = 40;
    return e;
}

struct Case {
    const char* name;
    int level;
    bool lightened;
    int threads;
};
// Every kind of search: the fast loop on one thread and shared out, lightened (which draws), and the expert (on one
// thread its time counts in nodes, so it repeats).
const Case Cases[] = {
    {"level 3", 3, false, 1},
    {"level 5", 5, false, 1},
    {"level 5 on 4 threads", 5, false, 4},
    {"lightened level 4", 4, true, 1},
    {"expert", ExpertLevel, false, 1},
};

// A search given a snapshot reads nothing of the engine: the engine changed in every part the snapshot holds, the
// search chooses as the engine's own would have, drawing the same numbers.
TEST(SearchSnapshot, TheSearchReadsOnlyItsSnapshot)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        auto e = Crowded("c5,c3", c.level, c.lightened, c.threads);
        const TSearchSnapshot snapshot = e->Snapshot();
        TRootChoice own;
        {
            SeededGames seeded(7);
            own = e->ChooseMove(TGkuvek::SearchKind::Fast, false);
        }
        ASSERT_GT(own.Count, 0);
        e->Owner.Fill(0);
        e->Counts = TCounts{};
        e->Current = 2;
        e->FieldWidth = 3;
        e->FieldHeight = 2;
        e->CellExists.Fill(0);
        e->CellCount = 1;
        e->CurLevel = 1;
        e->CurLightened = !c.lightened;
        e->SearchThreads = 3;
        SetPlayers(*e, "h,n,c2,c2");
        SeededGames seeded(7);
        EXPECT_TRUE(Same(ChooseComputerMove(snapshot, e->SearchTables(), {}), own));
    }
}

// One stop token ends every kind of search without a choice: stopped before it starts, or from another thread while
// it runs (the expert here has an hour, so only the stop can end it).
TEST(SearchSnapshot, OneStopTokenEndsEverySearch)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        auto e = Crowded("c5,c3", c.level, c.lightened, c.threads);
        std::stop_source stopped;
        stopped.request_stop();
        const TRootChoice choice = ChooseComputerMove(e->Snapshot(), e->SearchTables(), stopped.get_token());
        EXPECT_TRUE(choice.Aborted);
        EXPECT_EQ(choice.Count, 0);
    }
    for (const int threads : {1, 4}) {
        auto e = Crowded("c5,c3", ExpertLevel, false, threads);
        e->MoveTimeMs = 3'600'000;
        std::stop_source stop;
        std::jthread stopper([&stop] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            stop.request_stop();
        });
        const TRootChoice choice = ChooseComputerMove(e->Snapshot(), e->SearchTables(), stop.get_token());
        EXPECT_TRUE(choice.Aborted) << threads << " threads";
    }
}

// Searches of two engines (a hint's copy and a game, say) run at once on their own tables and choose as each does
// alone; the sanitizer's run sees that they share nothing.
TEST(SearchSnapshot, TwoEnginesSearchAtOnceAndShareNothing)
{
    auto game = Crowded("c5,c3", 5, false, 4);
    auto hint = Crowded("c6,h", ExpertLevel, false, 1);
    auto other = Crowded("c4,c4", 4, false, 2);
    const TRootChoice gameAlone = game->ChooseMove(TGkuvek::SearchKind::Fast, false);
    const TRootChoice hintAlone = hint->ChooseMove(TGkuvek::SearchKind::Fast, false);
    const TRootChoice otherAlone = other->ChooseMove(TGkuvek::SearchKind::Fast, false);
    ASSERT_EQ(hintAlone.Count, 1);
    EXPECT_NE(&game->SearchTables(), &hint->SearchTables());
    for (int round = 0; round < 3; ++round) {
        TRootChoice gameAtOnce, hintAtOnce, otherAtOnce;
        {
            std::jthread a([&] { gameAtOnce = game->ChooseMove(TGkuvek::SearchKind::Fast, false); });
            std::jthread b([&] { hintAtOnce = hint->ChooseMove(TGkuvek::SearchKind::Fast, false); });
            otherAtOnce = other->ChooseMove(TGkuvek::SearchKind::Fast, false);
        }
        EXPECT_TRUE(Same(gameAtOnce, gameAlone));
        EXPECT_TRUE(Same(otherAtOnce, otherAlone));
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
        // Counted in nodes, the expert repeats; the instrumented builds are too slow for that, and their clock decides.
        EXPECT_TRUE(Same(hintAtOnce, hintAlone));
#endif
        EXPECT_EQ(hintAtOnce.Count, 1);
    }
}

} // namespace
