// Writes the frames of a real hosted game, both ways, one file each, into the folder given: the fuzz target's
// seeds (tests/fuzz/corpus/frame_reader).
#include "net_fixture.h"

#include <protocol.h>

#include <QDir>
#include <QFile>
#include <QSet>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: record_frames DIR\n");
        return 2;
    }
    EnsureApplication();
    QDir().mkpath(QString::fromLocal8Bit(argv[1]));
    THostConfig config = LoopbackHost("n,c1,n", 1, 5, 4);
    TNetHost host(config);
    if (!host.Listen(nullptr))
        return 1;
    TNetJoiner first(JoinerOf(host, 1)), second(JoinerOf(host, 2));
    int count = 0;
    QSet<QString> types;
    auto keep = [&](const QCborMap& m) {
        // Every kind of message, and a few turns and moves.
        const QString type = m.value(QStringLiteral("t")).toString();
        if (types.contains(type) && count > 40)
            return;
        types.insert(type);
        QFile file(QStringLiteral("%1/game-%2").arg(QString::fromLocal8Bit(argv[1])).arg(++count, 3, 10, QLatin1Char('0')));
        if (file.open(QIODevice::WriteOnly))
            file.write(EncodeFrame(m));
    };
    for (TNetJoiner* j : {&first, &second}) {
        QObject::connect(j, &TNetJoiner::messageArrived, keep);
        QObject::connect(j, &TNetJoiner::messageSent, keep);
    }
    first.Start();
    RunUntil([&] { return first.Seat() != 0; });
    second.Start();
    QObject::connect(&first, &TNetJoiner::turn, [&](int p) {
        if (p == first.Seat() && first.Moves().size() > 6 && first.Moves().size() < 10)
            first.RequestUndo();
    });
    return RunUntil([&] { return first.Finished() && second.Finished(); }) ? 0 : 1;
}
