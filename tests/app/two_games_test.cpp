// Two games on one store, each entering high scores through the check and the input box of a finished
// game (the game's score feed): no entry of either is lost, and each shows the other's.
#include "run_program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

// Entry k of a table as the store holds it: "nme<k>" and "scr<k>" of the section.
std::map<int, std::pair<std::string, std::string>> StoredTable(const std::string& file, const std::string& section)
{
    std::ifstream in(file);
    std::map<int, std::pair<std::string, std::string>> table;
    std::string line, current;
    while (std::getline(in, line)) {
        if (!line.empty() && line.front() == '[') {
            current = line.substr(1, line.size() - 2);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (current != section || equals == std::string::npos || equals < 4)
            continue;
        const std::string stem = line.substr(0, 3);
        const int k = std::atoi(line.substr(3, equals - 3).c_str());
        (stem == "nme" ? table[k].first : table[k].second) = line.substr(equals + 1);
    }
    return table;
}

} // namespace

TEST(TwoGames, EveryScoreEnteredFromEitherGameIsInTheTableAfterwards)
{
    char folder[] = "/tmp/kuvek-two-games-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::vector<std::string> env{std::string("XDG_CONFIG_HOME=") + folder, "KUVEK_SCORE_FEED=1"};
    RunningProgram first(KUVEK_GAME_PATH, {}, env), second(KUVEK_GAME_PATH, {}, env);
    ASSERT_TRUE(first.Started() && second.Started());
    RunningProgram* games[] = {&first, &second};

    // In turns, each game entering a higher score than the last: every entry goes to the top, and the
    // other game's entries must stay below it although that game read the table before them.
    std::vector<std::pair<std::string, int>> entered;
    for (int round = 0; round < 7; ++round) {
        for (int g = 0; g < 2; ++g) {
            const std::string name = std::string(g == 0 ? "Ann" : "Bo") + std::to_string(round);
            const int score = 100 + 10 * static_cast<int>(entered.size());
            ASSERT_TRUE(games[g]->Write("LinesHigh\t" + name + "\t" + std::to_string(score) + "\n"));
            const std::string shown = games[g]->ReadUntil("\n\n", 120000);
            ASSERT_FALSE(shown.empty()) << "game " << g << " gave no answer for " << name;
            EXPECT_EQ(shown.rfind("rank 1\n" + name + "  :  " + std::to_string(score) + "\n", 0), 0u) << shown;
            for (const auto& [before, at] : entered)
                EXPECT_NE(shown.find(before + "  :  " + std::to_string(at) + "\n"), std::string::npos)
                    << name << " shows " << before << ":\n" << shown;
            entered.emplace_back(name, score);
        }
    }
    EXPECT_EQ(first.Finish(), 0);
    EXPECT_EQ(second.Finish(), 0);

    const std::string store = std::string(folder) + "/kuvek.ini";
    const auto table = StoredTable(store, "LinesHigh");
    for (std::size_t i = 0; i < entered.size(); ++i) {
        const int k = static_cast<int>(entered.size() - i);
        ASSERT_EQ(table.count(k), 1u) << k;
        EXPECT_EQ(table.at(k).first, entered[i].first) << k;
        EXPECT_EQ(table.at(k).second, std::to_string(entered[i].second)) << k;
    }
    std::remove(store.c_str());
    std::remove((store + ".lock").c_str());
    rmdir(folder);
}

// The feed used to read a line of any length and to write a table into any section it was given: it touches
// nothing but the high-score tables now, and holds no more than a line of a sane length.
TEST(TwoGames, TheScoreFeedTouchesOnlyTheHighScoreTables)
{
    char folder[] = "/tmp/kuvek-score-feed-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::vector<std::string> env{std::string("XDG_CONFIG_HOME=") + folder, "KUVEK_SCORE_FEED=1"};
    RunningProgram game(KUVEK_GAME_PATH, {}, env);
    ASSERT_TRUE(game.Started());
    for (const std::string& line : {std::string("settings\tAnn\t1\n"), std::string("players\tAnn\t7\n"),
                                    std::string("LinesHigh\tAnn\t-5\n"), std::string("LinesHigh\tAnn\tlots\n"),
                                    std::string("LinesHigh\t") + std::string(300000, 'x') + "\t5\n"}) {
        ASSERT_TRUE(game.Write(line));
        EXPECT_EQ(game.ReadUntil("\n\n", 120000), "refused\n\n") << line.substr(0, 40);
    }
    ASSERT_TRUE(game.Write("LinesHigh\tBo\t40\n"));
    const std::string shown = game.ReadUntil("\n\n", 120000);
    EXPECT_EQ(shown.rfind("rank 1\nBo  :  40\n", 0), 0u) << shown;
    EXPECT_EQ(game.Finish(), 0);
    const std::string store = std::string(folder) + "/kuvek.ini";
    const std::string text = FileText(store);
    EXPECT_EQ(text.find("[settings]"), std::string::npos) << text;
    EXPECT_EQ(text.find("[players]"), std::string::npos) << text;
    EXPECT_EQ(text.find("xxx"), std::string::npos);
    EXPECT_NE(text.find("nme1=Bo"), std::string::npos) << text;
    std::remove(store.c_str());
    std::remove((store + ".lock").c_str());
    ::rmdir(folder);
}
