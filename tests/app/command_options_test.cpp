/*
 * Checks how the commands' option tables turn argument lists into option structs, and the exact
 * wording with which bad input is refused. A test creates an options struct with its defaults and
 * builds a table bound to it. ParseCommandOptions then writes what it reads through the table into
 * that struct, so the struct has to live as long as the table is in use. Refusals arrive as
 * OptionError, and the helpers at the top turn them into text that can be compared. For a search
 * there is a second step after parsing, CheckSearchOptions, which judges the options together.
 */
#include <cli_options.h>
#include <command_options.h>
#include <game_options.h>
#include <number_option.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string_view>;

// Gives the text of the OptionError, or "accepted" when parsing succeeds, so a line wrongly let
// through shows up as a readable mismatch. An exception of another type is not caught here and
// fails the test.
std::string RefusalOf(const Args& args, const std::vector<CommandOption>& table)
{
    try {
        ParseCommandOptions(args, table);
    } catch (const OptionError& error) {
        // The text is copied into the returned string, because the pointer from what() is not
        // valid once the exception is gone.
        return error.what();
    }
    return "accepted";
}

// Args holds string views, which own no characters. The cases are written as string literals, so
// the views stay valid for the whole run.
struct Refusal {
    Args args;
    const char* message;
};

// Each command line, read by a fresh table of `Options`, is refused with its message.
template <class Options>
void ExpectRefusals(std::vector<CommandOption> (*table)(Options&), std::initializer_list<Refusal> cases)
{
    for (const Refusal& c : cases) {
        // A new struct for each case keeps values stored before a refusal from reaching the next
        // case.
        Options o;
        EXPECT_EQ(RefusalOf(c.args, table(o)), c.message);
    }
}

TEST(CommandOptions, ReadsFlagsAndValuesInBothSpellings)
{
    LinesOptions o;
    // The flag --blocks stands directly before another option, which shows that a flag does not
    // swallow the argument after it.
    EXPECT_EQ(ParseCommandOptions(Args{"--games", "12", "--blocks", "--seed=7"}, LinesOptionTable(o)), CommandRequest::Run);
    EXPECT_EQ(o.Games, 12);
    EXPECT_TRUE(o.Blocks);
    EXPECT_EQ(o.Seed, 7u);
}

TEST(CommandOptions, HelpAndVersionAreUnderstoodByEveryCommand)
{
    LinesOptions o;
    EXPECT_EQ(ParseCommandOptions(Args{"--help"}, LinesOptionTable(o)), CommandRequest::Help);
    EXPECT_EQ(ParseCommandOptions(Args{"-h"}, LinesOptionTable(o)), CommandRequest::Help);
    // A valid option before --version does not turn the request into a run.
    EXPECT_EQ(ParseCommandOptions(Args{"--games", "3", "--version"}, LinesOptionTable(o)), CommandRequest::Version);
}

TEST(CommandOptions, RefusesWhatItCannotRead)
{
    // Names must match in full, so --game is not taken as short for --games, and for --bogus=1 the
    // message quotes just the part before the equals sign. A number too long for 32 bits counts as
    // out of range, not as unreadable. The argument after --seed is taken as its value even when
    // it starts with a dash, and is then refused because a seed has no sign.
    ExpectRefusals(LinesOptionTable, {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=1"}, "unknown option '--bogus'"},
        {{"--game", "3"}, "unknown option '--game'"},
        {{"-g"}, "unexpected argument '-g'"},
        {{"games"}, "unexpected argument 'games'"},
        {{"--"}, "unexpected argument '--'"},
        {{"--games"}, "missing value after --games"},
        {{"--blocks=yes"}, "--blocks takes no value"},
        {{"--games", "5abc"}, "--games: '5abc' is not a whole number"},
        {{"--games=99999999999"}, "--games: '99999999999' is out of range (1 to 1000000)"},
        {{"--seed", "text"}, "--seed: 'text' is not a whole number"},
        {{"--seed", "-1"}, "--seed: '-1' is not a whole number"},
    });
}

TEST(CommandOptions, HelpListsEveryOptionOfTheTable)
{
    MatchOptions o;
    const std::vector<CommandOption> table = MatchOptionTable(o);
    const std::string help = OptionsHelp(table);
    // An empty Value marks a flag, which is listed by name alone; other options must be followed
    // by a space and their value's placeholder. Looping over the table covers an option added
    // later without a change here.
    for (const CommandOption& option : table)
        EXPECT_NE(help.find("  --" + std::string(option.Name) + (option.Value.empty() ? "" : " " + std::string(option.Value))),
                  std::string::npos)
            << option.Name;
    // The space after the name makes sure that the name ends there and is not the start of a
    // longer one.
    EXPECT_NE(help.find("  --help "), std::string::npos);
    EXPECT_NE(help.find("  --version "), std::string::npos);
}

TEST(MatchOptions, ReadsSizeSlotsAndSeed)
{
    MatchOptions o;
    // Slots count from 1 in the order given, so "n" as the second entry leaves Players[2] absent
    // while c1l still lands in Players[3]. The seed is 2^64 - 1, the largest value 64 bits hold.
    ParseCommandOptions(Args{"--size", "11x9", "--players", "c5,n,c1l,c2", "--lightened", "--games", "40",
                             "--seed", "18446744073709551615"},
                        MatchOptionTable(o));
    EXPECT_EQ(o.Width, 11);
    EXPECT_EQ(o.Height, 9);
    EXPECT_EQ(o.Players[1].Kind, KindComputer);
    EXPECT_EQ(o.Players[1].Level, 5);
    // The --lightened option sets the struct's own flag and leaves the slots alone; a slot is
    // lightened by its own "l" suffix.
    EXPECT_FALSE(o.Players[1].Lightened);
    EXPECT_EQ(o.Players[2].Kind, KindNone);
    EXPECT_EQ(o.Players[3].Level, 1);
    EXPECT_TRUE(o.Players[3].Lightened);
    EXPECT_EQ(o.Players[4].Level, 2);
    EXPECT_TRUE(o.Lightened);
    EXPECT_EQ(o.Games, 40);
    EXPECT_EQ(o.Seed, UINT64_MAX);
}

TEST(MatchOptions, FewerSlotsLeaveTheRestAbsent)
{
    MatchOptions o;
    // The second --players replaces the first list as a whole: slots 3 and 4, filled by
    // "c1,c2,c3,c4", must be absent again after "c4,c4".
    ParseCommandOptions(Args{"--players", "c1,c2,c3,c4", "--players", "c4,c4"}, MatchOptionTable(o));
    EXPECT_EQ(o.Players[3].Kind, KindNone);
    EXPECT_EQ(o.Players[4].Kind, KindNone);
}

TEST(MatchOptions, RefusesBadSizesAndSlots)
{
    // A size is split at its first x, so "7x7x7" has 7 columns and the unreadable row text "7x7",
    // and "x" has an empty column text. In "c3,n" the absent slot does not count towards the two
    // computer slots needed.
    ExpectRefusals(MatchOptionTable, {
        {{"--size", "7"}, "--size: '7' is not COLUMNSxROWS"},
        {{"--size", "12x9"}, "--size (columns): '12' is out of range (2 to 11)"},
        {{"--size", "7x10"}, "--size (rows): '10' is out of range (2 to 9)"},
        {{"--size", "7x7x7"}, "--size (rows): '7x7' is not a whole number"},
        {{"--size", "1x5"}, "--size (columns): '1' is out of range (2 to 11)"},
        {{"--size", "x"}, "--size (columns): '' is not a whole number"},
        {{"--players", "c3,h"}, "--players: a human plays no move here; give at least two computer slots (cL or cLl) "
                                 "and n for absent ones"},
        {{"--players", "c3,x"}, "--players: 'x' is no slot (cL, cLl or n)"},
        // Level 6 is the expert, so 7 is the first level too high.
        {{"--players", "c3,c7"}, "--players (level): '7' is out of range (1 to 6)"},
        {{"--players", "c3,c0"}, "--players (level): '0' is out of range (1 to 6)"},
        {{"--players", "c3,c3x"}, "--players: 'c3x' is no slot (cL, cLl or n)"},
        {{"--players", "c3,,c3"}, "--players: '' is no slot (cL, cLl or n)"},
        {{"--players", "c3,c3,c3,c3,c3"}, "--players: more than 4 slots"},
        {{"--players", "c3,n"}, "--players: give at least two computer slots (cL or cLl) and n for absent ones"},
        {{"--games", "0"}, "--games: '0' is out of range (1 to 1000000)"},
        {{"--threads", "0"}, "--threads: '0' is out of range (1 to 64)"},
        {{"--threads", "65"}, "--threads: '65' is out of range (1 to 64)"},
        {{"--move-time", "0"}, "--move-time: '0' is out of range (1 to 3600000)"},
        {{"--move-time", "1.5"}, "--move-time: '1.5' is not a whole number"},
        {{"--openings", "201"}, "--openings: '201' is out of range (0 to 200)"},
    });
}

TEST(MatchOptions, ReadsTheExpertAndItsOptions)
{
    MatchOptions o;
    // These are the defaults, read before parsing. Zero threads cannot be asked for, since
    // --threads takes 1 to 64, so 0 means that the option was not given.
    EXPECT_EQ(o.Threads, 0);
    EXPECT_EQ(o.MoveTimeMs, 1000);
    EXPECT_FALSE(o.Swap);
    EXPECT_EQ(o.Openings, 0);
    ParseCommandOptions(Args{"--players", "c6,c5", "--threads", "3", "--move-time", "200", "--swap", "--openings", "4"},
                        MatchOptionTable(o));
    EXPECT_EQ(o.Players[1].Level, 6);
    EXPECT_EQ(o.Players[2].Level, 5);
    EXPECT_EQ(o.Threads, 3);
    EXPECT_EQ(o.MoveTimeMs, 200);
    EXPECT_TRUE(o.Swap);
    EXPECT_EQ(o.Openings, 4);
}

TEST(MatchOptions, SlowMovesArePrintedOnlyWhenAsked)
{
    MatchOptions o;
    EXPECT_FALSE(o.SlowMs);
    ParseCommandOptions(Args{"--slow", "12.5"}, MatchOptionTable(o));
    // Must be an ASSERT: the next check dereferences the optional, which is not allowed while it
    // is empty.
    ASSERT_TRUE(o.SlowMs);
    EXPECT_DOUBLE_EQ(*o.SlowMs, 12.5);
    // NaN needs its own case because every ordered comparison with it is false, so a plain test
    // for too small or too large would let it pass.
    for (const char* bad : {"nan", "-1", "3600001", "5ms"}) {
        MatchOptions m;
        EXPECT_THROW(ParseCommandOptions(Args{"--slow", bad}, MatchOptionTable(m)), OptionError) << bad;
    }
}

TEST(MatchOptions, BudgetsUnderTenMillisecondsCountAsTen)
{
    // Budgets from 1 to 9 are raised to 10 without an error, while 0 is refused as out of range.
    // The values 10 and 11 pin the edge: neither is changed.
    for (const auto& [text, ms] : {std::pair{"1", 10}, {"9", 10}, {"10", 10}, {"11", 11}, {"3600000", 3600000}}) {
        MatchOptions o;
        ParseCommandOptions(Args{"--move-time", text}, MatchOptionTable(o));
        EXPECT_EQ(o.MoveTimeMs, ms) << text;
    }
    MatchOptions o;
    EXPECT_NE(OptionsHelp(MatchOptionTable(o)).find("below 10 counts as 10"), std::string::npos);
}

TEST(SearchOptions, ReadsTheFieldRowByRow)
{
    SearchOptions o;
    ParseCommandOptions(Args{"--position", "1.#2/..../2#.1", "--to-move", "2", "--level", "4", "--lightened"},
                        SearchOptionTable(o));
    ASSERT_TRUE(o.Position);
    const FieldText& f = *o.Position;
    EXPECT_EQ(f.Width, 4);
    EXPECT_EQ(f.Height, 3);
    // Holes are not counted: 4 x 3 places less the two marked # leave 10 cells.
    EXPECT_EQ(f.Cells, 10);
    // Coordinates are column first, then row, both from 1 and starting at the top left, so (4, 1)
    // is the last character of the first row.
    EXPECT_EQ(f.Owner(1, 1), 1);
    EXPECT_EQ(f.Owner(4, 1), 2);
    EXPECT_EQ(f.Owner(1, 3), 2);
    EXPECT_EQ(f.Owner(4, 3), 1);
    EXPECT_EQ(f.Exists(3, 1), 0);
    EXPECT_EQ(f.Exists(2, 3), 0);
    EXPECT_EQ(f.Exists(2, 2), 1);
    EXPECT_EQ(f.Counts[1], 2);
    EXPECT_EQ(f.Counts[2], 2);
    EXPECT_EQ(f.Counts[3], 0);
    EXPECT_EQ(o.ToMove, 2);
    EXPECT_EQ(o.Level, 4);
    EXPECT_TRUE(o.Lightened);
    EXPECT_NO_THROW(CheckSearchOptions(o));
    // The largest field.
    SearchOptions big;
    // Eleven characters, the full width. The loop adds rows 2 to MaxRows to this first one, and
    // each row holds one chip of player 4, so that player's count equals the number of rows.
    const std::string row = "3.........4";
    std::string rows = row;
    for (int r = 2; r <= MaxRows; ++r)
        rows += "/" + row;
    ParseCommandOptions(Args{"--position", rows}, SearchOptionTable(big));
    EXPECT_EQ(big.Position->Width, MaxColumns);
    EXPECT_EQ(big.Position->Height, MaxRows);
    EXPECT_EQ(big.Position->Counts[4], MaxRows);
}

TEST(SearchOptions, RefusesBadFields)
{
    // The order of the checks shows in the messages. The row "123456789012" also holds characters
    // that are no cells, yet its length is what gets reported. A slash at the end or two in a row
    // make an empty row, which is refused for having 0 cells.
    ExpectRefusals(SearchOptionTable, {
        {{"--position", ""}, "--position: row 1 has 0 cells; a row has 2 to 11"},
        {{"--position", "12"}, "--position: one row; a field has 2 to 9 rows separated by /"},
        {{"--position", "1/2"}, "--position: row 1 has 1 cells; a row has 2 to 11"},
        {{"--position", "1..2/..."}, "--position: row 2 has 3 cells, row 1 has 4"},
        {{"--position", "1..2/....."}, "--position: row 2 has 5 cells, row 1 has 4"},
        {{"--position", "1..2//2..1"}, "--position: row 2 has 0 cells, row 1 has 4"},
        {{"--position", "1..2/..../"}, "--position: row 3 has 0 cells, row 1 has 4"},
        {{"--position", "1..2/.5../2..1"}, "--position: '5' in row 2 is no cell: use 1-4 for a chip, . for an empty "
                                           "cell, # for a hole, / between rows"},
        {{"--position", "1..2/.0../2..1"}, "--position: '0' in row 2 is no cell: use 1-4 for a chip, . for an empty "
                                           "cell, # for a hole, / between rows"},
        {{"--position", "1 .2/..../2..1"}, "--position: ' ' in row 1 is no cell: use 1-4 for a chip, . for an empty "
                                           "cell, # for a hole, / between rows"},
        {{"--position", "123456789012/1.........2"}, "--position: row 1 has 12 cells; a row has 2 to 11"},
        {{"--position", "12/../../../../../../../../.."}, "--position: more than 9 rows"},
        {{"--position", "1.1/.../..1"}, "--position: chips of at least two players are needed (1-4)"},
        {{"--position", "##/##"}, "--position: chips of at least two players are needed (1-4)"},
        {{"--to-move", "5"}, "--to-move: '5' is out of range (1 to 4)"},
        {{"--level", "7"}, "--level: '7' is out of range (1 to 6)"},
    });
}

TEST(SearchOptions, ThePlayerToMoveNeedsChipsAndAMove)
{
    struct Case {
        Args args;
        const char* message;
    };
    // In the last case player 1 stands at (1, 1) and (2, 2), and player 2 fills the two cells
    // between. The only empty cells are in row 5, three rows below the nearest chip of player 1,
    // which is too far for a move.
    for (const Case& c : {Case{{"--to-move", "1"}, "--position: give the field to search"},
                          Case{{"--position", "1.2/..."}, "--to-move: give the player to move"},
                          Case{{"--position", "1.2/...", "--to-move", "3"}, "--to-move: player 3 has no chips on the field"},
                          Case{{"--position", "12##/21##/####/####/..34", "--to-move", "1"},
                               "--to-move: player 1 has no move on the field"}}) {
        SearchOptions o;
        // Parsing stays outside the try block: these lines must be readable, and an OptionError
        // thrown here fails the test instead of being taken for the expected one.
        ParseCommandOptions(c.args, SearchOptionTable(o));
        try {
            CheckSearchOptions(o);
            // Reached only when the check throws nothing; without it an accepted field would pass
            // unnoticed.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const OptionError& e) {
            // Both sides are C strings, so EXPECT_EQ would compare their addresses instead of
            // their text.
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(BenchOptions, ReadsAFiniteBudget)
{
    BenchOptions o;
    ParseCommandOptions(Args{"--budget", "0.5", "--only", "7x7 2p middle", "--threads", "2"}, BenchOptionTable(o));
    EXPECT_DOUBLE_EQ(o.BudgetSeconds, 0.5);
    EXPECT_EQ(o.Threads, 2);
    EXPECT_EQ(o.Only, "7x7 2p middle");
    // The value 1e300 is finite and still refused, so a budget has an upper limit besides having
    // to be a number.
    for (const char* bad : {"nan", "inf", "-1", "1e300", "20s"}) {
        BenchOptions b;
        EXPECT_THROW(ParseCommandOptions(Args{"--budget", bad}, BenchOptionTable(b)), OptionError) << bad;
    }
}

TEST(GameOptions, ReadsTheDeclaredOptions)
{
    GameOptions o;
    ParseCommandOptions(Args{"--autorun", "--screenshot", "shot.png", "--after", "1.5"}, GameOptionTable(o));
    EXPECT_TRUE(o.Autorun);
    EXPECT_EQ(o.Screenshot, "shot.png");
    EXPECT_DOUBLE_EQ(o.After, 1.5);
    for (const char* bad : {"-5", "nan", "1e300", "", "six"}) {
        GameOptions g;
        EXPECT_THROW(ParseCommandOptions(Args{"--after", bad}, GameOptionTable(g)), OptionError) << bad;
    }
    GameOptions g;
    // With the equals sign present the value counts as given but empty, so the message differs
    // from the one for a missing value.
    EXPECT_EQ(RefusalOf(Args{"--screenshot="}, GameOptionTable(g)), "--screenshot: the file name is empty");
}

TEST(GameOptions, TabIsOneOfTheFive)
{
    GameOptions o;
    EXPECT_EQ(o.Tab, 1);
    ParseCommandOptions(Args{"--tab", "4"}, GameOptionTable(o));
    EXPECT_EQ(o.Tab, 4);
    // The values 0 and 6 lie just outside the tabs, and "4.0" is refused although it equals 4,
    // because only whole-number text is read.
    for (const char* bad : {"0", "6", "-1", "4.0", "", "four"}) {
        GameOptions g;
        EXPECT_THROW(ParseCommandOptions(Args{"--tab", bad}, GameOptionTable(g)), OptionError) << bad;
    }
}

} // namespace
