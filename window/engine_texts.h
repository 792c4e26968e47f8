#pragma once
#include <QString>

#include <string>

// A text of the engine (a refusal or the status line) as the window shows it: through the translation,
// with a player's name kept where the engine put one.
QString EngineText(const std::string& text);
