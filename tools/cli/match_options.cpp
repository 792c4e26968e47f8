/*
 * Turns the words of the match command line into a MatchOptions. MatchOptionTable pairs each
 * option with a handler that writes straight into the caller's object, and the parsers above it
 * check the form of a value and throw OptionError when it is wrong. The comma lists of players and
 * threads are read the same way: slots count from 1, and each turn of the loop takes the text up
 * to the next comma.
 */
#include "cli_options.h"

#include <number_option.h>

namespace {

// "7x9": columns and rows of the field.
void ParseSize(std::string_view text, MatchOptions& o)
{
    // The first x splits the text: "7x9" gives x = 1, so "7" is the width and "9" the height. With
    // "7x9x2" the rows part is "9x2", which is left to ParseNumber.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos)
        throw OptionError("--size: '" + std::string(text) + "' is not COLUMNSxROWS");
    o.Width = ParseNumber("--size (columns)", text.substr(0, x), 2, MaxColumns);
    o.Height = ParseNumber("--size (rows)", text.substr(x + 1), 2, MaxRows);
}

// One slot: "n" absent, "cL" a computer of level L (6 the expert), "cLl" a lightened one. Humans play no move here.
TPlayerRec ParseSlot(std::string_view token)
{
    if (token == "n")
        return {KindNone, false, 1};
    if (token == "h")
        throw OptionError("--players: a human plays no move here; give at least two computer slots (cL or cLl) "
                          "and n for absent ones");
    // A third character counts only if it is an l: "c3l" is level 3 lightened, while "c34" is
    // neither two long nor lightened and falls through to the last throw.
    const bool lightened = token.size() == 3 && token[2] == 'l';
    if (token.size() >= 2 && token[0] == 'c' && (token.size() == 2 || lightened)) {
        // Exactly one character goes in as the level. The test above does not look at whether it
        // is a digit, so "cx" gets this far and is left to ParseNumber.
        const int level = ParseNumber("--players (level)", token.substr(1, 1), 1, 6);
        return {KindComputer, lightened, static_cast<std::uint8_t>(level)};
    }
    throw OptionError("--players: '" + std::string(token) + "' is no slot (cL, cLl or n)");
}

// Fills every entry from 1 to MaxPlayers, so nothing stays from the defaults or from an earlier
// --players.
void ParseSlots(std::string_view text, MatchOptions& o)
{
    int slot = 0;
    std::size_t at = 0;
    for (;;) {
        const std::size_t comma = text.find(',', at);
        // The count goes up before the test and the test comes before the write, so the first
        // token lands at index 1 and a surplus one never reaches the array.
        if (++slot > MaxPlayers)
            throw OptionError("--players: more than " + std::to_string(MaxPlayers) + " slots");
        // With "c3,n" the comma is at 2, so "c3" is taken and at becomes 3; then no comma is found
        // and the rest, "n", is the last slot. A trailing comma gives an empty token, which
        // ParseSlot refuses.
        o.Players[slot] = ParseSlot(text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
        if (comma == std::string_view::npos)
            break;
        at = comma + 1;
    }
    // slot still stands on the last entry filled, hence the increment before the loop.
    for (++slot; slot <= MaxPlayers; ++slot)
        o.Players[slot] = {KindNone, false, 1};
    // Counted over the finished array, so absent slots may stand anywhere: "n,c3,n,c2" has two
    // computers and passes, "c3,n" has one and does not.
    int computers = 0;
    for (int p = 1; p <= MaxPlayers; ++p)
        computers += o.Players[p].Kind == KindComputer;
    if (computers < 2)
        throw OptionError("--players: give at least two computer slots (cL or cLl) and n for absent ones");
}

// "4" every slot's threads, "4,1" the slots' own in slot order (slots left out take the first).
void ParseThreads(std::string_view text, MatchOptions& o)
{
    int slot = 0;
    std::size_t at = 0;
    for (;;) {
        const std::size_t comma = text.find(',', at);
        if (++slot > MaxPlayers)
            throw OptionError("--threads: more than " + std::to_string(MaxPlayers) + " counts");
        const int n = ParseNumber("--threads", text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at),
                                  1, MaxThreadsOption);
        // "4,1" sets Threads to 4, SlotThreads[1] to 4 and SlotThreads[2] to 1. Entries after the
        // last count are not written here; Threads keeps the first count for them.
        if (slot == 1)
            o.Threads = n;
        o.SlotThreads[static_cast<std::size_t>(slot)] = n;
        if (comma == std::string_view::npos)
            break;
        at = comma + 1;
    }
}

} // namespace

const std::string_view MatchUsage =
    "usage: kuvek-cli match [--size WxH] [--players SLOTS] [--lightened] [--games N] [--seed S] [--threads N]\n"
    "                       [--move-time MS] [--swap] [--openings N] [--slow MS] [--records DIR]\n"
    "Plays whole games between computer slots through the engine's own turn driver and prints each result,\n"
    "the totals and each slot's score (a win 1, a draw shared among the drawn). Exit status 1 if a game did\n"
    "not end.\n";

// The handlers hold a reference to o, so o must outlive the table, and nothing is written until a
// handler is called. Options with an empty value name ignore their argument and just set a flag.
std::vector<CommandOption> MatchOptionTable(MatchOptions& o)
{
    return {
        {"size", "WxH", "field of W columns (2-11) by H rows (2-9); default 7x7",
         [&o](std::string_view v) { ParseSize(v, o); }},
        {"players", "SLOTS", "up to four comma-separated slots: cL computer of level L (1-5, 6 the expert), "
                             "cLl lightened, n absent (default c3,c3)",
         [&o](std::string_view v) { ParseSlots(v, o); }},
        {"lightened", "", "lighten every computer", [&o](std::string_view) { o.Lightened = true; }},
        {"games", "N", "games to play, 1 to 1000000 (default 1)",
         [&o](std::string_view v) { o.Games = ParseNumber("--games", v, 1, MaxGames); }},
        {"seed", "S", "repeatable run: the random series starts from S (0 to 2^64-1)",
         [&o](std::string_view v) { o.Seed = ParseSeed(v); }},
        {"threads", "N[,N...]", "threads of the computer's search, 1 to 64 (default: the machine's cores); a list "
                                "gives each slot its own, in slot order, the first for slots left out",
         [&o](std::string_view v) { ParseThreads(v, o); }},
        {"move-time", "MS", MoveTimeHelp, [&o](std::string_view v) { o.MoveTimeMs = ParseMoveTime(v); }},
        {"swap", "", "the slots move on one seat each game, so that every slot plays every seat",
         [&o](std::string_view) { o.Swap = true; }},
        {"openings", "N", "each round of seats starts after N random moves drawn from the seed, drawn again until every "
                             "player still has chips, a move and at most two chips less than another, no move takes "
                             "all of a player's chips, and with two players neither can force that within its next "
                             "three moves (0 to 200)",
         [&o](std::string_view v) { o.Openings = ParseNumber("--openings", v, 0, MaxOpeningPlies); }},
        {"slow", "MS", "print the position before every move that took longer than MS milliseconds (0 to 3600000)",
         [&o](std::string_view v) { o.SlowMs = ParseNumber<double>("--slow", v, 0, MaxMoveTimeMs); }},
        {"records", "DIR", "write every game as a record, DIR/game-0001.kuvek and on (the folder is made)",
         [&o](std::string_view v) { o.RecordsDir = std::string(v); }},
    };
}

// Needs the 64-bit form of ParseNumber, since the upper limit does not fit an int.
std::uint64_t ParseSeed(std::string_view text)
{
    return ParseNumber<std::uint64_t>("--seed", text, 0, UINT64_MAX);
}
