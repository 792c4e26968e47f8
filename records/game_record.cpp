/*
 * Turns a game into a text record and reads such a text back. FormatGameRecord writes header
 * lines, a blank line and the moves up to the history's cursor; passes are no entries of the
 * history, so it works them out from the turn order and writes them as "--". ParseGameRecord runs
 * a Reader over the text, which collects the headers into a setup and then plays the moves one by
 * one through a TRecordReplay. The first fault is thrown as a Refusal and comes back as an error
 * with its line number. The words written here and those accepted by the Reader must stay in step.
 */
#include "game_record.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>

namespace {

constexpr int TurnsPerLine = 10;
constexpr std::size_t MaxDateLength = 40;

const char* KindWord(std::uint8_t kind)
{
    switch (kind) {
    case KindHuman: return "human";
    case KindComputer: return "computer";
    default: return "none";
    }
}

std::string SlotText(const TPlayerRec& slot)
{
    std::string text = KindWord(slot.Kind);
    if (slot.Kind == KindComputer) {
        text += " " + std::to_string(slot.Level);
        if (slot.Lightened)
            text += " lightened";
    }
    return text;
}

// Lists the cells that hold `value`, row by row from row 1. The same walk serves for start chips
// (a player's number) and for holes (the value 0 in CellExists).
std::string CellList(const TBoard& board, int width, int height, std::uint8_t value)
{
    std::string text;
    for (int r = 1; r <= height; ++r)
        for (int c = 1; c <= width; ++c)
            if (board(c, r) == value)
                text += (text.empty() ? "" : " ") + CellName(c, r);
    return text;
}

// The setup lines a history needs: the start chips when they are not the engine's corners, and the player to move
// when the engine would not start with him.
TRecordSetup SetupOf(const TGameRecord& g)
{
    TRecordSetup s;
    s.Width = g.Field.Width;
    s.Height = g.Field.Height;
    s.CellExists = g.Field.CellExists;
    s.Players = g.Players;
    const TGamePosition& start = g.History.StartPosition();
    bool holes = false;
    for (int c = 1; c <= s.Width; ++c)
        for (int r = 1; r <= s.Height; ++r)
            holes = holes || s.CellExists(c, r) == 0;
    // A field with holes gets its start chips written out even where they stand on the default
    // corners.
    s.CustomStart = holes || start.Owner != DefaultStart(s.Width, s.Height, s.Players);
    s.StartOwners = start.Owner;
    return s;
}

// An engine that knows the field, the slots and the position, for its rules alone.
std::unique_ptr<TGkuvek> RulesOf(const TRecordSetup& s, const TGamePosition& p)
{
    auto e = std::make_unique<TGkuvek>();
    e->FieldWidth = s.Width;
    e->FieldHeight = s.Height;
    e->CellExists = s.CellExists;
    e->PlayerCount = MaxPlayers;
    std::copy(s.Players.begin(), s.Players.end(), std::begin(e->Players));
    int cells = 0;
    for (int c = 1; c <= s.Width; ++c)
        for (int r = 1; r <= s.Height; ++r)
            cells += s.CellExists(c, r) != 0;
    // A field has at most 11 x 9 = 99 cells, so the count fits the byte.
    e->CellCount = static_cast<std::uint8_t>(cells);
    e->Owner = p.Owner;
    e->Counts = p.Counts;
    return e;
}

// The position in which the engine's game on this start gives the first turn, as its turn driver goes: from the
// first slot on (or the player to move), each player without a move passes (a quiet turn) and the game may end there.
TGamePosition FirstTurn(const TRecordSetup& s, const TGamePosition& start, bool& over)
{
    const auto e = RulesOf(s, start);
    // Begins one turn before the wanted player and steps forward, so that a slot nobody plays is
    // passed over by the engine's own turn order.
    TGamePosition first{start.Owner, start.Counts, e->FollowingPlayer(TurnBefore(s.ToMove)), 0};
    over = false;
    for (int step = 0; step <= MaxPlayers; ++step) {
        if (e->HasMove(e->Owner, first.Current))
            return first;
        // Passes are counted because the caller compares the whole position: if players 1 and 2
        // can't move, the result is player 3 to move with QuietTurns at 2.
        ++first.QuietTurns;
        // The game is over when the field is full, when one player alone survives, or when nobody
        // can move.
        if (e->TotalChips(e->Counts) == e->CellCount || e->LastSurvivor() != 0 || !e->AnyoneCanMove(e->Owner, e->Counts)) {
            over = true;
            return first;
        }
        first.Current = e->FollowingPlayer(first.Current);
    }
    return first;
}

struct Writer {
    std::string text;
    int onLine = 0;
    // Writes one token, a move or a pass, and starts a new line after ten. `number` is the move
    // the token belongs to or comes before, and it is printed only at the start of a line: after
    // nine moves and one pass the next line begins with "10.", not "11.".
    void Turn(const std::string& token, std::size_t number)
    {
        if (onLine == TurnsPerLine) {
            text += "\n";
            onLine = 0;
        }
        if (onLine == 0)
            text += std::to_string(number) + ".";
        text += " " + token;
        ++onLine;
    }
};

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // The carriage return is dropped at the end too, so that records with Windows line ends read
    // the same.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> Words(std::string_view s)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < s.size()) {
        while (at < s.size() && (s[at] == ' ' || s[at] == '\t' || s[at] == '\r'))
            ++at;
        std::size_t end = at;
        while (end < s.size() && s[end] != ' ' && s[end] != '\t' && s[end] != '\r')
            ++end;
        if (end > at)
            words.push_back(s.substr(at, end - at));
        at = end;
    }
    return words;
}

// Accepts a whole word only: "12x", an empty word, a leading plus, an overflow and a value outside
// low..high all give nothing.
std::optional<int> Number(std::string_view s, int low, int high)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty() || s[0] == '+' || value < low || value > high)
        return std::nullopt;
    return value;
}

// Thrown from anywhere in the Reader and caught in Read alone, so the parsing steps need no error
// returns.
struct Refusal {
    int line;
    std::string reason;
};

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    TRecordReading Read()
    {
        TRecordReading reading;
        try {
            reading.Game = ReadAll();
        } catch (const Refusal& r) {
            reading.Game.reset();
            reading.Error = {r.line, r.reason};
        }
        return reading;
    }

private:
    // Reports the line read last. A check made after its line has gone by must set line_ back
    // first, or the error points to the wrong place.
    [[noreturn]] void Refuse(std::string reason) const { throw Refusal{line_, std::move(reason)}; }

    bool NextLine(std::string_view& line)
    {
        if (at_ >= text_.size())
            return false;
        // The last line may lack its newline: find then gives npos and the end of the text is
        // taken. A newline at the very end adds no empty line after it.
        const std::size_t end = std::min(text_.find('\n', at_), text_.size());
        line = text_.substr(at_, end - at_);
        at_ = end + 1;
        ++line_;
        return true;
    }

    std::vector<std::pair<int, int>> Cells(std::string_view value, const TRecordSetup& s, bool needsSize)
    {
        // The cells are checked against the width and height, which mean nothing until the size
        // line has been read.
        if (needsSize && !sizeSeen_)
            Refuse("the size must come before the cells");
        std::vector<std::pair<int, int>> cells;
        for (const std::string_view word : Words(value)) {
            const auto cell = ParseCellName(word);
            if (!cell)
                Refuse("'" + std::string(word) + "' is not a cell (a1 to k9)");
            if (cell->first > s.Width || cell->second > s.Height)
                Refuse(std::string(word) + " is outside the " + std::to_string(s.Width) + "x" +
                       std::to_string(s.Height) + " field");
            cells.push_back(*cell);
        }
        return cells;
    }

    TPlayerRec Slot(std::string_view value)
    {
        const auto words = Words(value);
        // Human and empty slots get level 1 and no lightening, since the record has no words for
        // these values there.
        if (words.size() == 1 && words[0] == "human")
            return {KindHuman, false, 1};
        if (words.size() == 1 && words[0] == "none")
            return {KindNone, false, 1};
        if ((words.size() == 2 || (words.size() == 3 && words[2] == "lightened")) && words[0] == "computer") {
            const auto level = Number(words[1], 1, 6);
            if (!level)
                Refuse("a computer's level is 1 to 6");
            return {KindComputer, words.size() == 3, static_cast<std::uint8_t>(*level)};
        }
        Refuse("a player is 'human', 'computer LEVEL', 'computer LEVEL lightened' or 'none'");
    }

    void Header(std::string_view key, std::string_view value, TRecordSetup& s)
    {
        // The line of each header is kept as well, both to refuse a second one and to point back
        // to the result line once the moves are played.
        if (!keys_.emplace(std::string(key), line_).second)
            Refuse("'" + std::string(key) + "' is given twice");
        if (key == "size") {
            const std::size_t x = value.find('x');
            // The text on each side of the x must be a bare number: "11x9" gives 11 and 9, while
            // "11 x 9" is refused for its spaces.
            const auto w = x == std::string_view::npos ? std::nullopt : Number(value.substr(0, x), 2, MaxColumns);
            const auto h = x == std::string_view::npos ? std::nullopt : Number(value.substr(x + 1), 2, MaxRows);
            if (!w || !h)
                Refuse("the size is COLUMNSxROWS, 2 to 11 by 2 to 9");
            s.Width = *w;
            s.Height = *h;
            sizeSeen_ = true;
        } else if (key == "holes") {
            for (const auto& [c, r] : Cells(value, s, true)) {
                if (s.CellExists(c, r) == 0)
                    Refuse(CellName(c, r) + " is a hole twice");
                s.CellExists(c, r) = 0;
            }
            holesSeen_ = true;
        } else if (key.size() == 7 && key.substr(0, 6) == "start " && key[6] >= '1' && key[6] <= '4') {
            // The key "start 2" has its digit at index 6, so '2' - '0' gives player 2.
            const auto p = static_cast<std::uint8_t>(key[6] - '0');
            for (const auto& [c, r] : Cells(value, s, true)) {
                if (s.StartOwners(c, r) != 0)
                    Refuse(CellName(c, r) + " has two start chips");
                s.StartOwners(c, r) = p;
                // A holes line may still follow, so whether the chip lies on a hole can be checked
                // only after the last header; the line number is kept for that error.
                startLines_.emplace_back(line_, std::pair{c, r});
            }
            s.CustomStart = true;
        } else if (key.size() == 8 && key.substr(0, 7) == "player " && key[7] >= '1' && key[7] <= '4') {
            s.Players[key[7] - '0'] = Slot(value);
        } else if (key == "to move") {
            const auto p = Number(value, 1, MaxPlayers);
            if (!p)
                Refuse("the player to move is 1 to 4");
            s.ToMove = static_cast<std::uint8_t>(*p);
        } else if (key == "date") {
            if (value.size() > MaxDateLength)
                Refuse("the date is longer than " + std::to_string(MaxDateLength) + " characters");
            date_ = std::string(value);
        } else if (key == "result") {
            if (value == "unfinished")
                result_ = -1;
            else if (value == "draw")
                result_ = 0;
            else if (value.size() == 12 && value.substr(0, 7) == "player " && value.substr(8) == " won" &&
                     value[7] >= '1' && value[7] <= '4')
                result_ = value[7] - '0';
            else
                Refuse("the result is 'unfinished', 'draw' or 'player N won'");
        } else {
            Refuse("'" + std::string(key) + "' is no header of a record");
        }
    }

    TGameRecord ReadAll()
    {
        // Checked before anything is split, so an oversized text costs no parsing.
        if (text_.size() > RecordMaxBytes)
            Refuse("the record is longer than " + std::to_string(RecordMaxBytes) + " bytes");
        std::string_view line;
        if (!NextLine(line) || Trim(line) != RecordFirstLine)
            Refuse("a record starts with '" + std::string(RecordFirstLine) + "'");
        TRecordSetup s;
        // The defaults for what the headers leave out: all cells exist, and a player without a
        // line is an empty slot.
        s.CellExists.Fill(1);
        for (int p = 1; p <= MaxPlayers; ++p)
            s.Players[p] = {KindNone, false, 1};
        while (NextLine(line)) {
            if (line.find('\0') != std::string_view::npos)
                Refuse("the record holds a zero byte");
            line = Trim(line);
            // The first blank line ends the headers; what follows is read as moves.
            if (line.empty())
                break;
            const std::size_t colon = line.find(':');
            if (colon == std::string_view::npos)
                Refuse("a header line is 'name: value'");
            Header(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)), s);
        }
        if (!sizeSeen_)
            Refuse("the record gives no size");
        const int headerEnd = line_;
        // The default corners depend on the size and the players, whose lines may come after the
        // holes, so they are filled in only now. Start lines that were given take precedence.
        if (holesSeen_ && !s.CustomStart) {
            s.StartOwners = DefaultStart(s.Width, s.Height, s.Players);
            s.CustomStart = true;
        }
        for (const auto& [at, cell] : startLines_)
            if (s.CellExists(cell.first, cell.second) == 0) {
                // The fault belongs to the start line, which may lie far above the line read last.
                line_ = at;
                Refuse("the start chip on " + CellName(cell.first, cell.second) + " lies on a hole");
            }
        TRecordReplay replay;
        if (const std::string why = replay.Start(s); !why.empty()) {
            // A setup that can't be played is a fault of the headers together, so their last line
            // is named.
            line_ = headerEnd;
            Refuse(why);
        }
        std::size_t moves = 0;
        while (NextLine(line)) {
            if (line.find('\0') != std::string_view::npos)
                Refuse("the record holds a zero byte");
            for (const std::string_view word : Words(line)) {
                // A word such as "12." is a move number. Words never gives an empty word, so
                // back() has a character to look at.
                if (word.back() == '.' && word.size() > 1) {
                    // One more than the greatest number of moves is allowed, because passes after
                    // the last move are numbered as the move to come.
                    const auto n = Number(word.substr(0, word.size() - 1), 1, static_cast<int>(TGameHistory::MaxEntries) + 1);
                    if (!n)
                        Refuse("'" + std::string(word) + "' is no move number");
                    // Passes don't count: after 9 moves and a pass the next number must still be
                    // 10.
                    if (static_cast<std::size_t>(*n) != moves + 1)
                        Refuse("the move numbered " + std::to_string(*n) + " is move " + std::to_string(moves + 1));
                    continue;
                }
                std::string why;
                const auto move = ParseMove(word, &why);
                if (!move)
                    Refuse(why);
                if (!move->Pass && moves >= TGameHistory::MaxEntries)
                    Refuse("more than " + std::to_string(TGameHistory::MaxEntries) + " moves");
                // A faulty pass is named by the move before it and a faulty move by its own
                // number: after 5 moves these are "move 5" and "move 6".
                if (const std::string fault = replay.Play(*move); !fault.empty())
                    Refuse("move " + std::to_string(moves + (move->Pass ? 0 : 1)) + ", " + std::string(word) + ": " +
                           fault);
                moves += move->Pass ? 0 : 1;
            }
        }
        const int ended = replay.Result();
        // The moves decide. A result line is only compared with them, and a record without one is
        // accepted.
        if (result_ && *result_ != ended) {
            line_ = keys_.at("result");
            Refuse("the result says " + ResultText(*result_) + ", the moves give " + ResultText(ended));
        }
        TGameRecord game;
        game.Field = {s.Width, s.Height, s.CellExists};
        game.Players = s.Players;
        game.History = replay.History();
        game.Result = ended;
        game.Date = date_;
        return game;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 0;
    std::map<std::string, int> keys_;
    bool sizeSeen_ = false;
    bool holesSeen_ = false;
    // The line of each start chip with its cell (column, row).
    std::vector<std::pair<int, std::pair<int, int>>> startLines_;
    std::string date_;
    std::optional<int> result_;
};

// Rewrites a clone as its target cell with no offset, so that clones from different neighbours
// compare equal: one from column 1, row 1 by (1, 1) becomes column 2, row 2 by (0, 0). A jump
// keeps its source, because it matters which chip left.
THistoryEntry WithoutCloneSource(THistoryEntry e)
{
    if (IsClone(e.DX, e.DY)) {
        e.Col = static_cast<std::int8_t>(e.Col + e.DX);
        e.Row = static_cast<std::int8_t>(e.Row + e.DY);
        e.DX = e.DY = 0;
    }
    return e;
}

} // namespace

std::optional<std::string> FormatGameRecord(const TGameRecord& g)
{
    TRecordSetup s = SetupOf(g);
    const TGamePosition& start = g.History.StartPosition();
    // The player to move is written only when the turns cannot have started with the first slot.
    bool over = false;
    // 0 stands for a record without a "to move" line and is tried first, then the filled slots in
    // order. A candidate fits when the turns started from it lead to the very start position of
    // the history, with the same player to move and the same quiet turns.
    for (std::uint8_t first = 0; first <= MaxPlayers; ++first) {
        if (first > 0 && s.Players[first].Kind == KindNone)
            continue;
        s.ToMove = first;
        if (FirstTurn(s, start, over) == start)
            break;
        if (first == MaxPlayers)
            return std::nullopt;
    }
    std::vector<std::uint8_t> passes;
    // The passes before the first move. A game that is over at its start gives no turn and so has
    // none.
    if (!over)
        passes = PassesBetween(*RulesOf(s, start), TurnBefore(s.ToMove), start.Current, start.Counts);

    std::string text = std::string(RecordFirstLine) + "\n";
    text += "size: " + std::to_string(s.Width) + "x" + std::to_string(s.Height) + "\n";
    if (const std::string holes = CellList(s.CellExists, s.Width, s.Height, 0); !holes.empty())
        text += "holes: " + holes + "\n";
    if (s.CustomStart)
        for (int p = 1; p <= MaxPlayers; ++p)
            if (const std::string cells = CellList(s.StartOwners, s.Width, s.Height, static_cast<std::uint8_t>(p));
                !cells.empty())
                text += "start " + std::to_string(p) + ": " + cells + "\n";
    if (s.ToMove != 0)
        text += "to move: " + std::to_string(s.ToMove) + "\n";
    for (int p = 1; p <= MaxPlayers; ++p)
        text += "player " + std::to_string(p) + ": " + SlotText(s.Players[p]) + "\n";
    if (!g.Date.empty())
        text += "date: " + g.Date + "\n";
    const std::size_t count = g.History.Cursor();
    // A game stepped back is written only as far as the cursor and as unfinished, since its stored
    // result belongs to moves that are not written.
    const bool toEnd = count == g.History.Entries().size();
    text += "result: " + ResultText(toEnd ? g.Result : -1) + "\n\n";

    // The positions after each move, to find the passes between moves.
    TGameHistory walk;
    // Loads the history at its beginning; each Redo below then brings p one move forward. A
    // history that doesn't load gives no record.
    if (!walk.Load(start, g.History.Entries(), 0, g.Field))
        return std::nullopt;
    const auto order = RulesOf(s, start);
    TGamePosition p = start;
    Writer w;
    for (std::size_t k = 0; k < count; ++k) {
        // These passes were found after the previous move, or before the loop for the first one.
        // They carry the number of the move that follows, as the Reader expects.
        for (std::size_t i = 0; i < passes.size(); ++i)
            w.Turn("--", k + 1);
        const THistoryEntry& e = g.History.Entries()[k];
        w.Turn(FormatMove(e), k + 1);
        // Must come before the passes are worked out, which need the chip counts after this move.
        walk.Redo(p);
        const bool last = k + 1 == count;
        // A finished game stops at its last move, so no passes follow it. In a game that goes on,
        // the players between the mover and the next one to move have passed.
        passes = last && toEnd && g.Result >= 0 ? std::vector<std::uint8_t>{}
                                                 : PassesBetween(*order, e.Player, e.After.Current, p.Counts);
    }
    // Passes after the last move show whose turn it is when the game goes on with someone other
    // than the next in order.
    for (std::size_t i = 0; i < passes.size(); ++i)
        w.Turn("--", count + 1);
    text += w.text;
    if (!w.text.empty())
        text += "\n";
    return text;
}

TRecordReading ParseGameRecord(std::string_view text) { return Reader(text).Read(); }

TGameRecord RecordOfGame(const TGkuvek& e, std::string date)
{
    TGameRecord game;
    game.Field = {e.FieldWidth, e.FieldHeight, e.CellExists};
    std::copy(std::begin(e.Players), std::end(e.Players), game.Players.begin());
    // The whole history is taken, with undone moves and the cursor as they stand.
    game.History = e.History;
    game.Result = e.EndedWith;
    game.Date = std::move(date);
    return game;
}

// Header accepts exactly these words, and a change here needs the same change there. A negative
// result is an unfinished game, 0 a draw, and otherwise it is the winner's number.
std::string ResultText(int result)
{
    if (result < 0)
        return "unfinished";
    if (result == 0)
        return "draw";
    return "player " + std::to_string(result) + " won";
}

bool SameGame(const TGameHistory& a, const TGameHistory& b)
{
    // Undone moves count too: two games at the same cursor differ if the moves beyond it do. Equal
    // sizes are checked first, so the loop can index both lists.
    if (a.StartPosition() != b.StartPosition() || a.Cursor() != b.Cursor() || a.Entries().size() != b.Entries().size())
        return false;
    for (std::size_t k = 0; k < a.Entries().size(); ++k)
        if (WithoutCloneSource(a.Entries()[k]) != WithoutCloneSource(b.Entries()[k]))
            return false;
    return true;
}
