#pragma once
#include "command_options.h"

#include <string>
#include <vector>

// What the command line asks of the game.
struct GameOptions {
    bool Autorun = false;
    // Where to save a picture of the window, in the locale's encoding; empty: none.
    std::string Screenshot;
    // Seconds from the start to the picture.
    double After = 6.0;
    // The tab shown at start, 1..5.
    int Tab = 1;
};

// The longest wait before the picture: a day.
inline constexpr double MaxAfterSeconds = 86400;

// Every option of kuvek, in the order --help lists them: the one place they are declared.
std::vector<CommandOption> GameOptionTable(GameOptions& options);
