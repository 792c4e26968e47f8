/*
 * Pins down how option texts become numbers: which ones are accepted, and the exact message for
 * those refused. Accepted texts are compared by value, while most refused ones run through a
 * shared helper that catches OptionError and compares its whole text, so the wording and the
 * printed range belong to the contract. Signed integers, unsigned 64-bit values and doubles go
 * through the same function template, whose type comes from the bounds or is named at the call.
 */
#include <number_option.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace {

struct Refused {
    const char* text;
    const char* message;
};

// T is deduced from min and max, so the literals at the call choose the kind of number: 1 and
// 1000000 give int, 0.0 and 86400.0 give double.
template <class T>
void ExpectRefused(const char* option, T min, T max, std::initializer_list<Refused> cases)
{
    for (const Refused& c : cases) {
        try {
            ParseNumber(option, c.text, min, max);
            // Reached when the call returned a value instead of throwing. ADD_FAILURE records this
            // and goes on, so the remaining cases still run.
            ADD_FAILURE() << "accepted '" << c.text << "'";
        } catch (const OptionError& error) {
            // The std::string makes this a comparison of text; two char pointers would be compared
            // by address.
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(NumberOption, ReadsWholeStringsWithinTheRange)
{
    EXPECT_EQ(ParseNumber("--games", "1", 1, 1000000), 1);
    EXPECT_EQ(ParseNumber("--games", "1000000", 1, 1000000), 1000000);
    EXPECT_EQ(ParseNumber("--games", "007", 1, 1000000), 7);
    EXPECT_EQ(ParseNumber("--x", "-5", -10, 10), -5);
    // The type is named because 0 and UINT64_MAX have different types, so deduction from the
    // bounds would fail. The text is the largest 64-bit value, which shows that the upper bound is
    // included.
    EXPECT_EQ(ParseNumber<std::uint64_t>("--seed", "18446744073709551615", 0, UINT64_MAX), UINT64_MAX);
    EXPECT_DOUBLE_EQ(ParseNumber("--after", "0.25", 0.0, 86400.0), 0.25);
    EXPECT_DOUBLE_EQ(ParseNumber("--after", "1e3", 0.0, 86400.0), 1000.0);
    EXPECT_DOUBLE_EQ(ParseNumber("--after", "86400", 0.0, 86400.0), 86400.0);
}

TEST(NumberOption, RefusesWhatIsNotExactlyAWholeNumberInRange)
{
    // A well-formed number too big for int is still a range error: 2147483648 is one more than a
    // 32-bit int holds. Spaces, a plus sign, a hex prefix or a fraction make the text no whole
    // number, even where its value would fit.
    ExpectRefused("--games", 1, 1000000, {
        {"99999999999", "--games: '99999999999' is out of range (1 to 1000000)"},
        {"2147483648", "--games: '2147483648' is out of range (1 to 1000000)"},
        {"0", "--games: '0' is out of range (1 to 1000000)"},
        {"-1", "--games: '-1' is out of range (1 to 1000000)"},
        {"5abc", "--games: '5abc' is not a whole number"},
        {"", "--games: '' is not a whole number"},
        {" 5", "--games: ' 5' is not a whole number"},
        {"5 ", "--games: '5 ' is not a whole number"},
        {"+5", "--games: '+5' is not a whole number"},
        {"0x10", "--games: '0x10' is not a whole number"},
        {"5.0", "--games: '5.0' is not a whole number"},
        {"text", "--games: 'text' is not a whole number"},
    });
}

TEST(NumberOption, RefusesSignsAndOverflowOnUnsigned)
{
    // "-0" is refused for its sign, though zero lies in the range; 18446744073709551616 is one
    // above UINT64_MAX.
    for (const char* text : {"-1", "-0", "18446744073709551616", "text", "1e3"})
        EXPECT_THROW(ParseNumber<std::uint64_t>("--seed", text, 0, UINT64_MAX), OptionError) << text;
}

TEST(NumberOption, RefusesNonFiniteAndOutOfRangeDecimals)
{
    // 1e999 is beyond what a double holds, yet it is reported as out of range like 1e300. The
    // spellings of NaN and infinity, and hex floats, count as no number at all.
    ExpectRefused("--after", 0.0, 86400.0, {
        {"nan", "--after: 'nan' is not a number"},
        {"-nan", "--after: '-nan' is not a number"},
        {"inf", "--after: 'inf' is not a number"},
        {"infinity", "--after: 'infinity' is not a number"},
        {"1e300", "--after: '1e300' is out of range (0 to 86400)"},
        {"1e999", "--after: '1e999' is out of range (0 to 86400)"},
        {"-5", "--after: '-5' is out of range (0 to 86400)"},
        {"86400.5", "--after: '86400.5' is out of range (0 to 86400)"},
        {"0x1p3", "--after: '0x1p3' is not a number"},
        {"1s", "--after: '1s' is not a number"},
        {"", "--after: '' is not a number"},
    });
}

} // namespace
