/*
 * Moves the network-play settings between the settings store and a plain struct, and converts a
 * slot's kind between its stored and its played form. Loading brings the numbers into range, so an
 * edited store cannot hand on an impossible port or level; storing queues the values and ends with
 * a single flush.
 */
#include "net_settings.h"

#include "settings_store.h"

#include <QHostAddress>

#include <algorithm>

namespace {
const QString Section = QStringLiteral("network");
} // namespace

bool NetLoopbackOnly() { return qEnvironmentVariableIsSet("KUVEK_NET_LOOPBACK_ONLY"); }

bool IsLoopbackHost(const QString& host)
{
    // QHostAddress parses literal addresses and resolves no names, so a host name other than
    // localhost counts as not loopback.
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

TNetSettings LoadNetSettings(const TSettingsStore& store)
{
    TNetSettings s;
    // A missing or non-numeric port gives the struct's 7373, while a stored 70000 becomes 65535.
    s.Port = std::clamp(store.ReadInteger(Section, QStringLiteral("port"), s.Port), 0, 65535);
    s.Announce = store.ReadBool(Section, QStringLiteral("announce"), s.Announce);
    s.Listen = store.ReadString(Section, QStringLiteral("listen"), s.Listen).trimmed();
    s.Name = store.ReadString(Section, QStringLiteral("name"), s.Name).left(40);
    s.Address = store.ReadString(Section, QStringLiteral("address"), s.Address).left(300);
    s.Level = std::clamp(store.ReadInteger(Section, QStringLiteral("level"), s.Level), 1, 6);
    return s;
}

bool StoreNetSettings(TSettingsStore& store, const TNetSettings& s)
{
    store.WriteInteger(Section, QStringLiteral("port"), s.Port);
    store.WriteBool(Section, QStringLiteral("announce"), s.Announce);
    if (!s.Listen.isEmpty())
        store.WriteString(Section, QStringLiteral("listen"), s.Listen);
    store.WriteString(Section, QStringLiteral("name"), s.Name);
    store.WriteString(Section, QStringLiteral("address"), s.Address);
    store.WriteInteger(Section, QStringLiteral("level"), s.Level);
    return store.Flush();
}

std::uint8_t EngineKind(std::uint8_t storedKind) { return storedKind == KindNetwork ? std::uint8_t(KindHuman) : storedKind; }

std::uint8_t StoredKind(std::uint8_t engineKind, bool network)
{
    // Computer and empty seats keep their kind even with network set; only a human's seat turns
    // back into a network one.
    return network && engineKind == KindHuman ? KindNetwork : engineKind;
}
