/*
 * Runs the host, join and games commands. Each reads its options first and returns early if that
 * yields an exit status, then makes a QCoreApplication, sets up one network object, connects its
 * signals to lambdas that print, and stays in the event loop until a signal or a timer quits it.
 * Many of the lambdas refer to locals of the command, which are alive because app.exec() runs
 * inside the same function. Lines meant for the reader or a script go to stdout, errors to stderr.
 */
#include "commands.h"
#include "net_options.h"

#include <kuvek_version.h>
#include <number_option.h>
#include <game_list.h>
#include <net_host.h>
#include <net_joiner.h>
#include <room_code.h>

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <array>
#include <memory>
#include <cstdio>

namespace {

// The length is passed along, so the version text needs no closing null.
QString Version() { return QString::fromLatin1(KuvekVersion.data(), qsizetype(KuvekVersion.size())); }

// Any stands for IPv4 and IPv6 together; it is shown in its IPv6 form, every other address as it
// is.
QString ShownAddress(const QHostAddress& address, quint16 port)
{
    return AddressWithPort(address == QHostAddress::Any ? QHostAddress(QHostAddress::AnyIPv6) : address, port);
}

// The flush matters when stdout is a pipe or a file: the line would otherwise sit in the buffer
// while the event loop runs on, and a program waiting for it would see nothing.
void PrintLine(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// Game 1, move 12, player 2 from 3,4 to 3,5 reads "move 1 12 2 3,4-3,5".
QString MoveLine(int game, int n, int player, int fromCol, int fromRow, int toCol, int toRow)
{
    return QStringLiteral("move %1 %2 %3 %4,%5-%6,%7").arg(game).arg(n).arg(player).arg(fromCol).arg(fromRow).arg(toCol).arg(toRow);
}

// These words are part of the --trace output. The return after the switch covers a value outside
// the named states.
const char* SeatStateName(TSeatState state)
{
    switch (state) {
    case TSeatState::Unused: return "none";
    case TSeatState::Waiting: return "waiting";
    case TSeatState::Playing: return "playing";
    case TSeatState::Away: return "away";
    case TSeatState::Computer: return "computer";
    }
    return "none";
}

} // namespace

// Returns 2 when the address, the code or the listening fails, 1 when a result line reported an
// unfinished game, otherwise 0; an early end of the option reading brings its own status.
int RunHostCommand(int argc, char** argv)
{
    HostOptions options;
    if (const std::optional<int> exit = ReadCommandLine("kuvek-cli host", HostUsage, Words(argc, argv), HostOptionTable(options)))
        return *exit;
    // Qt is shown the program name only, so it does not take the command's options for its own.
    // QCoreApplication keeps a reference to the count, so qtArgc has to outlive app.
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    THostConfig config;
    // An empty address or "*" leaves the default of THostConfig in place. Anything else must be a
    // numeric address: QHostAddress looks up no names, so "localhost" is null and ends with status
    // 2.
    if (!options.Address.empty() && options.Address != "*") {
        config.Address = QHostAddress(QString::fromStdString(options.Address));
        if (config.Address.isNull()) {
            std::fprintf(stderr, "kuvek-cli host: --listen: '%s' is no address\n", options.Address.c_str());
            return 2;
        }
    }
    config.Port = quint16(options.Port);
    if (!options.Code.empty()) {
        config.Code = NormalRoomCode(QString::fromStdString(options.Code));
        if (config.Code.isEmpty()) {
            std::fprintf(stderr, "kuvek-cli host: --code: '%s' is not six characters of %s\n", options.Code.c_str(),
                         RoomCodeAlphabet);
            return 2;
        }
    }
    config.Width = options.Width;
    config.Height = options.Height;
    // Options and config both number the seats from 1.
    for (int p = 1; p <= MaxPlayers; ++p) {
        const HostSlot& slot = options.Players[p];
        config.Seats[p] = {slot.Kind == NetSlot::Network    ? TSeatKind::Network
                           : slot.Kind == NetSlot::Computer ? TSeatKind::Computer
                                                            : TSeatKind::None,
                           slot.Computer.Level, slot.Computer.Lightened};
    }
    config.Games = options.Games;
    // The option allows at most 3600 seconds, so the product stays at 3600000 and fits an int.
    config.AwayMs = options.AwaySeconds * 1000;
    config.AwayLevel = options.AwayLevel;
    config.MoveTimeMs = options.MoveTimeMs;
    config.MeasureLatency = options.ReportLatency;
    config.AppVersion = Version();
    config.Announce = options.Announce;
    config.AnnouncePort = quint16(options.AnnouncePort);

    // The config must be complete here, as the host is built from it. Being declared after app,
    // the host is also destroyed before it.
    TNetHost host(config);
    QString error;
    if (!host.Listen(&error)) {
        std::fprintf(stderr, "kuvek-cli host: cannot listen on %s: %s\n",
                     ShownAddress(config.Address, config.Port).toUtf8().constData(), error.toUtf8().constData());
        return 2;
    }
    // Address, port and code are asked of the host, not taken from the options: port 0 means a
    // free one, and without --code the host has a code of its own.
    PrintLine(QStringLiteral("hosting %1 code %2").arg(ShownAddress(host.Address(), host.Port()), host.Code()));
    if (options.Trace) {
        const QStringList targets = host.AnnounceTargets();
        PrintLine(targets.isEmpty() ? QStringLiteral("announcing nowhere")
                                    : QStringLiteral("announcing to %1").arg(targets.join(QLatin1Char(' '))));
        // GamesEnded counts the games already over, so the running one is one more: with none
        // ended, the moves are printed as game 1. The move's number is the length of the move list
        // when the signal arrives.
        QObject::connect(&host, &TNetHost::movePlayed, [&](int player, int fc, int fr, int tc, int tr) {
            PrintLine(MoveLine(host.GamesEnded() + 1, int(host.Moves().size()), player, fc, fr, tc, tr));
        });
        // The lambda below outlives this block, so it holds the array through a shared pointer; a
        // reference to a local array would dangle.
        auto states = std::make_shared<std::array<TSeatState, MaxPlayers + 1>>();
        // Filled before connecting, so that only changes from the present states are printed.
        for (int p = 1; p <= MaxPlayers; ++p)
            (*states)[p] = host.SeatState(p);
        // The signal does not say which seat changed, so all are compared with the remembered
        // states, and several lines may come from one signal.
        QObject::connect(&host, &TNetHost::seatsChanged, [&host, states] {
            for (int p = 1; p <= MaxPlayers; ++p)
                if (host.SeatState(p) != (*states)[p]) {
                    (*states)[p] = host.SeatState(p);
                    PrintLine(QStringLiteral("seat %1 %2").arg(p).arg(QLatin1String(SeatStateName((*states)[p]))));
                }
        });
    }
    bool unfinished = false;
    // The exit status hangs on the words ": unfinished" in the result line, so that wording and
    // this test must change together. Once set, the flag stays set through later games.
    QObject::connect(&host, &TNetHost::gameEnded, [&](int, const QString& line) {
        unfinished = unfinished || line.contains(QStringLiteral(": unfinished"));
        PrintLine(line);
    });
    QObject::connect(&host, &TNetHost::allGamesEnded, [&](const QString& score) {
        if (options.ReportLatency) {
            // A sorted copy gives the worst time at the end and the median at size / 2: for 1, 2,
            // 5 and 9 that is index 2, so 5, the upper of the two middle values. An empty list
            // gives 0 for both, as back() needs an element.
            std::vector<double> ms = host.Latencies();
            std::sort(ms.begin(), ms.end());
            const double median = ms.empty() ? 0.0 : ms[ms.size() / 2], worst = ms.empty() ? 0.0 : ms.back();
            PrintLine(QStringLiteral("latency: median %1 ms, worst %2 ms over %3 requested moves")
                          .arg(median, 0, 'f', 2)
                          .arg(worst, 0, 'f', 2)
                          .arg(ms.size()));
        }
        PrintLine(score);
        // The joiners have the last message; they close, or are closed a moment later.
        host.StopHosting();
        // The event loop has to keep running for that, so quitting waits 200 ms.
        QTimer::singleShot(200, &app, &QCoreApplication::quit);
    });
    app.exec();
    return unfinished ? 1 : 0;
}

// Returns 0 after all games ended. A refusal sets the status in its handler, and missing or
// malformed arguments give 2.
int RunJoinCommand(int argc, char** argv)
{
    JoinOptions options;
    std::vector<std::string_view> words = Words(argc, argv);
    // The host's address comes first, before the options.
    if (!words.empty() && !words.front().starts_with("-")) {
        try {
            // This parse happens outside ReadCommandLine, so its OptionError is caught here. The
            // false demands a port of at least 1, since a joiner cannot connect to "any free
            // port".
            ParseAddressPort(words.front(), options.Address, options.Port, false);
        } catch (const OptionError& e) {
            std::fprintf(stderr, "kuvek-cli join: %s\n", e.what());
            return 2;
        }
        // Only the options may be left for ReadCommandLine.
        words.erase(words.begin());
    }
    if (const std::optional<int> exit = ReadCommandLine("kuvek-cli join", JoinUsage, words, JoinOptionTable(options)))
        return *exit;
    // Catches a missing address word, an address such as ":7373" whose host part is empty, and a
    // missing --code.
    if (options.Address.empty() || options.Code.empty()) {
        std::fprintf(stderr, "kuvek-cli join: give the host as ADDR:PORT and its --code\n");
        return 2;
    }
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    TJoinConfig config;
    config.Host = QString::fromStdString(options.Address);
    config.Port = quint16(options.Port);
    // A code typed in lower case or with blanks around it is accepted: " abc234 " becomes
    // "ABC234".
    config.Code = QString::fromStdString(options.Code).trimmed().toUpper();
    config.Player = options.Player;
    // Without --name the name is the computer in the form --player takes, for example "c2l" for
    // level 2 lightened.
    config.Name = QString::fromStdString(
        options.Name.empty() ? "c" + std::to_string(options.Player.Level) + (options.Player.Lightened ? "l" : "")
                             : options.Name);
    config.MoveTimeMs = options.MoveTimeMs;
    config.AppVersion = Version();
    config.RejoinMs = options.RejoinSeconds * 1000;
    TNetJoiner joiner(config);
    if (options.Trace) {
        QObject::connect(&joiner, &TNetJoiner::moveArrived, [&](int player, int fc, int fr, int tc, int tr) {
            PrintLine(MoveLine(joiner.Game(), joiner.LastMoveNumber(), player, fc, fr, tc, tr));
        });
        QObject::connect(&joiner, &TNetJoiner::connectionLost, [] { PrintLine(QStringLiteral("lost")); });
        QObject::connect(&joiner, &TNetJoiner::rejoined,
                         [](int seat) { PrintLine(QStringLiteral("rejoined %1").arg(seat)); });
    }
    int status = 0;
    QObject::connect(&joiner, &TNetJoiner::refused, [&](const QString& line) {
        std::fprintf(stderr, "kuvek-cli join: %s\n", line.toUtf8().constData());
        // These four refusals end with 2, every other one with 1, so a script can tell them apart.
        const TJoinRefusal why = joiner.Refusal();
        status = why == TJoinRefusal::WrongCode || why == TJoinRefusal::LockedOut || why == TJoinRefusal::Full ||
                         why == TJoinRefusal::OtherVersion
                     ? 2
                     : 1;
        app.quit();
    });
    QObject::connect(&joiner, &TNetJoiner::gameEnded, [](const QString& line) { PrintLine(line); });
    QObject::connect(&joiner, &TNetJoiner::allGamesEnded, [&](const QString& score) {
        PrintLine(score);
        app.quit();
    });
    // Start runs from the event loop, not before it. A refusal raised before app.exec() would call
    // quit() with no loop to end, and the command would then wait on.
    QTimer::singleShot(0, &joiner, &TNetJoiner::Start);
    app.exec();
    return status;
}

int RunGamesCommand(int argc, char** argv)
{
    GamesOptions options;
    if (const std::optional<int> exit = ReadCommandLine("kuvek-cli games", GamesUsage, Words(argc, argv), GamesOptionTable(options)))
        return *exit;
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    TGameList list;
    QString error;
    if (!list.Listen(quint16(options.AnnouncePort), &error)) {
        std::fprintf(stderr, "kuvek-cli games: cannot listen on UDP port %d: %s\n", options.AnnouncePort,
                     error.toUtf8().constData());
        return 2;
    }
    // Every game once, as first heard; what changes later is the list's business, not this printout's.
    QStringList printed;
    // The signal names no game, so the whole list is gone through each time and the join address
    // tells which games are already printed.
    QObject::connect(&list, &TGameList::gamesChanged, [&] {
        for (const TGameList::Game& g : list.Games()) {
            const QString address = TGameList::JoinAddress(g);
            if (printed.contains(address))
                continue;
            printed.append(address);
            const TAnnouncement& a = g.Announcement;
            QString name = a.HostName;
            // Blanks separate the fields of the line, so a name must not hold any: "Red Fox" is
            // printed as "Red_Fox", and an empty name as "-" to keep the field in place.
            name.replace(QLatin1Char(' '), QLatin1Char('_'));
            PrintLine(QStringLiteral("game %1 host %2 field %3x%4 free %5")
                          .arg(address, name.isEmpty() ? QStringLiteral("-") : name)
                          .arg(a.Width)
                          .arg(a.Height)
                          .arg(a.FreeSeats));
        }
    });
    // The timer is what ends the command, so it listens for the full time and returns 0 even if no
    // game was heard.
    QTimer::singleShot(options.Seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    return 0;
}
