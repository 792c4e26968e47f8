/*
 * Keeps the settings of each networking command in a plain struct whose member initialisers are
 * the defaults, so an option left out keeps its value here. Beside each struct stand a function
 * that makes an option table from a reference to it and a usage text. The option structs share no
 * state with one another.
 */
#pragma once
#include <board.h>
#include <command_options.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The options of kuvek-cli host and join.

enum class NetSlot { Absent, Network, Computer };
struct HostSlot {
    NetSlot Kind = NetSlot::Absent;
    TPlayerRec Computer{KindComputer, false, 3};
};

struct HostOptions {
    std::string Address; // empty: every address
    int Port = 7373;
    std::string Code; // empty: a new one
    int Width = 9, Height = 9;
    // Element 0 is an absent placeholder, so a player's number is the index: by default player 1
    // comes over the network, player 2 is a computer, and 3 and 4 are absent.
    std::array<HostSlot, MaxPlayers + 1> Players{HostSlot{}, {NetSlot::Network}, {NetSlot::Computer}, {}, {}};
    int Games = 1;
    int AwaySeconds = 60;
    int AwayLevel = 3;
    int MoveTimeMs = 1000;
    bool ReportLatency = false;
    bool Announce = true;
    int AnnouncePort = 7374;
    bool Trace = false;
};
std::vector<CommandOption> HostOptionTable(HostOptions& options);
extern const std::string_view HostUsage;

struct JoinOptions {
    std::string Address;
    int Port = 7373;
    std::string Code;
    TPlayerRec Player{KindComputer, false, 3};
    std::string Name; // empty: the player's slot ("c5")
    int MoveTimeMs = 1000;
    int RejoinSeconds = 0;
    bool Trace = false;
};
std::vector<CommandOption> JoinOptionTable(JoinOptions& options);
extern const std::string_view JoinUsage;

struct GamesOptions {
    int Seconds = 3;
    int AnnouncePort = 7374;
};
std::vector<CommandOption> GamesOptionTable(GamesOptions& options);
extern const std::string_view GamesUsage;

// "ADDR:PORT", "[IPv6]:PORT" or "NAME:PORT"; a port of 0 only where `anyPort`.
void ParseAddressPort(std::string_view text, std::string& address, int& port, bool anyPort);
