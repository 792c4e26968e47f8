/*
 * Checks the store's text format in both directions: text is parsed into a list of entries, and
 * the entries are formatted back into text. An entry with a key is a readable value; one with an
 * empty key carries, in its value, a line that could not be read and is kept as it stands. Most
 * tests therefore look up values and kept lines separately, then write the entries and parse the
 * result again to see that nothing changed its meaning. The last tests give the writer a size
 * limit and a predicate naming the keys that must survive it.
 */
#include <store_format.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <string>
#include <vector>

namespace {

// EXPECT is used because ASSERT cannot stand in a function that returns a value; a refused text
// goes on as an empty list, so later lookups give "<missing>".
std::vector<TStoreEntry> Parsed(const std::string& text)
{
    auto entries = ParseStore(text);
    EXPECT_TRUE(entries.has_value());
    return entries.value_or(std::vector<TStoreEntry>{});
}

// The value of a readable key, or "<missing>".
std::string ValueOf(const std::vector<TStoreEntry>& entries, const std::string& section, const std::string& key)
{
    for (const TStoreEntry& e : entries)
        if (e.Section == section && e.Key == key)
            return e.Value;
    return "<missing>";
}

std::vector<std::string> KeptLines(const std::vector<TStoreEntry>& entries)
{
    std::vector<std::string> lines;
    // An empty key marks a line that was kept and not read; the lines come out in the order of the
    // entries.
    for (const TStoreEntry& e : entries)
        if (e.Key.empty())
            lines.push_back(e.Value);
    return lines;
}

} // namespace

TEST(StoreFormat, ValuesArePlainStringsAsWritten)
{
    struct Case {
        std::string Line, Value;
    };
    // Escapes, commas and @ forms have no meaning and come back as written. Blanks around the key
    // and value are dropped, a surrounding pair of quotes is taken off to protect inner blanks,
    // and a lone quote stays part of the value. The first "=" splits the line, so "v=x=y" gives
    // "x=y".
    const Case cases[] = {
        {"v=@Variant(\\0\\0\\0\\x7f)", "@Variant(\\0\\0\\0\\x7f)"},
        {"v=@Rect(1 2 3 4)", "@Rect(1 2 3 4)"},
        {"v=@ByteArray(Ann)", "@ByteArray(Ann)"},
        {"v=a,b,c", "a,b,c"},
        {"v=%U0041\\n", "%U0041\\n"},
        {"v = spaced out  ", "spaced out"},
        {"v=\"  kept spaces \"", "  kept spaces "},
        {"v=\"Bob", "\"Bob"},
        {"v=x=y; not a comment", "x=y; not a comment"},
        {"v=", ""},
        {"v=\"\"", ""},
        {"v=Вера", "Вера"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        EXPECT_EQ(ValueOf(Parsed("[s]\n" + c.Line + "\n"), "s", "v"), c.Value);
    }
}

TEST(StoreFormat, AnUnterminatedQuoteEndsWithItsLine)
{
    // Were the open quote to run on, it would swallow scr1 and the names after it; here nme1 keeps
    // its quote and the next line reads as 120.
    const auto entries = Parsed("[LinesHigh]\nnme1=\"Bob\nscr1=120\nnme2=Ann\n[BlocksHigh]\nnme1=Eve\n");
    EXPECT_EQ(ValueOf(entries, "LinesHigh", "nme1"), "\"Bob");
    EXPECT_EQ(ValueOf(entries, "LinesHigh", "scr1"), "120");
    EXPECT_EQ(ValueOf(entries, "LinesHigh", "nme2"), "Ann");
    EXPECT_EQ(ValueOf(entries, "BlocksHigh", "nme1"), "Eve");
}

TEST(StoreFormat, LinesItCannotReadAreKeptAndWrittenBackUnchanged)
{
    // The key and "=" take 5 bytes, so this line is 5 over the limit.
    const std::string longLine = "name=" + std::string(StoreMaxLineBytes, 'x');
    const std::vector<std::string> unreadable = {
        "; a comment",
        "# another",
        "no equals sign",
        "a/b=slash in the key",
        "back\\slash=1",
        "=no key",
        "\xff\xfe=not UTF-8",
        "bad=\x01 control",
        "carriage=9\r\r", // kept with its carriage returns
        "horzsize=9", // the second one in its section
        longLine,
    };
    // The text opens with a byte order mark and uses CRLF here and LF further on; neither may end
    // up in a section name or value.
    std::string text = "\xEF\xBB\xBF[settings]\r\nhorzsize=8\r\n";
    for (const std::string& line : unreadable)
        text += line + "\n";
    // A section that cannot be named keeps everything under it.
    text += "[x/y]\nk=v\n[sett\nvertsize=4\n[3d]\nquality=12\n";

    const auto entries = Parsed(text);
    // The first horzsize wins with 8, and the later "horzsize=9" is kept as an unread line.
    EXPECT_EQ(ValueOf(entries, "settings", "horzsize"), "8");
    EXPECT_EQ(ValueOf(entries, "x/y", "k"), "<missing>");
    EXPECT_EQ(ValueOf(entries, "settings", "vertsize"), "<missing>");
    // A header that can be read ends the stretch of kept lines, so values are found again under
    // [3d].
    EXPECT_EQ(ValueOf(entries, "3d", "quality"), "12");
    std::vector<std::string> expected = unreadable;
    for (const char* line : {"[x/y]", "k=v", "[sett", "vertsize=4"})
        expected.emplace_back(line);
    EXPECT_EQ(KeptLines(entries), expected);

    // Written and read again, the same entries come back, and writing them again changes nothing.
    const std::string written = FormatStore(entries);
    for (const std::string& line : expected)
        EXPECT_NE(written.find(line + "\n"), std::string::npos) << line;
    const auto again = Parsed(written);
    EXPECT_EQ(ValueOf(again, "settings", "horzsize"), "8");
    EXPECT_EQ(ValueOf(again, "3d", "quality"), "12");
    // The comparison is with the first output and not with the input text: one pass through the
    // writer has to reach a form that further passes leave alone.
    EXPECT_EQ(FormatStore(again), written);
}

TEST(StoreFormat, TheFileAndEachLineHaveALimit)
{
    // The limit covers the whole line without its newline: 2 bytes for "v=" and the rest for the
    // value. One more "a" makes the line unreadable.
    const std::string atLimit = "v=" + std::string(StoreMaxLineBytes - 2, 'a');
    EXPECT_EQ(ValueOf(Parsed("[s]\n" + atLimit + "\n"), "s", "v").size(), StoreMaxLineBytes - 2);
    EXPECT_EQ(ValueOf(Parsed("[s]\n" + atLimit + "a\n"), "s", "v"), "<missing>");

    std::string big = "[s]\n";
    // The growing size serves as a unique key, starting k4, k9, so no line is a duplicate. The
    // loop ends just past the limit.
    while (big.size() <= StoreMaxFileBytes)
        big += "k" + std::to_string(big.size()) + "=1\n";
    EXPECT_FALSE(ParseStore(big).has_value());
    // Cut to the limit exactly, the text is accepted even if its last line is broken off, since
    // size is what decides here.
    EXPECT_TRUE(ParseStore(big.substr(0, StoreMaxFileBytes)).has_value());
}

TEST(StoreFormat, TheWriterQuotesWhatWouldNotReadBackTheSame)
{
    struct Case {
        std::string Value, ReadBack;
    };
    // Edge blanks and surrounding quotes survive the round trip. A newline or zero byte cannot
    // stand in a one-line value and comes back as a space; the length 8 keeps the zero byte inside
    // the string.
    const Case cases[] = {
        {"plain", "plain"},       {" leading", " leading"}, {"trailing\t", "trailing\t"},
        {"\"quoted\"", "\"quoted\""}, {"\"", "\""},        {"two\nlines", "two lines"},
        {std::string("nul\0byte", 8), "nul byte"}, {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        const std::string written = FormatStore({{"s", "v", c.Value}});
        EXPECT_EQ(ValueOf(Parsed(written), "s", "v"), c.ReadBack) << written;
    }
    // A byte order mark inside the file is no mark: its line is kept, and written back it stays a kept
    // line even where it would come first.
    const auto marked = Parsed("junk\n\xEF\xBB\xBFkey=7\n");
    EXPECT_EQ(KeptLines(marked), (std::vector<std::string>{"junk", "\xEF\xBB\xBFkey=7"}));
    const std::string first = FormatStore({{"", "", "\xEF\xBB\xBFkey=7"}});
    EXPECT_EQ(KeptLines(Parsed(first)), std::vector<std::string>{"\xEF\xBB\xBFkey=7"});
    EXPECT_EQ(FormatStore(Parsed(first)), first);
    // Keys and sections the dialect cannot name are left out rather than written wrongly.
    EXPECT_EQ(FormatStore({{"a/b", "k", "1"}, {"s", "k/j", "1"}, {"s", "", "kept"}}), "[s]\nkept\n");
}

namespace {

// rfind with position 0 tests for a prefix. Kept lines have an empty key, so they are never own
// and may be left out.
bool OwnKey(const TStoreEntry& e) { return e.Key.rfind("own", 0) == 0; }

} // namespace

TEST(StoreFormat, HeldToALimitTheWriterLeavesOutWhatIsNotItsOwnFirstLinesFirst)
{
    const std::string text = "; first\n[s]\nown1=a\nold=1\n; second\nown2=b\n[t]\nx=2\n; third\n";
    const std::vector<TStoreEntry> entries = Parsed(text);
    const std::string whole = FormatStore(entries);
    struct Case {
        std::size_t Limit;
        std::vector<std::string> Gone;
    };
    // "; first" takes 8 bytes with its newline, so dropping it covers limits down to whole.size()
    // - 8; at 10 less, "old=1" has to go too. The 18 bytes of the last case are exactly "[s]",
    // "own1=a" and "own2=b" with their newlines, so the header [t] must vanish along with its
    // contents.
    const Case cases[] = {
        {whole.size(), {}},
        {whole.size() - 1, {"; first"}},
        {whole.size() - 8, {"; first"}},
        {whole.size() - 10, {"; first", "old=1"}},
        {18, {"; first", "old=1", "; second", "x=2", "; third"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Limit);
        const std::optional<std::string> written = FormatStoreWithin(entries, OwnKey, c.Limit);
        ASSERT_TRUE(written.has_value());
        EXPECT_LE(written->size(), c.Limit);
        for (const char* line : {"; first", "old=1", "; second", "x=2", "; third"}) {
            const bool gone = std::find(c.Gone.begin(), c.Gone.end(), line) != c.Gone.end();
            // Checked both ways: a line listed as gone must be absent, and one not listed must
            // still be there, so dropping more than needed fails as well.
            EXPECT_EQ(written->find(std::string(line) + "\n") == std::string::npos, gone) << line;
        }
        const std::vector<TStoreEntry> back = Parsed(*written);
        EXPECT_EQ(ValueOf(back, "s", "own1"), "a");
        EXPECT_EQ(ValueOf(back, "s", "own2"), "b");
    }
    EXPECT_EQ(FormatStoreWithin(entries, OwnKey, 17), std::nullopt) << "its own keys alone do not fit";
}

TEST(StoreFormat, WhatIsLeftOutTakesAlongWhatWouldReadDifferentlyWithoutIt)
{
    // The lines under a section header that cannot be read would join the section before them; a
    // second "k=" would be read in the place of the first.
    const std::string text = "[x/y]\nk=under the bad header\n; its note\n[s]\nown=1\nk=first\nk=second\n; last\n";
    const std::vector<TStoreEntry> entries = Parsed(text);
    const std::string whole = FormatStore(entries);
    // Going down a byte at a time tries every point at which a line could be dropped. The own
    // part, "[s]" and "own=1", takes 10 bytes and so fits even at 13.
    for (std::size_t limit = whole.size(); limit >= 13; --limit) {
        SCOPED_TRACE(limit);
        const std::optional<std::string> written = FormatStoreWithin(entries, OwnKey, limit);
        ASSERT_TRUE(written.has_value());
        EXPECT_LE(written->size(), limit);
        const std::vector<TStoreEntry> back = Parsed(*written);
        EXPECT_EQ(FormatStore(back), *written);
        // Without "[x/y]" above it, the first "k=" would be read as a key outside any section.
        EXPECT_EQ(ValueOf(back, "", "k"), "<missing>");
        // Either "first" or "<missing>" is right here: the first may go, but then the second has
        // to go with it.
        EXPECT_NE(ValueOf(back, "s", "k"), "second");
        EXPECT_EQ(ValueOf(back, "s", "own"), "1");
    }
}
