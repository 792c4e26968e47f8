/*
 * Checks the text form of cells and moves in both directions: names and numbers must turn into
 * each other without loss, and text that is no move must be refused with a fitting reason. Columns
 * are letters and rows are digits, both counted from 1. A move of one cell is a clone and is named
 * by its target, a move of two is a jump and needs its source too.
 */
#include "notation.h"

#include <gtest/gtest.h>

namespace {

TEST(Notation, CellsAreNamedByTheEngineNumbering)
{
    EXPECT_EQ(CellName(1, 1), "a1");
    EXPECT_EQ(CellName(11, 9), "k9");
    EXPECT_EQ(CellName(3, 7), "c7");
    for (int c = 1; c <= MaxColumns; ++c)
        for (int r = 1; r <= MaxRows; ++r)
            EXPECT_EQ(ParseCellName(CellName(c, r)), (std::pair{c, r}));
    // Among these are a column and a row just past the largest field (l1, a10), a capital letter,
    // swapped parts and a trailing blank; nothing is trimmed or corrected.
    for (const char* bad : {"", "a", "a0", "l1", "a10", "A1", "1a", "a1 "})
        EXPECT_FALSE(ParseCellName(bad)) << bad;
}

TEST(Notation, ClonesByTargetJumpsBySourceAndTargetPassesAsDashes)
{
    EXPECT_EQ(FormatMove(2, 2, 1, 1), "c3");
    EXPECT_EQ(FormatMove(1, 1, 2, 2), "a1-c3");
    EXPECT_EQ(FormatMove(5, 5, 0, -2), "e5-e3");
    EXPECT_EQ(FormatMove(TNotatedMove{true}), "--");
    // The text of a clone names no source, so the source fields stay 0.
    EXPECT_EQ(ParseMove("c3"), (TNotatedMove{false, true, 0, 0, 3, 3}));
    EXPECT_EQ(ParseMove("a1-c3"), (TNotatedMove{false, false, 1, 1, 3, 3}));
    EXPECT_EQ(ParseMove("e5-d3"), (TNotatedMove{false, false, 5, 5, 4, 3}));
    EXPECT_EQ(ParseMove("--"), (TNotatedMove{true}));
    // Every move of the 24 offsets reads back as written.
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) {
            // No offset at all is no move, which leaves 24 of the 25 pairs.
            if (dx == 0 && dy == 0)
                continue;
            const auto m = ParseMove(FormatMove(5, 5, dx, dy));
            ASSERT_TRUE(m);
            EXPECT_EQ(m->Clone, IsClone(dx, dy));
            EXPECT_EQ(std::pair(m->ToCol, m->ToRow), std::pair(5 + dx, 5 + dy));
            // For a clone there is no source to compare, since several chips could reach the same
            // target.
            if (!m->Clone) {
                EXPECT_EQ(std::pair(m->FromCol, m->FromRow), std::pair(5, 5));
            }
        }
}

TEST(Notation, RefusesWhatIsNoMoveWithTheReason)
{
    // The distance picks the reason: one cell, as in a1-b2, is a clone written too long, while
    // three cells or none cannot be a jump.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"a1-b2", "a clone is written by its target alone (b2)"},
        {"a1-d4", "a jump goes two cells"},
        {"a1-a1", "a jump goes two cells"},
        {"a1c3", "is not a move"},
        {"-", "is not a move"},
        {"---", "is not a move"},
        {"z9", "is not a move"},
        {"a1-", "is not a move"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(ParseMove(c.text, &why)) << c.text;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.text << ": " << why;
    }
}

} // namespace
