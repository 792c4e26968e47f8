// Stored high-score tables of any bytes: names stay one bounded line of printable text, scores stay
// non-negative, and a checked score lands where the first lower entry was.
#include "high_scores.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Keeps the table in memory. Update works on the caller's copy and stores it only when the change
// reports true, so a refused change leaves the stored table as it was.
class TableStore : public HighScoreStore {
public:
    THighTable Load(const std::string&) const override { return table; }
    bool Update(const std::string&, const std::function<bool(THighTable&)>& change, THighTable& t) override
    {
        t = table;
        if (change(t))
            table = t;
        return true;
    }
    std::string FileName() const override { return "kuvek.ini"; }
    THighTable table;
};

// Answers the name prompt with fuzzed bytes, so a new entry's name is as arbitrary as the stored
// ones.
class AnswerHost : public HighScoreHost {
public:
    std::string InputBox(const std::string&, const std::string&, const std::string&) override { return answer; }
    void ShowError(const std::string&) override {}
    void ShowLines(const std::vector<std::string>&) override {}
    std::string answer;
};

void Require(bool holds)
{
    if (!holds)
        std::abort();
}

void RequireBounded(const std::string& name)
{
    // Bounding a name that is already bounded must change nothing.
    Require(BoundedName(name) == name);
    int points = 0;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        Require(byte >= 0x20 && byte != 0x7F);
        // Counts characters, not bytes: UTF-8 continuation bytes (10xxxxxx) are skipped, so C3 A9
        // counts once.
        points += (byte & 0xC0) != 0x80;
    }
    Require(points <= HighNameLength);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::int32_t score = 0;
    // The raw bytes may give a negative score. Shorter input leaves it at 0 and goes entirely into
    // the fields.
    if (size >= 4) {
        std::memcpy(&score, data, 4);
        data += 4;
        size -= 4;
    }
    // Fields separated by 0 bytes: the answer of the box, then name and score bytes of each entry.
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            fields.emplace_back();
        else
            fields.back() += static_cast<char>(data[i]);
    }
    TableStore store;
    AnswerHost host;
    host.answer = fields[0];
    for (int k = 1; k <= HighScoreEntries; ++k) {
        const std::size_t at = static_cast<std::size_t>(k);
        store.table.Names[k] = at < fields.size() ? fields[at] : std::string();
        std::int32_t s = 0;
        // Score fields follow all the names. A missing one becomes an empty string, kept alive by
        // the reference, and leaves the score at 0.
        const std::string& bytes = at + HighScoreEntries < fields.size() ? fields[at + HighScoreEntries] : "";
        // At most four bytes are copied, so a long field cannot overrun s, and a short one leaves
        // the remaining bytes zero.
        std::memcpy(&s, bytes.data(), std::min<std::size_t>(bytes.size(), 4));
        store.table.Scores[k] = s;
    }
    THighScoreBoard board(store, host);
    board.LoadHighScores("LinesHigh");
    // Taken after loading, so the comparison starts from the names and scores as the board cleaned
    // them.
    const THighTable before = board.Table;
    for (int k = 1; k <= HighScoreEntries; ++k) {
        RequireBounded(before.Names[k]);
        Require(before.Scores[k] >= 0);
    }
    const int rank = board.CheckHighScore(score, "LinesHigh");
    Require(rank >= 0 && rank <= HighScoreEntries);
    for (int k = 1; k <= HighScoreEntries; ++k) {
        RequireBounded(board.Table.Names[k]);
        // Entries below the new one move down a place: with rank 2, entry 3 must equal the old
        // entry 2, and the old last entry drops out. Rank 0 means no entry was made, so all stay.
        const int from = rank && k > rank ? k - 1 : k;
        if (rank && k == rank)
            Require(board.Table.Scores[k] == score && before.Scores[k] < score);
        else
            Require(board.Table.Scores[k] == before.Scores[from] && board.Table.Names[k] == before.Names[from]);
        // Together with the strict comparison above, this places a tie below its equals: 30
        // checked against 50, 30, 10 gets rank 3.
        if (rank && k < rank)
            Require(before.Scores[k] >= score);
    }
    return 0;
}
