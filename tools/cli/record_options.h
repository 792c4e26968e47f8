#pragma once
#include <command_options.h>
#include <game_analysis.h>

#include <string>
#include <string_view>
#include <vector>

// kuvek-cli replay FILE and kuvek-cli analyse FILE [options]: the file is the first word after the command.
struct AnalyseOptions {
    int MoveTimeMs = AnalysisMoveTimeMs;
};
std::vector<CommandOption> AnalyseOptionTable(AnalyseOptions& options);
extern const std::string_view ReplayUsage;
extern const std::string_view AnalyseUsage;
