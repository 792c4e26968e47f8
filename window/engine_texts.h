#pragma once
#include <QCoreApplication>
#include <QString>

#include <span>
#include <string>

// A text of a layer below the window, which knows nothing of Qt, as the window shows it: through the
// translation of `context` when it is one of `texts`, or of a text there with %1 in it, whose place the
// text fills (a player's name, a file name); any other text as it stands.
QString LayerText(const char* context, std::span<const char* const> texts, const std::string& text);

// A text of the engine (a refusal or the status line) as the window shows it.
QString EngineText(const std::string& text);

// The status line once a game in play was stopped ("Stop game", a new game, a tab change that stops).
inline constexpr const char* GameStoppedStatus = QT_TRANSLATE_NOOP("Engine", "The game was stopped.");
