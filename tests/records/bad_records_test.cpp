/*
 * Feeds whole record texts to ParseGameRecord and checks what it refuses, on which line and with
 * what reason, then that close relatives of the bad texts are accepted. Most texts break one rule
 * each, in the header, in the cells or in the moves, which are replayed by the rules of the game
 * as they are read. The last test covers passes, which must be written out wherever a player has
 * no move.
 */
#include "game_record.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Has no start lines, so the chips begin in the corners, and tests append their moves straight to
// it.
const std::string Head = "kuvek game record 1\nsize: 5x5\nplayer 1: human\nplayer 2: human\n\n"; // moves on line 6

TEST(BadRecords, AreRefusedWithTheLineAndTheReason)
{
    const struct {
        // A std::string and not a C string, since some cases carry a zero byte in the middle and a
        // C string would end there.
        std::string text;
        int line;
        // Only a part of the expected message; the check searches for it inside the whole reason.
        const char* reason;
    } cases[] = {
        {"", 0 + 0, "a record starts with 'kuvek game record 1'"},
        {"garbage\nmore\n", 1, "a record starts with"},
        {"kuvek game record 1\nplayer 1: human\nplayer 2: human\n\nb2\n", 4, "the record gives no size"},
        {"kuvek game record 1\nsize: 12x5\n", 2, "the size is COLUMNSxROWS"},
        {"kuvek game record 1\nsize: 5x5\nsize: 5x5\n", 3, "'size' is given twice"},
        {"kuvek game record 1\nsize: 5x5\ncolour: red\n", 3, "'colour' is no header"},
        {"kuvek game record 1\nsize 5x5\n", 2, "a header line is 'name: value'"},
        {"kuvek game record 1\nsize: 5x5\nplayer 1: computer 7\n", 3, "a computer's level is 1 to 6"},
        {"kuvek game record 1\nsize: 5x5\nplayer 2: wizard\n", 3, "a player is 'human'"},
        {"kuvek game record 1\nsize: 5x5\nholes: z1\n", 3, "'z1' is not a cell"},
        {"kuvek game record 1\nsize: 5x5\nholes: f1\n", 3, "f1 is outside the 5x5 field"},
        {"kuvek game record 1\nstart 1: a1\nsize: 5x5\n", 2, "the size must come before the cells"},
        {"kuvek game record 1\nsize: 5x5\nholes: b2\nstart 1: a1 b2\nplayer 1: human\n\n", 4,
         "the start chip on b2 lies on a hole"},
        {"kuvek game record 1\nsize: 5x5\nholes: a1\nplayer 1: human\nplayer 2: human\n\n", 6,
         "a start chip lies on the hole a1"},
        {"kuvek game record 1\nsize: 5x5\nplayer 1: human\nplayer 2: none\n\n", 5, "at least two players"},
        {"kuvek game record 1\nsize: 5x5\nplayer 1: human\nplayer 2: human\nto move: 3\n\n", 6,
         "the player to move does not take part"},
        {"kuvek game record 1\nsize: 5x5\nplayer 1: human\nplayer 2: human\nresult: player 5 won\n\n", 5,
         "the result is 'unfinished', 'draw' or 'player N won'"},
        {"kuvek game record 1\nsize: 5x5\nresult: draw\nplayer 1: human\nplayer 2: human\n\n1. b2\n", 3,
         "the result says draw, the moves give unfinished"},
        {"kuvek game record 1\nsize: 5x5\nplayer 1: human\nplayer 2: human\ndate: 2027" + std::string(1, '\0') + "\n\n", 5,
         "zero byte"},
        {Head + "1. b2" + std::string(1, '\0') + "\n", 6, "zero byte"},
        {Head + "1. b2 d2 e1-c1\n", 6, "move 3, e1-c1: e1 is not a chip of player 1"},
        {Head + "1. b2 d2\n3. b2\n", 7, "move 3, b2: b2 is taken"},
        {Head + "1. b2 --\n", 6, "player 2 has a move and cannot pass"},
        {Head + "2. b2\n", 6, "the move numbered 2 is move 1"},
        {Head + "1. b2 d2\n\n  c9\n", 8, "c9 is outside the field"},
        {Head + "1. b2 d2 a1-b2\n", 6, "a clone is written by its target alone (b2)"},
        {Head + "1. b2 d2 c4\n", 6, "move 3, c4: player 1 has no chip next to c4"},
        {Head + "1. b2 d2 a1-a3 xx\n", 6, "'xx' is not a move"},
        {Head + "1. b2 d2 a1-c3 e5-c3\n", 6, "c3 is taken"},
        {Head + "1. b2 d2 a1-c3\n4. x.\n", 7, "'x.' is no move number"},
        {"kuvek game record 1\nsize: 5x5\nholes: c3\nplayer 1: human\nplayer 2: human\n\n1. b2 d2 a1-c3\n", 7,
         "c3 is a hole"},
        // 3x2: Red's b1 turns both of Blue's chips, and the game is over.
        {"kuvek game record 1\nsize: 3x2\nplayer 1: human\nplayer 2: human\n\n1. b1\nb2\n", 7,
         "move 2, b2: the game is over"},
    };
    for (const auto& c : cases) {
        const TRecordReading read = ParseGameRecord(c.text);
        EXPECT_FALSE(read.Game) << c.text;
        EXPECT_EQ(read.Error.Line, c.line) << c.text << "\n" << read.Error.Reason;
        EXPECT_NE(read.Error.Reason.find(c.reason), std::string::npos) << c.text << "\n" << read.Error.Reason;
    }
}

TEST(BadRecords, TheGoodOnesBesideThemAreTaken)
{
    // These mark the limits of the refusals above: a move number that agrees with the count, a
    // result that agrees with the moves, and moves with no numbers at all, extra blanks and CRLF
    // line ends.
    for (const std::string& text : {Head + "1. b2 d2 a1-c3\n",
                                    // The README's example.
                                    std::string("kuvek game record 1\nsize: 7x7\nholes: d4\nplayer 1: human\n"
                                                "player 2: computer 5 lightened\ndate: 2027-01-04\n"
                                                "result: unfinished\n\n1. b2 f2 a1-c3 g1-e3 c4 e4 d5\n"),
                                    Head + "1. b2 d2\n3. a1-c3\n",
                                    std::string("kuvek game record 1\nsize: 3x2\nplayer 1: human\nplayer 2: human\nresult: player 1 won\n\n1. b1\n"),
                                    std::string("kuvek game record 1\r\nsize: 5x5\r\nplayer 1: human\r\nplayer 2: human\r\n\r\n b2  d2\r\n")}) {
        const TRecordReading read = ParseGameRecord(text);
        ASSERT_TRUE(read.Game) << text << "\nline " << read.Error.Line << ": " << read.Error.Reason;
    }
    // Without a result line the result comes from the moves alone: b1 leaves Blue no chip, so
    // player 1 has won.
    const TRecordReading over = ParseGameRecord("kuvek game record 1\nsize: 3x2\nplayer 1: human\nplayer 2: human\n\n1. b1\n");
    ASSERT_TRUE(over.Game);
    EXPECT_EQ(over.Game->Result, 1);
    ASSERT_EQ(over.Game->History.Entries().size(), 1u);
    // The bits fit a count of the eight neighbours column by column, lower row number first and b1
    // itself left out: a2 at offset (-1, 1) comes third and is bit 2, c1 at (1, 0) comes seventh
    // and is bit 6.
    EXPECT_EQ(over.Game->History.Entries()[0].TurnedMask, (1u << 2 | 1u << 6)); // a2 and c1 beside b1
}

TEST(BadRecords, APassIsWrittenWhereTheRulesPass)
{
    // Blue's only chip a1 is walled in by holes: each of its turns passes while Red fills the field.
    const std::string head = "kuvek game record 1\nsize: 5x2\nholes: a2 b1 b2 c1 c2\nstart 1: e2\nstart 2: a1\n"
                             "player 1: human\nplayer 2: human\n\n";
    // Red fills d1, e1 and d2 from e2, and Blue passes after the first two. The third move fills
    // the last free cell and ends the game, 4 chips to 1, so no pass follows it.
    const TRecordReading ok = ParseGameRecord(head + "1. d1 -- e1 -- d2\n");
    ASSERT_TRUE(ok.Game) << ok.Error.Reason;
    EXPECT_EQ(ok.Game->Result, 1);
    const TRecordReading missing = ParseGameRecord(head + "1. d1 e1\n");
    EXPECT_FALSE(missing.Game);
    EXPECT_EQ(missing.Error.Line, 9);
    EXPECT_NE(missing.Error.Reason.find("player 2 has no move and passes here (--)"), std::string::npos)
        << missing.Error.Reason;
}

} // namespace
