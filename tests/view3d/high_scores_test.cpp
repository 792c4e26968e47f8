/*
 * Checks the rules of the score board with an in-memory store and a scripted host: where a score
 * ranks, what is asked, stored and shown, and how names and scores are bounded. Tests fill
 * sections of the store, load one into the board, script the answers and enter a score, then
 * compare the rank with the store, the board's table and the memo. Fakes and board are new for
 * each test but shared by the cases inside one, so loops have to reset what they use.
 */
#include "high_scores_fakes.h"
#include "tgblocks.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

namespace {

std::vector<int> Descending() // 150, 140, ..., 10
{
    std::vector<int> s;
    for (int k = 1; k <= HighScoreEntries; ++k)
        s.push_back((16 - k) * 10);
    return s;
}

class HighScores : public ::testing::Test {
protected:
    FakeHighStore store;
    FakeHighHost host;
    // Declared after the store and host it is built on, so that it is destroyed before them.
    THighScoreBoard book{store, host};
};

} // namespace

TEST(HighSection, OneTablePerGame)
{
    EXPECT_EQ(HighSectionOf(tgLines()), "LinesHigh");
    EXPECT_EQ(HighSectionOf(tgBlocks()), "BlocksHigh");
}

TEST_F(HighScores, EmptyTableShowsNobodyAtZero)
{
    // The store has no such section, so this reads the defaults.
    book.LoadHighScores("LinesHigh");
    book.ShowHighScores();
    ASSERT_EQ(host.memo.size(), 15u);
    for (const std::string& line : host.memo)
        EXPECT_EQ(line, "Nobody  :  0");
}

TEST_F(HighScores, ScoreEntersAtEachRankAndTheLastEntryDropsOut)
{
    for (int rank = 1; rank <= HighScoreEntries; ++rank) {
        // Each round starts from the full table again, since the entry of the round before has
        // changed it.
        store.sections["LinesHigh"] = TableOf(Descending());
        book.LoadHighScores("LinesHigh");
        host.answers = {"Vera"};
        // Halfway between two entries: rank 1 gives 155, above the top 150, and rank 15 gives 15,
        // between 20 and 10.
        const int score = (16 - rank) * 10 + 5;
        EXPECT_EQ(book.CheckHighScore(score, "LinesHigh"), rank) << score;

        std::vector<int> scores = Descending();
        // The expected table is built independently of the board: insert at the rank, then drop
        // the sixteenth value, which is the old 10.
        scores.insert(scores.begin() + (rank - 1), score);
        scores.pop_back();
        EXPECT_EQ(ScoresOf(store.sections["LinesHigh"]), scores) << rank;
        EXPECT_EQ(store.sections["LinesHigh"].Names[rank], "Vera");
        // An entry at the last rank has none below it that could have moved down.
        if (rank < HighScoreEntries) {
            EXPECT_EQ(store.sections["LinesHigh"].Names[rank + 1], "n" + std::to_string(rank));
        }
        EXPECT_EQ(ScoresOf(book.Table), scores) << "the table in memory is the stored one";
        EXPECT_EQ(host.memo.at(rank - 1), "Vera  :  " + std::to_string(score));
    }
}

TEST_F(HighScores, OnlyAStrictlyGreaterScoreEntersAndAsksForTheName)
{
    struct Case {
        std::vector<int> table;
        int score;
        int rank;
    };
    // A tie goes below the entries it equals: 150 ranks 2 because the first lower entry is 140,
    // and 100 does not enter a table full of 100s. For the same reason 0 never enters an empty
    // table, while 1 does.
    const Case cases[] = {
        {std::vector<int>(15, 100), 100, 0},
        {std::vector<int>(15, 100), 101, 1},
        {Descending(), 10, 0},
        {Descending(), 150, 2},
        {Descending(), 140, 3},
        {{}, 0, 0},
        {{}, 1, 1},
    };
    for (const Case& c : cases) {
        store.sections["LinesHigh"] = TableOf(c.table);
        book.LoadHighScores("LinesHigh");
        host.asked.clear();
        // The count runs on through all cases, so only the difference belongs to this one.
        const int writes = store.writes;
        EXPECT_EQ(book.CheckHighScore(c.score, "LinesHigh"), c.rank) << c.score;
        EXPECT_EQ(host.asked.size(), c.rank ? 1u : 0u) << c.score;
        EXPECT_EQ(store.writes - writes, c.rank ? 1 : 0) << c.score;
    }
    // The list is emptied for each case, so this is the box of the last one, which did enter.
    EXPECT_EQ(host.asked.at(0), "Your result is in highscores | Your name: | Nobody");
}

TEST_F(HighScores, CancelledBoxEntersNobody)
{
    book.LoadHighScores("BlocksHigh");
    EXPECT_EQ(book.CheckHighScore(7, "BlocksHigh"), 1);
    EXPECT_EQ(store.sections["BlocksHigh"].Names[1], "Nobody");
    EXPECT_EQ(store.sections["BlocksHigh"].Scores[1], 7);
    // Looked up with count because the index operator would itself create the section.
    EXPECT_EQ(store.sections.count("LinesHigh"), 0u);
}

TEST_F(HighScores, UnsortedTableIsShownAsStoredAndEnteredAtTheFirstLowerEntry)
{
    store.sections["LinesHigh"] = TableOf({5, 50, 3, 70});
    book.LoadHighScores("LinesHigh");
    book.ShowHighScores();
    EXPECT_EQ(host.memo.at(0), "n1  :  5");
    EXPECT_EQ(host.memo.at(1), "n2  :  50");
    EXPECT_EQ(host.memo.at(3), "n4  :  70");
    host.answers = {"Ann"};
    // The search stops at the first entry below 10, which is the 5 at rank 1. The rest only move
    // down one place, still unsorted, and a 0 drops off the end.
    EXPECT_EQ(book.CheckHighScore(10, "LinesHigh"), 1);
    EXPECT_EQ(ScoresOf(book.Table), (std::vector<int>{10, 5, 50, 3, 70, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(HighScores, StoredValuesAreBoundedWhenRead)
{
    // Put straight into the map, past the checks an entered name goes through, so that the reading
    // side has to do the bounding.
    THighTable raw = TableOf({-5, 2147483647, 30});
    raw.Names[1] = "Eve\nscr1=99999";
    raw.Names[2] = std::string(200, 'x');
    raw.Names[3] = "\x1b[2Jwiped";
    store.sections["LinesHigh"] = raw;
    book.LoadHighScores("LinesHigh");
    EXPECT_EQ(ScoresOf(book.Table)[0], 0) << "a negative score counts as 0";
    EXPECT_EQ(ScoresOf(book.Table)[1], 2147483647);
    EXPECT_EQ(book.Table.Names[1], "Eve");
    EXPECT_EQ(book.Table.Names[2], std::string(HighNameLength, 'x'));
    // Only the escape byte is dropped; the printable characters after it stay.
    EXPECT_EQ(book.Table.Names[3], "[2Jwiped");
}

TEST(BoundedName, OneLineOfPrintableText)
{
    struct Case {
        std::string in, out;
    };
    // Line breaks end the name, while control characters, direction overrides and broken UTF-8 are
    // dropped and the text goes on. The last case has 41 characters and keeps 40 of them in 41
    // bytes, so the limit counts characters, not bytes. Some literals are split because a hex
    // escape would otherwise take in a following C, b or e.
    const Case cases[] = {
        {"Nobody", "Nobody"},
        {"", ""},
        {"Ann\nBob", "Ann"},
        {"Ann\r\nBob", "Ann"},
        {"A\tB\x7f" "C", "ABC"},
        {"\xd0\x81\xd0\xb6", "\xd0\x81\xd0\xb6"},                  // Ёж
        {"ok\xe2\x80\xa8" "next", "ok"},                             // line separator
        {"\xe2\x80\xae" "evil", "evil"},                             // right-to-left override
        {"a\xc2\x85" "b", "a"},                                      // next line
        {"a\xff\xfe" "b", "ab"},                                     // broken UTF-8
        {"a\xc0\xaf" "b", "ab"},                                     // overlong
        {"a\xed\xa0\x80" "b", "ab"},                                 // surrogate
        {"a\xe2\x82", "a"},                                          // cut sequence
        {"\xf0\x9f\x8e\xb1", "\xf0\x9f\x8e\xb1"},                    // 🎱
        {std::string(39, 'y') + "\xd0\x81\xd0\x81", std::string(39, 'y') + "\xd0\x81"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoundedName(c.in), c.out) << c.in;
}

TEST_F(HighScores, EnteredNameIsBoundedToo)
{
    // Only the first line may be kept; the second has the form of a settings entry.
    host.answers = {"Mallory\nnme1=x"};
    EXPECT_EQ(book.CheckHighScore(3, "LinesHigh"), 1);
    EXPECT_EQ(book.Table.Names[1], "Mallory");
}

TEST_F(HighScores, ScoreOfAnotherGameGoesToItsOwnTable)
{
    store.sections["LinesHigh"] = TableOf({40, 30});
    store.sections["BlocksHigh"] = TableOf({400});
    book.LoadHighScores("BlocksHigh");
    book.ShowHighScores();
    const std::vector<std::string> shown = host.memo;
    host.answers = {"Lin"};
    // Ranked in the table named in the call, between 40 and 30, and not in the loaded one, where
    // 35 would come below 400.
    EXPECT_EQ(book.CheckHighScore(35, "LinesHigh"), 2);
    EXPECT_EQ(ScoresOf(store.sections["LinesHigh"]).at(1), 35);
    EXPECT_EQ(store.sections["LinesHigh"].Names[2], "Lin");
    EXPECT_EQ(ScoresOf(store.sections["BlocksHigh"]).at(0), 400);
    EXPECT_EQ(book.Section, "BlocksHigh");
    EXPECT_EQ(ScoresOf(book.Table).at(0), 400) << "the table in memory stays the current game's";
    EXPECT_EQ(host.memo, shown);
}

TEST_F(HighScores, SwapWhileTheBoxIsOpenStillFilesTheScoreInItsOwnTable)
{
    store.sections["BlocksHigh"] = TableOf({400});
    book.LoadHighScores("LinesHigh");
    // Runs inside the call that enters the score and changes the board's section under it. The
    // score has to follow the section passed to the call, not the one loaded when the box closes.
    host.whileOpen = [&] { book.LoadHighScores("BlocksHigh"); };
    host.answers = {"Ann"};
    EXPECT_EQ(book.CheckHighScore(12, "LinesHigh"), 1);
    EXPECT_EQ(store.sections["LinesHigh"].Scores[1], 12);
    EXPECT_EQ(store.sections["BlocksHigh"].Scores[1], 400);
    EXPECT_EQ(ScoresOf(book.Table).at(0), 400);
}

TEST_F(HighScores, FailedWriteShowsAnErrorAndKeepsTheEntryOnScreen)
{
    store.sections["LinesHigh"] = TableOf({50});
    book.LoadHighScores("LinesHigh");
    store.failWrites = true;
    host.answers = {"Bo"};
    EXPECT_EQ(book.CheckHighScore(60, "LinesHigh"), 1);
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0], "The high scores could not be stored in /nowhere/kuvek.ini.");
    EXPECT_EQ(store.sections["LinesHigh"].Scores[1], 50) << "the stored table is the old one";
    EXPECT_EQ(host.memo.at(0), "Bo  :  60");

    book.LoadHighScores("BlocksHigh");
    // Rank 2 because the store still holds the old 50; the 60 was never written there.
    EXPECT_EQ(book.CheckHighScore(9, "LinesHigh"), 2);
    EXPECT_EQ(host.errors.size(), 2u) << "a table of another game reports its failed write too";
}

TEST_F(HighScores, AnEntryOfAnotherWindowMeanwhileStaysInTheTable)
{
    enum When { BeforeTheGameEnds, WhileTheBoxIsOpen, JustBeforeTheWrite };
    struct Case {
        When when;
        std::vector<int> other; // the table after another window on the store has entered
        std::vector<int> scores;
    };
    // The other window's table replaces the one with only 50, and 60 has to be ranked in the new
    // one: second below 80, but first above 55.
    const Case cases[] = {
        {BeforeTheGameEnds, {80, 50}, {80, 60, 50}},
        {WhileTheBoxIsOpen, {80, 50}, {80, 60, 50}},
        {JustBeforeTheWrite, {80, 50}, {80, 60, 50}},
        {JustBeforeTheWrite, {55, 50}, {60, 55, 50}},
    };
    for (const Case& c : cases) {
        store.sections["LinesHigh"] = TableOf({50});
        book.LoadHighScores("LinesHigh");
        const std::function<void()> other = [&] { store.sections["LinesHigh"] = TableOf(c.other); };
        // The change either happens now or waits in one of two hooks, run while the box is open or
        // just before the update reads the table.
        if (c.when == BeforeTheGameEnds)
            other();
        else
            (c.when == WhileTheBoxIsOpen ? host.whileOpen : store.meanwhile) = other;
        host.answers = {"Vera"};
        // The exact rank differs between the cases; the tables compared below pin it down.
        EXPECT_GE(book.CheckHighScore(60, "LinesHigh"), 1);
        std::vector<int> expected = c.scores;
        // Pads the expected scores with zeros to the full 15 entries.
        expected.resize(HighScoreEntries);
        EXPECT_EQ(ScoresOf(store.sections["LinesHigh"]), expected) << c.when;
        EXPECT_EQ(ScoresOf(book.Table), expected) << "the table shown is the one stored";
        EXPECT_EQ(host.memo.at(0), HighScoreLine(book.Table, 1));
        // The hook refers to this round's case and would outlive it. The box hook, unlike the
        // store's, does not empty itself after running.
        host.whileOpen = nullptr;
        store.meanwhile = nullptr;
    }
}

TEST_F(HighScores, AScoreThatAnotherWindowPushedOutMeanwhileIsNotEntered)
{
    book.LoadHighScores("LinesHigh");
    // Takes effect only when the update reads the table: 60 beats the empty table loaded above but
    // none of the 100s found then.
    store.meanwhile = [&] { store.sections["LinesHigh"] = TableOf(std::vector<int>(15, 100)); };
    host.answers = {"Vera"};
    EXPECT_EQ(book.CheckHighScore(60, "LinesHigh"), 0);
    EXPECT_EQ(ScoresOf(store.sections["LinesHigh"]), std::vector<int>(15, 100));
    EXPECT_EQ(ScoresOf(book.Table), std::vector<int>(15, 100));
    // Being pushed out is a normal outcome, not a failed write, so no error is shown.
    EXPECT_TRUE(host.errors.empty());
}
