#pragma once
#include "high_scores.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// The store as a map of sections; missing sections read as the defaults, and writes can be made to fail.
// `meanwhile` runs before each update reads the table, as another window's entries would.
class FakeHighStore : public HighScoreStore {
public:
    THighTable Load(const std::string& section) const override;
    bool Update(const std::string& section, const std::function<bool(THighTable&)>& change,
                THighTable& table) override;
    std::string FileName() const override { return "/nowhere/kuvek.ini"; }

    std::map<std::string, THighTable> sections;
    bool failWrites = false;
    std::function<void()> meanwhile;
    int writes = 0;
};

// Answers the input box from a script (or a hook that runs while the box is open) and records the rest.
class FakeHighHost : public HighScoreHost {
public:
    std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& text) override;
    void ShowError(const std::string& text) override { errors.push_back(text); }
    void ShowLines(const std::vector<std::string>& lines) override { memo = lines; }

    std::vector<std::string> answers; // consumed in order; when empty the box is cancelled
    std::function<void()> whileOpen;
    std::vector<std::string> asked;   // caption | prompt | text of every box
    std::vector<std::string> errors;
    std::vector<std::string> memo;
};

THighTable DefaultTable();
// Entries 1..15 with these scores (fewer given: the rest 0) named "n1".."n15".
THighTable TableOf(const std::vector<int>& scores);
std::vector<int> ScoresOf(const THighTable& table);
std::vector<std::string> NamesOf(const THighTable& table);
