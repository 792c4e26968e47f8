#include <hint_search.h>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

constexpr auto Budget = std::chrono::milliseconds(60);

std::unique_ptr<TGkuvek> Crowded()
{
    auto e = std::make_unique<TGkuvek>();
    e->FieldWidth = 7;
    e->FieldHeight = 6;
    e->CellExists.Fill(1);
    e->CellCount = 42;
    e->PlayerCount = MaxPlayers;
    e->Players[1] = {KindHuman, false, 3};
    e->Players[2] = {KindComputer, false, 3};
    e->Players[3] = e->Players[4] = {KindNone, false, 3};
    for (int c = 1; c <= 7; ++c)
        for (int r = 1; r <= 6; ++r)
            if ((c + 2 * r) % 5 == 0 || (c * r) % 7 == 1) {
                const std::uint8_t p = (c + r) % 2 == 0 ? 1 : 2;
                e->Owner(c, r) = p;
                ++e->Counts[p];
            }
    e->Current = 1;
    return e;
}

// The game's thread goes on changing the game and the stop flag while the hint searches its own copy: the hint is
// the one for the position it was asked in.
TEST(HintSearch, SearchesACopyWhileTheGameGoesOn)
{
    auto game = Crowded();
    const TMoveHint alone = FindMoveHint(*game, Budget);
    ASSERT_TRUE(alone.Found);
    THintSearch search(*game, Budget);
    const TGamePosition asked = game->PositionInPlay();
    int changes = 0;
    while (!search.Ready()) {
        game->Owner(1, 1) = static_cast<std::uint8_t>(changes % 3);
        game->AbortRequested = !game->AbortRequested;
        ++changes;
    }
    game->Owner = asked.Owner;
    const std::optional<TMoveHint> hint = search.Take();
    ASSERT_TRUE(hint);
    ASSERT_TRUE(hint->Found);
    EXPECT_TRUE(game->IsTarget(game->Owner, hint->Move.Col, hint->Move.Row, hint->Move.DX, hint->Move.DY));
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // Counted in nodes, the search repeats; the instrumented builds are too slow for that, and their clock decides.
    EXPECT_EQ(hint->Move, alone.Move);
#endif
    EXPECT_EQ(hint->Level, alone.Level);
    EXPECT_EQ(search.AskedAt(), asked);
    EXPECT_FALSE(search.Take()) << "once";
}

TEST(HintSearch, NothingForAPlayerWhoCannotMove)
{
    auto game = Crowded();
    game->Current = 3;
    THintSearch search(*game, Budget);
    while (!search.Ready())
        std::this_thread::yield();
    const std::optional<TMoveHint> hint = search.Take();
    ASSERT_TRUE(hint);
    EXPECT_FALSE(hint->Found);
}

// Dropping a search still under way stops it: with an hour to think, only the stop lets this test end.
TEST(HintSearch, DroppingItStopsTheSearch)
{
    auto game = Crowded();
    auto search = std::make_unique<THintSearch>(*game, std::chrono::hours(1));
    std::this_thread::yield();
    search.reset();
    EXPECT_TRUE(FindMoveHint(*game, Budget).Found) << "the expert is free for the next search";
}

} // namespace
