#include "store_format.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsControl(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\t') || u == 0x7F;
}

// Well-formed UTF-8 without control characters other than the tab.
bool IsPlainText(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            if (IsControl(text[i]))
                return false;
            ++i;
            continue;
        }
        int length = 0;
        char32_t code = 0, least = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// A value that the writer must quote to read back the same.
bool NeedsQuotes(std::string_view value)
{
    return !value.empty() && (value.front() == '"' || Trimmed(value).size() != value.size());
}

} // namespace

bool IsStoreName(std::string_view name)
{
    if (name.empty() || Trimmed(name).size() != name.size() || !IsPlainText(name))
        return false;
    if (name.front() == ';' || name.front() == '#' || name.front() == '[')
        return false;
    return name.find_first_of("/\\[]=\t\"") == std::string_view::npos && name.find(Utf8Bom) == std::string_view::npos;
}

std::optional<std::vector<TStoreEntry>> ParseStore(std::string_view text)
{
    if (text.size() > StoreMaxFileBytes)
        return std::nullopt;
    if (text.substr(0, Utf8Bom.size()) == Utf8Bom)
        text.remove_prefix(Utf8Bom.size());

    std::vector<TStoreEntry> entries;
    std::set<std::pair<std::string, std::string>> seen;
    std::string section;
    bool unreadableSection = false;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        // A kept line keeps every byte, the carriage return of a CR LF end included.
        const std::string_view raw = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        std::string_view line = raw;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        auto keep = [&] {
            entries.push_back({unreadableSection ? std::string() : section, std::string(), std::string(raw)});
        };
        const std::string_view trimmed = Trimmed(line);
        if (trimmed.empty())
            continue;
        if (line.size() > StoreMaxLineBytes) {
            keep();
            continue;
        }
        if (trimmed.front() == '[') {
            const std::string_view name =
                trimmed.back() == ']' ? Trimmed(trimmed.substr(1, trimmed.size() - 2)) : std::string_view();
            unreadableSection = !IsStoreName(name);
            if (unreadableSection)
                keep();
            else
                section = name;
            continue;
        }
        const std::size_t equals = trimmed.find('=');
        if (unreadableSection || trimmed.front() == ';' || trimmed.front() == '#' || equals == std::string_view::npos) {
            keep();
            continue;
        }
        const std::string_view key = Trimmed(trimmed.substr(0, equals));
        std::string_view value = Trimmed(trimmed.substr(equals + 1));
        if (!IsStoreName(key) || !IsPlainText(value) || !seen.emplace(section, std::string(key)).second) {
            keep();
            continue;
        }
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        entries.push_back({section, std::string(key), std::string(value)});
    }
    return entries;
}

namespace {

// The line an entry is written as, without its end.
std::string LineOf(const TStoreEntry& e)
{
    if (e.Key.empty())
        return e.Value;
    std::string value = e.Value;
    // A line holds one value: characters that would break it become spaces.
    std::replace_if(value.begin(), value.end(), IsControl, ' ');
    return e.Key + '=' + (NeedsQuotes(value) ? '"' + value + '"' : value);
}

// Entries the writer cannot name are left out.
bool Written(const TStoreEntry& e)
{
    return (e.Key.empty() || IsStoreName(e.Key)) && (e.Section.empty() || IsStoreName(e.Section));
}

} // namespace

std::string FormatStore(const std::vector<TStoreEntry>& entries)
{
    // Sections in the order they first appear, the part before any header first of all; in each, the
    // readable keys, then the kept lines.
    std::map<std::string_view, std::size_t> order{{std::string_view(), 0}};
    std::vector<std::string_view> sections{std::string_view()};
    for (const TStoreEntry& e : entries)
        if (IsStoreName(e.Section) && order.emplace(e.Section, sections.size()).second)
            sections.push_back(e.Section);
    std::vector<std::vector<const TStoreEntry*>> keys(sections.size()), kept(sections.size());
    for (const TStoreEntry& e : entries) {
        const auto found = order.find(e.Section);
        if (found == order.end() || !Written(e))
            continue;
        (e.Key.empty() ? kept : keys)[found->second].push_back(&e);
    }

    std::string text;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        if (s > 0)
            text += (text.empty() ? "[" : "\n[") + std::string(sections[s]) + "]\n";
        for (const auto* list : {&keys[s], &kept[s]})
            for (const TStoreEntry* e : *list)
                text += LineOf(*e) + '\n';
    }
    // A kept line that begins with a byte order mark must not be read back as the file's own mark.
    if (text.substr(0, Utf8Bom.size()) == Utf8Bom)
        text.insert(0, "\n");
    return text;
}

namespace {

// What a kept line would name if it were read as "key=value"; empty when it would not be.
std::string_view KeyOfLine(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    line = Trimmed(line);
    const std::size_t equals = line.find('=');
    if (line.empty() || line.front() == ';' || line.front() == '#' || line.front() == '[' ||
        equals == std::string_view::npos)
        return {};
    return Trimmed(line.substr(0, equals));
}

bool IsUnreadableHeader(const TStoreEntry& e)
{
    if (!e.Key.empty() || !e.Section.empty())
        return false;
    std::string_view line = e.Value;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line.size() <= StoreMaxLineBytes && !Trimmed(line).empty() && Trimmed(line).front() == '[';
}

// Entries that must go with entries[i] for the rest to read back as they were: the lines under an
// unreadable section header, and the kept twins of a key (the first of them would be read in its place).
class Companions {
public:
    explicit Companions(const std::vector<TStoreEntry>& entries) : entries_(entries)
    {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].Key.empty())
                if (const std::string_view key = KeyOfLine(entries[i].Value); !key.empty())
                    twins_[{entries[i].Section, std::string(key)}].push_back(i);
    }
    template <class Mark>
    void Of(std::size_t i, const Mark& mark) const
    {
        const TStoreEntry& e = entries_[i];
        if (IsUnreadableHeader(e)) {
            for (std::size_t j = i + 1; j < entries_.size() && entries_[j].Section.empty() && entries_[j].Key.empty() &&
                                        !IsUnreadableHeader(entries_[j]);
                 ++j)
                mark(j);
        } else if (!e.Key.empty()) {
            if (const auto found = twins_.find({e.Section, e.Key}); found != twins_.end())
                for (const std::size_t j : found->second)
                    mark(j);
        }
    }

private:
    const std::vector<TStoreEntry>& entries_;
    std::map<std::pair<std::string, std::string>, std::vector<std::size_t>> twins_;
};

} // namespace

std::optional<std::string> FormatStoreWithin(std::vector<TStoreEntry> entries,
                                             const std::function<bool(const TStoreEntry&)>& own, std::size_t limit)
{
    std::string text = FormatStore(entries);
    if (text.size() <= limit)
        return text;
    const Companions companions(entries);
    std::vector<bool> dropped(entries.size());
    std::size_t next = 0;
    while (text.size() > limit) {
        // Each entry left out takes at least its own line away; a header that goes with it, more.
        const std::size_t excess = text.size() - limit;
        std::size_t freed = 0;
        const auto mark = [&](std::size_t i) {
            if (dropped[i])
                return;
            dropped[i] = true;
            if (Written(entries[i]))
                freed += LineOf(entries[i]).size() + 1;
        };
        for (; next < entries.size() && freed < excess; ++next) {
            if (dropped[next] || own(entries[next]))
                continue;
            mark(next);
            companions.Of(next, mark);
        }
        if (freed == 0)
            return std::nullopt;
        std::vector<TStoreEntry> kept;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (!dropped[i])
                kept.push_back(entries[i]);
        text = FormatStore(kept);
    }
    return text;
}
