#pragma once
#include <high_table.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class tgLines;

// The part of the settings store the tables live in: one section per game, "nme1".."nme15" and
// "scr1".."scr15", read with their defaults "Nobody" and 0.
// Another window may share the store: a table is read afresh for each entry.
class HighScoreStore {
public:
    virtual ~HighScoreStore() = default;
    // The table as the store holds it now.
    virtual THighTable Load(const std::string& section) const = 0;
    // Under the store's lock: the table read afresh goes to `change`, which enters into it and tells
    // whether there is anything to write; then the file is written whole. `table` is the table as
    // changed, also when it could not be written: false then, and the old file stays.
    virtual bool Update(const std::string& section, const std::function<bool(THighTable&)>& change,
                        THighTable& table) = 0;
    virtual std::string FileName() const = 0;
};

// What the tables need of the window.
class HighScoreHost {
public:
    virtual ~HighScoreHost() = default;
    // The modal input box: the entered text, or `text` when it is cancelled.
    virtual std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& text) = 0;
    virtual void ShowError(const std::string& text) = 0;
    // Replaces the lines of the table's memo.
    virtual void ShowLines(const std::vector<std::string>& lines) = 0;
};

// "LinesHigh" for Lines, "BlocksHigh" for Blocks.
std::string HighSectionOf(const tgLines& game);

// At most one line of printable text, at most HighNameLength code points; broken UTF-8 goes.
std::string BoundedName(const std::string& name);
// A table as it can be trusted: names bounded, a negative score counts as 0. The order is kept.
THighTable Bounded(THighTable table);
// "Nobody  :  0"
std::string HighScoreLine(const THighTable& table, int k);

// The table of the game in play, kept in memory (the window's one copy) and in its section of the store.
class THighScoreBoard {
public:
    THighScoreBoard(HighScoreStore& store, HighScoreHost& host);

    // Also switches the table to that section (the current game's).
    void LoadHighScores(const std::string& section);
    void LoadHighScores() { LoadHighScores(Section); }
    // False, after an error box, when the store could not be written.
    bool StoreHighScores();
    void ShowHighScores();

    // A finished game's score against its own game's table as the store holds it (another window may have
    // entered scores since; the player may have swapped games while the last move was shown). A score enters
    // above the first entry it is strictly greater than; the player is asked for a name; entry 15 drops out;
    // the entry goes into the table read afresh under the store's lock. Returns the rank, 0 if none.
    int CheckHighScore(std::int32_t score, const std::string& section);

    std::string Section = "LinesHigh";
    THighTable Table;

private:
    bool Write(const std::string& section, const std::function<bool(THighTable&)>& change, THighTable& table);

    HighScoreStore& store_;
    HighScoreHost& host_;
};
