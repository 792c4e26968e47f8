// The time from a joiner's move request to the move's arrival at every joiner, on loopback: a host and two
// joiners in one process, whole games of computers of level 1 until --moves requested moves have been timed.
// Prints the median and the worst; the goal is 5 ms median and 20 ms worst.
#include <net_host.h>
#include <net_joiner.h>

#include <QCborArray>
#include <QCborMap>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

int main(int argc, char** argv)
{
    int wanted = 1000;
    if (argc == 3 && std::strcmp(argv[1], "--moves") == 0)
        wanted = std::max(1, std::atoi(argv[2]));
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    THostConfig config;
    config.Address = QHostAddress::LocalHost;
    config.Announce = false;
    config.Port = 0;
    config.Code = QStringLiteral("K3Y7QZ");
    config.Width = 11;
    config.Height = 9;
    config.Games = 1000000;
    config.Seats[1] = {TSeatKind::Network};
    config.Seats[2] = {TSeatKind::Network};
    config.Seats[3] = {TSeatKind::Computer, 1};
    config.AppVersion = QStringLiteral("bench");
    TNetHost host(config);
    if (!host.Listen(nullptr))
        return 1;

    QElapsedTimer clock;
    clock.start();
    std::vector<std::unique_ptr<TNetJoiner>> joiners;
    std::map<int, std::int64_t> sentAt;            // by seat: the last request's time
    std::map<long, std::pair<std::int64_t, int>> arriving; // by move number: request time, joiners still to see it
    std::vector<double> ms;
    for (int j = 0; j < 2; ++j) {
        TJoinConfig c;
        c.Host = QStringLiteral("127.0.0.1");
        c.Port = host.Port();
        c.Code = config.Code;
        c.Name = QStringLiteral("c1");
        c.Player = {KindComputer, false, 1};
        c.AppVersion = config.AppVersion;
        joiners.push_back(std::make_unique<TNetJoiner>(c));
        TNetJoiner* joiner = joiners.back().get();
        QObject::connect(joiner, &TNetJoiner::messageSent, [&, joiner](const QCborMap& m) {
            if (m.value(QStringLiteral("t")).toString() == QStringLiteral("move"))
                sentAt[joiner->Seat()] = clock.nsecsElapsed();
        });
        QObject::connect(joiner, &TNetJoiner::messageArrived, [&](const QCborMap& m) {
            if (m.value(QStringLiteral("t")).toString() != QStringLiteral("move") || !m.contains(QStringLiteral("id")))
                return;
            const long n = long(m.value(QStringLiteral("n")).toInteger()) + 1000000L * host.GamesEnded();
            auto it = arriving.find(n);
            if (it == arriving.end())
                it = arriving.emplace(n, std::make_pair(sentAt[int(m.value(QStringLiteral("p")).toInteger())], 2)).first;
            if (--it->second.second == 0) {
                ms.push_back(double(clock.nsecsElapsed() - it->second.first) / 1e6);
                arriving.erase(it);
                if (int(ms.size()) >= wanted)
                    app.quit();
            }
        });
        joiner->Start();
    }
    app.exec();
    std::sort(ms.begin(), ms.end());
    std::printf("move request to arrival at both joiners, loopback, %zu moves: median %.3f ms, worst %.3f ms "
                "(goal 5 ms, 20 ms)\n",
                ms.size(), ms[ms.size() / 2], ms.back());
    return 0;
}
