/*
 * Parses a command line against a table of options without Qt. ParseCommandOptions walks the
 * words, finds each option by name and calls its Set at once; anything it can't accept is thrown
 * as OptionError. ReadCommandLine wraps it, prints help, version or the error, and turns the
 * outcome into an exit status: 0 for a text asked for, 2 for an error, nothing to go on.
 */
#include "command_options.h"

#include "kuvek_version.h"
#include "number_option.h"

#include <algorithm>
#include <cstdio>

namespace {

// The pointer leads into the caller's table and is null for an unknown name.
const CommandOption* Find(std::span<const CommandOption> options, std::string_view name)
{
    const auto found = std::find_if(options.begin(), options.end(), [&](const CommandOption& o) { return o.Name == name; });
    return found == options.end() ? nullptr : &*found;
}

std::string Quoted(std::string_view word) { return "'" + std::string(word) + "'"; }

} // namespace

CommandRequest ParseCommandOptions(std::span<const std::string_view> args, std::span<const CommandOption> options)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        // Options before this word have already been set; words after it are not looked at.
        if (word == "--help" || word == "-h")
            return CommandRequest::Help;
        if (word == "--version")
            return CommandRequest::Version;
        // The size test also refuses a bare "--", which has no name.
        if (word.size() < 3 || !word.starts_with("--"))
            throw OptionError("unexpected argument " + Quoted(word));
        const std::size_t equals = word.find('=');
        // In "--size=5" the sign is at 6, so the name is the 4 characters from 2 on.
        const std::string_view name = word.substr(2, equals == std::string_view::npos ? std::string_view::npos : equals - 2);
        const CommandOption* option = Find(options, name);
        if (option == nullptr)
            throw OptionError("unknown option " + Quoted(word.substr(0, equals)));
        const std::string shown = "--" + std::string(name);
        if (option->Value.empty()) {
            if (equals != std::string_view::npos)
                throw OptionError(shown + " takes no value");
            option->Set({});
        } else if (equals != std::string_view::npos) {
            // "--size=" passes an empty text on, and it is up to Set to accept it.
            option->Set(word.substr(equals + 1));
        } else if (i + 1 < args.size()) {
            // Takes the next word whatever it looks like and skips it in the loop: "--size --help"
            // gives size the value "--help".
            option->Set(args[++i]);
        } else {
            throw OptionError("missing value after " + shown);
        }
    }
    return CommandRequest::Run;
}

std::string OptionsHelp(std::span<const CommandOption> options)
{
    // Listed for the help text only; the parser tests for these words itself, so their Set stays
    // empty.
    const CommandOption common[] = {
        {"help", "", "this text", {}},
        {"version", "", "the version of the program", {}},
    };
    std::string text = "options:\n";
    for (std::span<const CommandOption> list : {options, std::span<const CommandOption>(common)})
        for (const CommandOption& o : list) {
            std::string left = "  --" + std::string(o.Name);
            if (!o.Value.empty())
                left += " " + std::string(o.Value);
            // Pads to column 24 but leaves at least two spaces: 10 characters grow to 24, 30 grow
            // to 32.
            left.resize(std::max<std::size_t>(left.size() + 2, 24), ' ');
            text += left + std::string(o.Help) + "\n";
        }
    return text;
}

std::optional<int> ReadCommandLine(std::string_view program, std::string_view usage,
                                   std::span<const std::string_view> args, std::span<const CommandOption> options)
{
    try {
        switch (ParseCommandOptions(args, options)) {
        case CommandRequest::Run:
            return std::nullopt;
        case CommandRequest::Help:
            std::printf("%.*s%s", static_cast<int>(usage.size()), usage.data(), OptionsHelp(options).c_str());
            return 0;
        case CommandRequest::Version:
            std::printf("%.*s %.*s\n", static_cast<int>(program.size()), program.data(),
                        static_cast<int>(KuvekVersion.size()), KuvekVersion.data());
            return 0;
        }
    } catch (const OptionError& error) {
        std::fprintf(stderr, "%.*s: %s (see --help)\n", static_cast<int>(program.size()), program.data(), error.what());
    }
    // Reached after a caught error, since each request above returns by itself.
    return 2;
}

std::vector<std::string_view> Words(int argc, char** argv, int first)
{
    // The views point into argv, which must outlive them. A first at or past argc gives an empty
    // list.
    std::vector<std::string_view> words;
    for (int i = first; i < argc; ++i)
        words.emplace_back(argv[i]);
    return words;
}
