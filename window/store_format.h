#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The store's own INI dialect, free of Qt so that it can be fuzzed on its own. Every value is a
// plain string: nothing is interpreted, escaped or turned into a list. A line is "[section]",
// "key=value" or something else; a value wholly inside double quotes loses them (so that
// surrounding spaces survive), and a quote left open ends with its line. Lines that cannot be read
// (comments, lines without "=", keys or sections with characters the store cannot name, text that
// is not UTF-8, lines over the limit, a key seen before in its section, and everything under a
// section header that cannot be read) are kept as they were and written back unchanged.
inline constexpr std::size_t StoreMaxFileBytes = 1024 * 1024;
inline constexpr std::size_t StoreMaxLineBytes = 4096;

struct TStoreEntry {
    std::string Section; // empty: before any section header
    std::string Key;     // empty: a kept line
    std::string Value;   // the value, or a kept line's bytes
    bool operator==(const TStoreEntry&) const = default;
};

// The entries in file order; nullopt when the text is over the size limit.
std::optional<std::vector<TStoreEntry>> ParseStore(std::string_view text);

// Readable keys of each section first, then its kept lines in their order; keys and sections the
// dialect cannot name are left out.
std::string FormatStore(const std::vector<TStoreEntry>& entries);

// The text of `entries` at most `limit` bytes long. When the whole would be longer, the entries that
// `own` does not claim are left out, those first in the list first, until it fits; nullopt when the
// claimed ones alone are too long.
std::optional<std::string> FormatStoreWithin(std::vector<TStoreEntry> entries,
                                             const std::function<bool(const TStoreEntry&)>& own,
                                             std::size_t limit = StoreMaxFileBytes);

bool IsStoreName(std::string_view name);
