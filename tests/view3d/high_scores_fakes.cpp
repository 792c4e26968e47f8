/*
 * Keeps high scores in memory and answers the name box from a script, so that score tests need
 * neither files nor windows. An update runs the hook, reads the section afresh and lets the
 * caller's change decide; the result is stored only if the change agrees and writes are not set to
 * fail.
 */
#include "high_scores_fakes.h"

#include <utility>

THighTable DefaultTable()
{
    THighTable t;
    for (int k = 1; k <= HighScoreEntries; ++k)
        t.Names[k] = "Nobody";
    return t;
}

THighTable TableOf(const std::vector<int>& scores)
{
    THighTable t = DefaultTable();
    for (int k = 1; k <= HighScoreEntries; ++k) {
        t.Names[k] = "n" + std::to_string(k);
        t.Scores[k] = k <= static_cast<int>(scores.size()) ? scores[k - 1] : 0;
    }
    return t;
}

// Entry 0 is skipped, so index 0 of the result is rank 1.
std::vector<int> ScoresOf(const THighTable& table) { return {table.Scores.begin() + 1, table.Scores.end()}; }
std::vector<std::string> NamesOf(const THighTable& table) { return {table.Names.begin() + 1, table.Names.end()}; }

THighTable FakeHighStore::Load(const std::string& section) const
{
    const auto found = sections.find(section);
    return found == sections.end() ? DefaultTable() : found->second;
}

bool FakeHighStore::Update(const std::string& section, const std::function<bool(THighTable&)>& change,
                           THighTable& table)
{
    // The hook is emptied before it runs, so it fires for one update only.
    if (meanwhile)
        std::exchange(meanwhile, nullptr)();
    table = Load(section);
    // A refused change is no failure: nothing is written, and the caller still gets the fresh
    // table.
    if (!change(table))
        return true;
    ++writes;
    if (failWrites)
        return false;
    sections[section] = table;
    return true;
}

std::string FakeHighHost::InputBox(const std::string& caption, const std::string& prompt, const std::string& text)
{
    asked.push_back(caption + " | " + prompt + " | " + text);
    if (whileOpen)
        whileOpen();
    if (answers.empty())
        return text;
    std::string answer = answers.front();
    answers.erase(answers.begin());
    return answer;
}
