#pragma once
#include <game_options.h>

#include <optional>

class QCoreApplication;

// Reads the game's command line with Qt's parser, from the options GameOptionTable declares. Prints the
// help or the version and gives 0, prints what was wrong and gives 2, or gives nothing: start the game.
std::optional<int> ReadGameCommandLine(const QCoreApplication& app, GameOptions& options);

// Whether only the GUI application can read the arguments: they hold an option of Qt's GUI or widgets
// (-platform, --style=fusion, ...), which it takes out of them, or --help-all, which lists those.
bool NeedsGuiApplication(int argc, char** argv);

// The names the desktop knows the game by; set before the application object exists.
void SetApplicationIdentity();

// The windows' icon, the menu entry's: from the icon theme where the prefix is one the desktop searches,
// else the copy among the game's data files. Set once the application object exists.
void SetApplicationIcon();
