#pragma once
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One option of a command line: "--name" alone (a flag: `value` is empty) or "--name VALUE" and
// "--name=VALUE". `set` receives the value (empty for a flag) and throws an OptionError for a bad one.
struct CommandOption {
    std::string_view Name;
    std::string_view Value;
    std::string_view Help;
    std::function<void(std::string_view)> Set;
};

enum class CommandRequest { Run, Help, Version };

// Reads `args` (the words after the program or command name) against `options`. "--help", "-h" and
// "--version" are understood everywhere. An unknown option, a missing value, a value given to a flag,
// a word that is no option, or a value its option refuses throws an OptionError.
CommandRequest ParseCommandOptions(std::span<const std::string_view> args, std::span<const CommandOption> options);

// One line per option, and the two every command has, for the help text.
std::string OptionsHelp(std::span<const CommandOption> options);

// What a command does before it runs: prints the help (`usage` and the options) or the version and
// gives exit status 0, prints what was wrong under the name `program` and gives 2, or gives nothing:
// run with the options set.
std::optional<int> ReadCommandLine(std::string_view program, std::string_view usage,
                                   std::span<const std::string_view> args, std::span<const CommandOption> options);

// argv[first..argc) as words.
std::vector<std::string_view> Words(int argc, char** argv, int first = 1);
