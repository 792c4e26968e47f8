/*
 * Turns the words of the host, join and games commands into their option objects. Each table pairs
 * an option with a handler that writes into the object passed in, and the parsers above check the
 * form of sizes, computers, seat lists and addresses and throw OptionError on a bad one. What
 * needs Qt, such as the check of the listening address and of the room code, is left to the
 * commands, which read these objects afterwards.
 */
#include "net_options.h"

#include <number_option.h>

namespace {

void ParseSize(std::string_view text, int& width, int& height)
{
    // The first x divides columns from rows: "9x7" gives a width of 9 and a height of 7.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos)
        throw OptionError("--size: '" + std::string(text) + "' is not COLUMNSxROWS");
    width = ParseNumber("--size (columns)", text.substr(0, x), 2, MaxColumns);
    height = ParseNumber("--size (rows)", text.substr(x + 1), 2, MaxRows);
}

// "c3", "c2l": a computer as kuvek-cli match writes it.
TPlayerRec ParseComputer(std::string_view option, std::string_view token)
{
    // Serves both --players and --player; option is only the name put into the messages. "c6l"
    // passes as level 6 lightened, while "c12" is refused, since a third character must be an l.
    const bool lightened = token.size() == 3 && token[2] == 'l';
    if (token.size() >= 2 && token[0] == 'c' && (token.size() == 2 || lightened)) {
        const int level = ParseNumber(std::string(option) + " (level)", token.substr(1, 1), 1, 6);
        return {KindComputer, lightened, static_cast<std::uint8_t>(level)};
    }
    throw OptionError(std::string(option) + ": '" + std::string(token) + "' is no computer (cL or cLl)");
}

// Here n is a network seat and x an absent one, whereas kuvek-cli match uses n for absent. All
// entries from 1 to MaxPlayers are written, so no default seat survives a shorter list.
void ParseHostSlots(std::string_view text, HostOptions& o)
{
    int slot = 0, network = 0, taking = 0;
    std::size_t at = 0;
    for (;;) {
        const std::size_t comma = text.find(',', at);
        // Tested before the write, so a surplus token never indexes past MaxPlayers.
        if (++slot > MaxPlayers)
            throw OptionError("--players: more than " + std::to_string(MaxPlayers) + " slots");
        // Without a further comma the token is the rest of the text. A trailing comma leaves an
        // empty token, which ends up in ParseComputer and is refused there.
        const std::string_view token = text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
        if (token == "n")
            o.Players[slot] = {NetSlot::Network};
        else if (token == "x")
            o.Players[slot] = {NetSlot::Absent};
        else
            o.Players[slot] = {NetSlot::Computer, ParseComputer("--players", token)};
        // network counts the seats open to joiners, taking all seats that play: "n,c3" gives 1 and
        // 2 and passes.
        network += o.Players[slot].Kind == NetSlot::Network;
        taking += o.Players[slot].Kind != NetSlot::Absent;
        if (comma == std::string_view::npos)
            break;
        at = comma + 1;
    }
    // Absent seats add to neither count, so the check below holds for the filled array too.
    for (++slot; slot <= MaxPlayers; ++slot)
        o.Players[slot] = {NetSlot::Absent};
    // "c3,c3" fails because nobody could join, and "n" alone because one seat makes no game.
    if (network == 0 || taking < 2)
        throw OptionError("--players: give at least one network slot (n) and two slots that play (n, cL, cLl; x absent)");
}

} // namespace

// anyPort allows port 0, which asks for a free port and makes sense only for listening. The
// address is stored before the port is parsed, so it has already changed when a bad port is
// reported.
void ParseAddressPort(std::string_view text, std::string& address, int& port, bool anyPort)
{
    // The last colon is the one before the port, as an IPv6 address has colons itself:
    // "[::1]:7373" splits at index 5 into "[::1]" and "7373".
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos)
        throw OptionError("'" + std::string(text) + "' is not ADDRESS:PORT");
    std::string_view host = text.substr(0, colon);
    // The brackets only keep the address apart from the port and are dropped, leaving "::1". An
    // empty host part, as in ":7373", is let through: the host command then uses its default
    // address and the join command refuses it.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    address = std::string(host);
    port = ParseNumber("port", text.substr(colon + 1), anyPort ? 0 : 1, 65535);
}

// The 'hosting' line quoted here is put together in RunHostCommand; the two must stay alike.
const std::string_view HostUsage =
    "usage: kuvek-cli host [--listen ADDR:PORT] [--code CODE] [--size WxH] [--players SLOTS] [--games N]\n"
    "                      [--away-seconds S] [--away-level L] [--move-time MS] [--report-latency]\n"
    "                      [--no-announce] [--announce-port P] [--trace]\n"
    "Hosts a network game: prints 'hosting ADDR:PORT code CODE', waits until every network slot has a player,\n"
    "plays the games, prints each result as kuvek-cli match does and the score line. While seats are free the\n"
    "game is announced on the local network of the address listened on (never on loopback).\n";

// The handlers refer to o, which must outlive the table. The defaults named in the help texts are
// not set here but must already be in HostOptions, and the ranges are repeated in the ParseNumber
// calls, so a change to one needs the other. The room code is stored as typed; RunHostCommand
// normalizes it.
std::vector<CommandOption> HostOptionTable(HostOptions& o)
{
    return {
        {"listen", "ADDR:PORT", "address and port to listen on (default every address, port 7373; port 0 a free one)",
         [&o](std::string_view v) { ParseAddressPort(v, o.Address, o.Port, true); }},
        {"code", "CODE", "the room code, six characters of 23456789ABCDEFGHJKMNPQRSTUVWXYZ (default a new one)",
         [&o](std::string_view v) { o.Code = std::string(v); }},
        {"size", "WxH", "field of W columns (2-11) by H rows (2-9); default 9x9",
         [&o](std::string_view v) { ParseSize(v, o.Width, o.Height); }},
        {"players", "SLOTS", "up to four comma-separated slots: n a network player, cL a computer of level L "
                             "(1-5, 6 the expert), cLl lightened, x absent (default n,c3)",
         [&o](std::string_view v) { ParseHostSlots(v, o); }},
        {"games", "N", "games to play, 1 to 1000000 (default 1)",
         [&o](std::string_view v) { o.Games = ParseNumber("--games", v, 1, 1000000); }},
        {"away-seconds", "S", "a player who left is played by the computer after S seconds, 0 to 3600 (default 60)",
         [&o](std::string_view v) { o.AwaySeconds = ParseNumber("--away-seconds", v, 0, 3600); }},
        {"away-level", "L", "the level of that computer, 1 to 6 (default 3)",
         [&o](std::string_view v) { o.AwayLevel = ParseNumber("--away-level", v, 1, 6); }},
        {"move-time", "MS", "the expert's time for a move in milliseconds, 1 to 3600000 (default 1000)",
         [&o](std::string_view v) { o.MoveTimeMs = ParseNumber("--move-time", v, 1, 3600000); }},
        {"report-latency", "", "print the median and worst time from a move request to its arrival at every joiner",
         [&o](std::string_view) { o.ReportLatency = true; }},
        {"no-announce", "", "do not announce the game on the local network",
         [&o](std::string_view) { o.Announce = false; }},
        {"announce-port", "P", "the UDP port of the announcement, 1 to 65535 (default 7374)",
         [&o](std::string_view v) { o.AnnouncePort = ParseNumber("--announce-port", v, 1, 65535); }},
        {"trace", "", "print every move ('move GAME N PLAYER C,R-C,R') and every change of a seat ('seat S STATE')",
         [&o](std::string_view) { o.Trace = true; }},
    };
}

const std::string_view JoinUsage =
    "usage: kuvek-cli join ADDR:PORT --code CODE [--player cL] [--name NAME] [--move-time MS]\n"
    "                      [--rejoin-seconds S] [--trace]\n"
    "Takes a free seat of a hosted game and plays it with a computer; prints each game's result as the host saw\n"
    "it and the score line. Exit status 2 for a wrong code, a full game or a host of another version.\n";

// The code is stored as typed here too, and RunJoinCommand trims it and makes it upper case. The
// limit of 3600 for --rejoin-seconds also keeps the later conversion to milliseconds within an
// int.
std::vector<CommandOption> JoinOptionTable(JoinOptions& o)
{
    return {
        {"code", "CODE", "the host's room code", [&o](std::string_view v) { o.Code = std::string(v); }},
        {"player", "cL", "the computer that plays the seat: cL of level L (1-5, 6 the expert), cLl lightened (default c3)",
         [&o](std::string_view v) { o.Player = ParseComputer("--player", v); }},
        {"name", "NAME", "the name the others see (default the --player slot)",
         [&o](std::string_view v) { o.Name = std::string(v); }},
        {"move-time", "MS", "the expert's time for a move in milliseconds, 1 to 3600000 (default 1000)",
         [&o](std::string_view v) { o.MoveTimeMs = ParseNumber("--move-time", v, 1, 3600000); }},
        {"rejoin-seconds", "S", "a connection lost in a game is tried again for S seconds, 0 to 3600 (default 0)",
         [&o](std::string_view v) { o.RejoinSeconds = ParseNumber("--rejoin-seconds", v, 0, 3600); }},
        {"trace", "", "print every move that arrives ('move GAME N PLAYER C,R-C,R'), 'lost' and 'rejoined SEAT'",
         [&o](std::string_view) { o.Trace = true; }},
    };
}

// RunGamesCommand prints the line in this form, field by field, so a change there belongs here as
// well.
const std::string_view GamesUsage =
    "usage: kuvek-cli games [--seconds S] [--announce-port P]\n"
    "Listens for games announced on the local network for S seconds and prints each as\n"
    "'game ADDR:PORT host NAME field WxH free N'.\n";

// At least one second is required, because the listening time is also the whole running time of
// the command. The port has to match the one the host announces on, and 0 is excluded since a free
// port would hear nothing.
std::vector<CommandOption> GamesOptionTable(GamesOptions& o)
{
    return {
        {"seconds", "S", "how long to listen, 1 to 3600 (default 3)",
         [&o](std::string_view v) { o.Seconds = ParseNumber("--seconds", v, 1, 3600); }},
        {"announce-port", "P", "the UDP port of the announcements, 1 to 65535 (default 7374)",
         [&o](std::string_view v) { o.AnnouncePort = ParseNumber("--announce-port", v, 1, 65535); }},
    };
}
