#pragma once
#include <QHash>
#include <QHostAddress>

#include <cstdint>

// Counts wrong room codes per address; WrongCodeLimit of them shut the address out for LockoutMs. Times are the
// caller's milliseconds of a steady clock, so that a test can move time on by hand.
class TAddressLockout {
public:
    bool Locked(const QHostAddress& address, std::int64_t nowMs);
    void NoteWrongCode(const QHostAddress& address, std::int64_t nowMs);
    void NoteRightCode(const QHostAddress& address);

    static constexpr qsizetype MaxEntries = 4096;

private:
    struct Entry {
        int wrong = 0;
        std::int64_t lockedUntil = 0;
    };
    // Bounded by the addresses that tried wrongly; an entry goes when its lock ends.
    QHash<QString, Entry> entries_;
};
