#pragma once
#include <command_options.h>

#include <string>
#include <string_view>
#include <vector>

// kuvek-cli replay FILE and kuvek-cli analyse FILE [options]: the file is the first word after the command.
struct AnalyseOptions {
    int MoveTimeMs = 1000; // the engine's default time for an expert move
};
std::vector<CommandOption> AnalyseOptionTable(AnalyseOptions& options);
extern const std::string_view ReplayUsage;
extern const std::string_view AnalyseUsage;
