// The engine tells its host when its operations have all returned and when a new game is asked for, so that a host
// need not poll for either.
#include "engine_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class NewsHost : public RecordingHost {
public:
    explicit NewsHost(const TGkuvek& engine) : engine_(engine) {}
    void ChainUnwound() override { depths.push_back(engine_.TraceDepth); }
    void GameRequested() override { ++requests; }
    std::vector<int> depths;
    int requests = 0;

private:
    const TGkuvek& engine_;
};

struct HostNews : ::testing::Test {
    EngineGlobalsReset reset;
    TGkuvek e;
    NewsHost host{e};
    HostNews()
    {
        e.SetHost(&host);
        e.DefaultField = true;
        e.FieldWidth = 5;
        e.FieldHeight = 5;
        SetPlayers(e, "h,h");
    }
};

TEST_F(HostNews, EveryEntryPointTellsOnceItHasReturnedAndNeverFromInside)
{
    e.StartGame();
    ASSERT_EQ(e.State, StateAwaitFrom);
    const std::size_t afterStart = host.depths.size();
    EXPECT_GE(afterStart, 1u);
    ClickMove(e, 1, 1, 2, 2);
    EXPECT_GT(host.depths.size(), afterStart);
    const std::size_t afterMove = host.depths.size();
    e.Undo();
    EXPECT_GT(host.depths.size(), afterMove);
    for (int depth : host.depths)
        EXPECT_EQ(depth, 0);
}

TEST_F(HostNews, AnOperationNestedInAHandlerTellsOnlyWhenTheOuterOneHasReturned)
{
    e.StartGame();
    host.depths.clear();
    int turns = 0;
    std::size_t toldInside = 0;
    // A handler that runs an engine operation of its own while the engine raises the turn.
    e.OnTurn = [&](TGkuvek* sender) {
        const std::size_t before = host.depths.size();
        {
            const TraceScope nested(*sender, "NESTED");
        }
        toldInside += host.depths.size() - before;
        ++turns;
    };
    ClickMove(e, 1, 1, 2, 2);
    EXPECT_GT(turns, 0);
    EXPECT_EQ(toldInside, 0u);
    EXPECT_FALSE(host.depths.empty()) << "told once the click's chain had returned";
    for (int depth : host.depths)
        EXPECT_EQ(depth, 0);
}

TEST_F(HostNews, TheLastReleaseOfAHeldTurnTellsWhenNoStepFollows)
{
    e.StartGame();
    host.depths.clear();
    e.HoldTurn();
    e.HoldTurn();
    e.ReleaseTurn();
    EXPECT_TRUE(host.depths.empty()) << "still held";
    e.ReleaseTurn();
    EXPECT_EQ(host.depths, std::vector<int>{0});
}

TEST_F(HostNews, ANewGameAskedForIsTold)
{
    EXPECT_FALSE(e.NewGameRequested);
    e.RequestNewGame();
    EXPECT_TRUE(e.NewGameRequested);
    EXPECT_EQ(host.requests, 1);
}

} // namespace
