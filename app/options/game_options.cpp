/*
 * Ties each command-line word to the GameOptions field it fills. Each entry's lambda checks its
 * text first and only then assigns, so a refused value leaves the field as it was. The lambdas
 * keep a reference to the caller's object, which must outlive the table.
 */
#include "game_options.h"

#include "number_option.h"

std::vector<CommandOption> GameOptionTable(GameOptions& o)
{
    return {
        {"autorun", "", "computers play game after game (a demonstration; the stored settings stay as they are)",
         [&o](std::string_view) { o.Autorun = true; }},
        {"screenshot", "FILE", "save a picture of the window as FILE (PNG) and quit",
         [&o](std::string_view v) {
             // An empty Screenshot means that no picture is wanted, so an empty name would
             // otherwise pass as no request.
             if (v.empty())
                 throw OptionError("--screenshot: the file name is empty");
             o.Screenshot = std::string(v);
         }},
        {"after", "SECONDS", "when to take the picture, 0 to 86400 seconds after the start (default 6)",
         [&o](std::string_view v) { o.After = ParseNumber("--after", v, 0.0, MaxAfterSeconds); }},
        {"tab", "N", "open tab N at the start: 1 Kuvek, 2 Settings, 3 the field editor, 4 3D Kuvek, 5 3D Lines",
         [&o](std::string_view v) { o.Tab = ParseNumber("--tab", v, 1, 5); }},
    };
}
