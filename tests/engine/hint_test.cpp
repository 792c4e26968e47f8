#include "move_hint.h"
#include "random.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace {

// Red and Blue on a 5 x 5 field, a few moves into the game.
std::unique_ptr<TGkuvek> Position()
{
    auto e = std::make_unique<TGkuvek>();
    e->FieldWidth = 5;
    e->FieldHeight = 5;
    e->CellExists.Fill(1);
    e->CellCount = 25;
    e->PlayerCount = MaxPlayers;
    e->Players[1] = {KindHuman, false, 1};
    e->Players[2] = {KindComputer, true, 2};
    e->Players[3] = e->Players[4] = {KindNone, false, 3};
    for (const auto& [c, r, p] : {std::tuple{1, 1, 1}, {2, 2, 1}, {5, 5, 1}, {5, 1, 2}, {4, 2, 2}, {1, 5, 2}, {2, 4, 2}})
        e->Owner(c, r) = static_cast<std::uint8_t>(p);
    e->Counts[1] = 3;
    e->Counts[2] = 4;
    e->Current = 1;
    return e;
}

TEST(MoveHint, IsTheStrongestLevelsFirstBestMoveWhenTimeAllows)
{
    const auto game = Position();
    const TMoveHint hint = FindMoveHint(*game, std::chrono::hours(1));
    ASSERT_TRUE(hint.Found);
    EXPECT_EQ(hint.Level, StrongestLevel);
    const auto check = Position();
    check->CurLevel = StrongestLevel;
    check->CurLightened = false;
    const TRootChoice choice = check->ChooseMove(TGkuvek::SearchKind::Fast, false);
    ASSERT_GT(choice.Count, 0);
    EXPECT_EQ(hint.Move, choice.Moves[0]);
    EXPECT_TRUE(game->IsTarget(game->Owner, hint.Move.Col, hint.Move.Row, hint.Move.DX, hint.Move.DY));
    EXPECT_EQ(game->Owner(hint.Move.Col, hint.Move.Row), 1);
}

TEST(MoveHint, WithNoTimeLeftTheFirstLevelStillGivesOne)
{
    const TMoveHint hint = FindMoveHint(*Position(), std::chrono::steady_clock::duration::zero());
    ASSERT_TRUE(hint.Found);
    EXPECT_EQ(hint.Level, 1);
}

TEST(MoveHint, NoneForAPlayerWithoutAMove)
{
    auto game = Position();
    game->Current = 3;
    EXPECT_FALSE(FindMoveHint(*game, std::chrono::hours(1)).Found);
    game->Current = 0;
    EXPECT_FALSE(FindMoveHint(*game, std::chrono::hours(1)).Found);
}

TEST(MoveHint, DrawsNothingAndLeavesTheGameAsItWas)
{
    const auto game = Position();
    const TBoard before = game->Owner;
    struct Counting : RandomSource {
        int draws = 0;
        std::uint32_t Next(std::uint32_t) override
        {
            ++draws;
            return 0;
        }
        void Seed(std::uint64_t) override {}
    } counting;
    SetRandomSource(&counting);
    FindMoveHint(*game, std::chrono::hours(1));
    SetRandomSource(nullptr);
    EXPECT_EQ(counting.draws, 0);
    EXPECT_EQ(game->Owner, before);
}

} // namespace
