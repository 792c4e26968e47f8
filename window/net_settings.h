#pragma once
#include <QString>

#include <cstdint>

class TSettingsStore;

// What the window keeps of network play, in the store's "network" section.
struct TNetSettings {
    int Port = 7373;
    // The game is announced on the local network while seats are free.
    bool Announce = true;
    // The address hosted on; empty: every address of the machine.
    QString Listen;
    // The player's name and the last address joined.
    QString Name;
    QString Address;
    // The computer's level for a network seat nobody took.
    int Level = 3;
};

// KUVEK_NET_LOOPBACK_ONLY set (every test sets it): the window hosts on 127.0.0.1 only, never announces, does not
// listen for announcements and joins only hosts on loopback, whatever is clicked or stored.
bool NetLoopbackOnly();
bool IsLoopbackHost(const QString& host);

TNetSettings LoadNetSettings(const TSettingsStore& store);
// False when the store could not be written.
bool StoreNetSettings(TSettingsStore& store, const TNetSettings& settings);

// A slot's kind as the engine plays it: a network seat is a human's when the window does not host.
std::uint8_t EngineKind(std::uint8_t storedKind);
// A slot's kind as the store and the "Settings" tab have it.
std::uint8_t StoredKind(std::uint8_t engineKind, bool network);
