#include "address_lockout.h"

#include "protocol.h"

namespace {
// An IPv4 peer on a dual-stack socket is the same address as that peer on IPv4.
QString Key(const QHostAddress& address)
{
    bool v4 = false;
    const quint32 ip4 = address.toIPv4Address(&v4);
    return v4 ? QHostAddress(ip4).toString() : address.toString();
}
}

bool TAddressLockout::Locked(const QHostAddress& address, std::int64_t nowMs)
{
    const auto it = entries_.find(Key(address));
    if (it == entries_.end() || it->wrong < WrongCodeLimit)
        return false;
    if (nowMs < it->lockedUntil)
        return true;
    entries_.erase(it);
    return false;
}

void TAddressLockout::NoteWrongCode(const QHostAddress& address, std::int64_t nowMs)
{
    // Many addresses with a wrong try or two each (IPv6 has plenty): the ones not shut out are forgotten first.
    if (entries_.size() >= MaxEntries)
        entries_.removeIf([nowMs](const auto& e) { return e.value().wrong < WrongCodeLimit || e.value().lockedUntil <= nowMs; });
    Entry& entry = entries_[Key(address)];
    if (++entry.wrong >= WrongCodeLimit)
        entry.lockedUntil = nowMs + LockoutMs;
}

void TAddressLockout::NoteRightCode(const QHostAddress& address) { entries_.remove(Key(address)); }
