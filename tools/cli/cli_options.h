#pragma once
#include <board.h>
#include <command_options.h>
#include <field_text.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The options of each kuvek-cli command, read before anything runs. The tables are the one place each
// command's options are declared; its help text is made from them.

inline constexpr int MaxGames = 1000000;

struct MatchOptions {
    int Width = 7;
    int Height = 7;
    // Slots 1..4; entry 0 unused.
    std::array<TPlayerRec, MaxPlayers + 1> Players{TPlayerRec{}, {KindComputer, false, 3}, {KindComputer, false, 3},
                                                   {KindNone, false, 1}, {KindNone, false, 1}};
    bool Lightened = false;
    int Games = 1;
    std::optional<std::uint64_t> Seed;
    int Threads = 0; // 0: the machine's cores
    // Per slot, from --threads N,N,...: each slot's own thread count (0: Threads).
    std::array<int, MaxPlayers + 1> SlotThreads{};
    int MoveTimeMs = 1000;
    bool Swap = false;
    int Openings = 0;
    std::optional<double> SlowMs; // print the position of every move that takes longer
    std::string RecordsDir;       // write every game there as a record
};
inline constexpr int MaxThreadsOption = 64;
inline constexpr int MaxMoveTimeMs = 3600000;
inline constexpr int MaxOpeningPlies = 200;
std::vector<CommandOption> MatchOptionTable(MatchOptions& options);
extern const std::string_view MatchUsage;

struct BenchOptions {
    double BudgetSeconds = 20;
    std::string Only;
    int Threads = 0; // 0: the machine's cores
    int EndingGames = 0; // seeded games a match of the endings' share; 0: none
    int EndingMoveTimeMs = 20;
};
inline constexpr int MaxEndingGames = 10000;
inline constexpr double MaxBudgetSeconds = 86400;
std::vector<CommandOption> BenchOptionTable(BenchOptions& options);
extern const std::string_view BenchUsage;

struct LinesOptions {
    int Games = 1;
    bool Blocks = false;
    std::optional<std::uint64_t> Seed;
};
std::vector<CommandOption> LinesOptionTable(LinesOptions& options);
extern const std::string_view LinesUsage;

struct SearchOptions {
    std::optional<FieldText> Position;
    int ToMove = 0;
    int Level = 5;
    bool Lightened = false;
    std::optional<std::uint64_t> Seed;
    int Threads = 0; // 0: the machine's cores
    int MoveTimeMs = 1000;
};
std::vector<CommandOption> SearchOptionTable(SearchOptions& options);
extern const std::string_view SearchUsage;
// What the table alone cannot see: a position given, and a player to move who has chips and a move there.
// Throws an OptionError.
void CheckSearchOptions(const SearchOptions& options);

// "--move-time MS": 1 to MaxMoveTimeMs; a budget below the engine's least (MinMoveTimeMs) counts as that.
int ParseMoveTime(std::string_view text);
inline constexpr std::string_view MoveTimeHelp =
    "the expert's time for a move in milliseconds, 1 to 3600000 (default 1000; below 10 counts as 10)";

// "--seed S": any unsigned 64-bit number.
std::uint64_t ParseSeed(std::string_view text);
