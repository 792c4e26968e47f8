/*
 * Checks the rules of the game by direct engine calls, with no clicks, turns or search. Tests lay
 * out a small field, let InitField derive Owner, Counts and CellCount from it, then apply a move
 * and read the board back. Cells are given as column, then row, both from 1. A move is a source
 * cell plus a step: one cell away clones, two cells away jumps.
 */
#include "engine_fixture.h"

#include <gtest/gtest.h>

namespace {

// Members are destroyed in reverse order, so the host outlives the engine that holds its address.
struct Rules : ::testing::Test {
    EngineGlobalsReset reset;
    RecordingHost host;
    TGkuvek e;
    Rules()
    {
        e.SetHost(&host);
        e.PlayerCount = MaxPlayers;
    }
};

TEST_F(Rules, DefaultFieldCornersForTwoPlayers)
{
    e.FieldWidth = 5;
    e.FieldHeight = 5;
    e.DefaultField = true;
    SetPlayers(e, "h,h");
    e.InitField();
    EXPECT_EQ(e.CellCount, 25);
    EXPECT_EQ(e.Owner(1, 1), 1);
    EXPECT_EQ(e.Owner(5, 5), 1);
    EXPECT_EQ(e.Owner(5, 1), 2);
    EXPECT_EQ(e.Owner(1, 5), 2);
    EXPECT_EQ(e.Counts[1], 2);
    EXPECT_EQ(e.Counts[2], 2);
}

// Playing slots take the corners clockwise from the top left, in slot order. Two players go round
// twice, so 2 and 4 give 2, 4, 2, 4, a diagonal each; with three the bottom left stays empty.
TEST_F(Rules, DefaultFieldUsesTheSlotsThatTakePart)
{
    struct Case {
        const char* players;
        int topLeft, topRight, bottomRight, bottomLeft, chips;
    };
    const Case cases[] = {
        {"n,h,n,h", 2, 4, 2, 4, 4}, // 2 and 4 take the places of the first two
        {"h,h,h", 1, 2, 3, 0, 3},
        {"h,h,h,h", 1, 2, 3, 4, 4},
        {"n,h,h,h", 2, 3, 4, 0, 3},
    };
    for (const Case& c : cases) {
        e.FieldWidth = 7;
        e.FieldHeight = 6;
        e.DefaultField = true;
        // The engine is shared by the cases: the first leaves a 4 at (1,6), where the second
        // expects 0.
        e.Owner.Fill(0);
        SetPlayers(e, c.players);
        e.InitField();
        EXPECT_EQ(e.Owner(1, 1), c.topLeft) << c.players;
        EXPECT_EQ(e.Owner(7, 1), c.topRight) << c.players;
        EXPECT_EQ(e.Owner(7, 6), c.bottomRight) << c.players;
        EXPECT_EQ(e.Owner(1, 6), c.bottomLeft) << c.players;
        EXPECT_EQ(e.TotalChips(e.Counts), c.chips) << c.players;
    }
}

TEST_F(Rules, CloneConvertsNeighboursOfSeveralPlayers)
{
    SetCustomField(e, {"2.3",
                       "1.2",
                       "..."});
    SetPlayers(e, "h,h,h");
    e.InitField();
    const int totalBefore = e.TotalChips(e.Counts);
    e.ApplyMove(1, 2, 1, 0, e.Owner, e.Counts); // (1,2) clones to (2,2)
    // The source chip stays, the clone adds one, and the enemies at (1,1), (3,1) and (3,2) turn.
    // Conversion only changes owners, so the total grows by just the clone, from 4 to 5.
    EXPECT_EQ(e.Counts[1], 1 + 1 + 3);
    EXPECT_EQ(e.Counts[2], 0);
    EXPECT_EQ(e.Counts[3], 0);
    EXPECT_EQ(e.TotalChips(e.Counts), totalBefore + 1);
    for (const auto& [c, r] : {std::pair{1, 1}, {3, 1}, {3, 2}, {2, 2}, {1, 2}})
        EXPECT_EQ(e.Owner(c, r), 1) << c << "," << r;
}

TEST_F(Rules, JumpEmptiesTheSourceAndConvertsOnlyAroundTheTarget)
{
    SetCustomField(e, {"2....",
                       "1...2",
                       "2...."});
    SetPlayers(e, "h,h");
    e.InitField();
    e.ApplyMove(1, 2, 2, 0, e.Owner, e.Counts); // to (3,2): no enemy next to it
    EXPECT_EQ(e.Owner(1, 2), 0);
    EXPECT_EQ(e.Owner(3, 2), 1);
    EXPECT_EQ(e.Owner(1, 1), 2); // next to the source, untouched
    EXPECT_EQ(e.Owner(1, 3), 2);
    EXPECT_EQ(e.Counts[1], 1);
    e.ApplyMove(3, 2, 1, 0, e.Owner, e.Counts); // clone to (4,2) next to (5,2)
    EXPECT_EQ(e.Owner(5, 2), 1);
    EXPECT_EQ(e.Counts[1], 3);
    EXPECT_EQ(e.Counts[2], 2);
}

TEST_F(Rules, LegalTargetsRespectHolesBoundsAndOccupancy)
{
    SetCustomField(e, {"1#.",
                       "2..",
                       "..."});
    struct Case {
        int dx, dy;
        bool legal;
    };
    // The step {2, 0} is legal although it passes over the hole at (2,1): only the target cell
    // matters.
    const Case cases[] = {{1, 0, false} /* hole */, {0, 1, false} /* occupied */, {2, 0, true},  {1, 1, true},
                          {-1, 0, false} /* outside */, {2, 2, true}, {0, 0, false}, {3, 0, false}};
    // InitField is not called here, so the board is filled from the custom start field by hand.
    e.Owner = e.StartOwners;
    for (const Case& c : cases)
        EXPECT_EQ(e.IsTarget(e.Owner, 1, 1, c.dx, c.dy), c.legal) << c.dx << "," << c.dy;
}

TEST_F(Rules, ChipsOfAnAbsentSlotConvertAndCountButNeverMove)
{
    SetCustomField(e, {"13.",
                       "...",
                       "..2"});
    SetPlayers(e, "h,h,n");
    e.InitField();
    EXPECT_EQ(e.TotalChips(e.Counts), 3);
    EXPECT_EQ(e.FollowingPlayer(2), 1);
    e.ApplyMove(1, 1, 0, 1, e.Owner, e.Counts);
    EXPECT_EQ(e.Owner(2, 1), 1);
    EXPECT_EQ(e.Counts[3], 0);
}

TEST_F(Rules, DefaultFieldAfterACustomFieldWithHolesCountsEveryCell)
{
    SetCustomField(e, {"1#.", "##.", "..2"});
    SetPlayers(e, "h,h");
    e.InitField();
    EXPECT_EQ(e.CellCount, 6);
    e.DefaultField = true;
    e.InitField();
    // The custom field had three holes, 9 - 3 = 6; the default field must bring them back.
    EXPECT_EQ(e.CellCount, 9);
    EXPECT_EQ(e.CellExists(2, 1), 1);
}

TEST_F(Rules, EvaluateIsOwnChipsMinusAllOthers)
{
    TCounts counts;
    counts[1] = 5;
    counts[2] = 3;
    counts[3] = 1;
    EXPECT_EQ(e.TotalChips(counts), 9);
    // 5 - 3 - 1 = 1 for player 1, and 1 - 5 - 3 = -7 for player 3.
    EXPECT_EQ(e.Evaluate(counts, 1), 1);
    EXPECT_EQ(e.Evaluate(counts, 3), -7);
}

} // namespace
