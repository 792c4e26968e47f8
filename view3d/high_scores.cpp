/*
 * Keeps the high score tables: bounds what is read, ranks a new score, and stores and shows the
 * result. THighScoreBoard holds one section's table in memory and sends changes through Write,
 * which reports a failure to the host. CheckHighScore ranks the score, asks for a name, ranks
 * again inside the store's update, and refreshes the memory copy when the section is the same.
 * Ranks start at 1, and 0 means no place.
 */
#include "high_scores.h"

#include "tgblocks.h"

#include <algorithm>

namespace {

const std::string InputCaption = "Your result is in highscores";
const std::string InputPrompt = "Your name:";
const std::string DefaultName = "Nobody";

// The code point at text[at] and its length in bytes; length 0 for a broken sequence.
std::pair<char32_t, int> DecodeAt(const std::string& text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80)
        return {lead, 1};
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return {0, 0};
    }
    if (at + length > text.size())
        return {0, 0};
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80)
            return {0, 0};
        cp = (cp << 6) | (next & 0x3F);
    }
    // The smallest code point that needs each length, indexed by length. The overlong pair C0 80
    // decodes to 0, which is below 0x80, so it is refused, as are surrogates and values past
    // 0x10FFFF.
    constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < shortest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return {0, 0};
    return {cp, length};
}

bool EndsLine(char32_t cp) { return cp == u'\n' || cp == u'\r' || cp == 0x85 || cp == 0x2028 || cp == 0x2029; }

bool Printable(char32_t cp)
{
    const bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
    // Direction marks and the byte order mark show nothing themselves, yet the former can reorder
    // the text around them.
    const bool invisible = cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) ||
                           (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF;
    // The mask catches the last two code points of every plane, such as 0x1FFFE and 0x1FFFF.
    const bool noncharacter = (cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE;
    return !control && !invisible && !noncharacter;
}

} // namespace

std::string HighSectionOf(const tgLines& game)
{
    return dynamic_cast<const tgBlocks*>(&game) ? "BlocksHigh" : "LinesHigh";
}

std::string BoundedName(const std::string& name)
{
    std::string kept;
    int count = 0;
    for (std::size_t at = 0; at < name.size() && count < HighNameLength;) {
        const auto [cp, length] = DecodeAt(name, at);
        if (length == 0) {
            // Stepping a single byte lets decoding resume at the next good character: "A", FF, "B"
            // gives "AB".
            ++at;
            continue;
        }
        if (EndsLine(cp))
            break;
        if (Printable(cp)) {
            // Whole sequences are copied, so the cut never splits a character, and dropped ones do
            // not use up the limit.
            kept.append(name, at, length);
            ++count;
        }
        at += length;
    }
    return kept;
}

THighTable Bounded(THighTable table)
{
    // Slot 0 is no entry, so whatever a store left there is wiped.
    table.Names[0].clear();
    table.Scores[0] = 0;
    for (int k = 1; k <= HighScoreEntries; ++k) {
        table.Names[k] = BoundedName(table.Names[k]);
        table.Scores[k] = std::max(table.Scores[k], 0);
    }
    return table;
}

std::string HighScoreLine(const THighTable& table, int k)
{
    return table.Names[k] + "  :  " + std::to_string(table.Scores[k]);
}

THighScoreBoard::THighScoreBoard(HighScoreStore& store, HighScoreHost& host) : store_(store), host_(host)
{
    // Until the first load the table shows the default name with scores of 0.
    Table.Names.fill(DefaultName);
}

void THighScoreBoard::LoadHighScores(const std::string& section)
{
    Section = section;
    Table = Bounded(store_.Load(section));
}

bool THighScoreBoard::Write(const std::string& section, const std::function<bool(THighTable&)>& change,
                            THighTable& table)
{
    if (store_.Update(section, change, table))
        return true;
    host_.ShowError("The high scores could not be stored in " + store_.FileName() + ".");
    return false;
}

bool THighScoreBoard::StoreHighScores()
{
    THighTable written;
    return Write(Section, [this](THighTable& t) {
        t = Table;
        return true;
    }, written);
}

void THighScoreBoard::ShowHighScores()
{
    std::vector<std::string> lines;
    lines.reserve(HighScoreEntries);
    for (int k = 1; k <= HighScoreEntries; ++k)
        lines.push_back(HighScoreLine(Table, k));
    host_.ShowLines(lines);
}

namespace {

int RankOf(const THighTable& table, std::int32_t score)
{
    // Relies on scores in falling order. Against 300, 200, 200, 100 a score of 200 gets rank 4,
    // below its equals; a score of 0 never enters a bounded table.
    for (int i = 1; i <= HighScoreEntries; ++i)
        if (table.Scores[i] < score)
            return i;
    return 0;
}

} // namespace

int THighScoreBoard::CheckHighScore(std::int32_t score, const std::string& section)
{
    // A first look, so that the player is asked for a name only when the score has a place.
    if (RankOf(Bounded(store_.Load(section)), score) == 0)
        return 0;
    const std::string name = BoundedName(host_.InputBox(InputCaption, InputPrompt, DefaultName));
    // The box ran the message loop, and another window may have stored meanwhile: the entry goes into the
    // table as the store holds it now.
    int rank = 0;
    THighTable table;
    Write(section, [&](THighTable& t) {
        t = Bounded(t);
        rank = RankOf(t, score);
        // The place may have been lost while the box was open; false then tells the store there is
        // nothing to write.
        if (rank == 0)
            return false;
        // Moves from the bottom up, so each entry is copied before it is overwritten. For rank 15
        // the loop does not run and the last entry is simply replaced.
        for (int j = HighScoreEntries - 1; j >= rank; --j) {
            t.Names[j + 1] = t.Names[j];
            t.Scores[j + 1] = t.Scores[j];
        }
        t.Names[rank] = name;
        t.Scores[rank] = score;
        return true;
    }, table);
    // If the section differs, the memory copy belongs to another game and stays. A failed write
    // still updates the display, since the changed table comes back either way.
    if (section == Section) {
        Table = Bounded(table);
        ShowHighScores();
    }
    return rank;
}
