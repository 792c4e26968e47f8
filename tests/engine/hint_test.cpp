#include "expert_search.h"
#include "move_hint.h"
#include "random.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <utility>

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

// The budget a hint is given in these tests: short, and on one thread counted in nodes.
constexpr auto Budget = std::chrono::milliseconds(60);

TEST(MoveHint, IsTheExpertsMoveOnOneThread)
{
    const auto game = Position();
    const TMoveHint hint = FindMoveHint(*game, Budget);
    ASSERT_TRUE(hint.Found);
    EXPECT_EQ(hint.Level, ExpertLevel);
    EXPECT_TRUE(game->IsTarget(game->Owner, hint.Move.Col, hint.Move.Row, hint.Move.DX, hint.Move.DY));
    EXPECT_EQ(game->Owner(hint.Move.Col, hint.Move.Row), 1);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // The instrumented builds are too slow for the node count: there the clock's fuse decides.
    auto check = Position();
    check->CurLevel = ExpertLevel;
    check->SearchThreads = 1;
    // The hint gives the expert its budget less the overrun the expert may take.
    check->MoveTimeMs = static_cast<std::int32_t>((Budget.count() - ExpertOverrunMs) * 10 / ExpertOverrunTenths);
    const TRootChoice choice = ChooseExpertMove(*check);
    ASSERT_EQ(choice.Count, 1);
    EXPECT_EQ(hint.Move, choice.Moves[0]);
    EXPECT_EQ(FindMoveHint(*game, Budget).Move, hint.Move) << "the same position, the same hint";
#endif
}

// Red's one jump to (3, 3) takes all three of Blue's chips: a hint of any time finds it.
TEST(MoveHint, FindsTheWinningJumpEvenWithNoTime)
{
    auto game = Position();
    game->Owner.Fill(0);
    game->Owner(1, 1) = 1;
    for (const auto& [c, r] : {std::pair{4, 3}, {4, 4}, {3, 4}})
        game->Owner(c, r) = 2;
    game->Counts = TCounts{{1, 3, 0, 0}};
    for (const std::chrono::steady_clock::duration budget : {std::chrono::steady_clock::duration::zero(),
                                                             std::chrono::steady_clock::duration(Budget)}) {
        const TMoveHint hint = FindMoveHint(*game, budget);
        ASSERT_TRUE(hint.Found);
        EXPECT_EQ(hint.Move, (TRootMove{1, 1, 2, 2}));
    }
}

TEST(MoveHint, NoneForAPlayerWithoutAMove)
{
    auto game = Position();
    game->Current = 3;
    EXPECT_FALSE(FindMoveHint(*game, Budget).Found);
    game->Current = 0;
    EXPECT_FALSE(FindMoveHint(*game, Budget).Found);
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
    FindMoveHint(*game, Budget);
    SetRandomSource(nullptr);
    EXPECT_EQ(counting.draws, 0);
    EXPECT_EQ(game->Owner, before);
}

} // namespace
