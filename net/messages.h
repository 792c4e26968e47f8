/*
 * Holds the texts that messages carry in "t" and the reasons a refusal carries in "why", as
 * constants shared by the code that sends and the code that compares.
 */
#pragma once
#include <QString>

// The names of the messages and their fields (README.md, "Network protocol").
namespace msg {
// Joiner to host.
inline constexpr QLatin1String Hello{"hello"};
inline constexpr QLatin1String Proof{"proof"};
// The same text as Move below; the direction tells a joiner's request from the host's report.
inline constexpr QLatin1String MoveRequest{"move"};
inline constexpr QLatin1String UndoRequest{"undo"};
inline constexpr QLatin1String UndoAnswer{"undo-answer"};
// Confirms a move by its number, from which the host measures latency.
inline constexpr QLatin1String Seen{"seen"};
// Both ways, once joined.
inline constexpr QLatin1String Ping{"ping"};
// Host to joiner.
inline constexpr QLatin1String Challenge{"challenge"};
inline constexpr QLatin1String Refused{"refused"};
// Carries the token with which a joiner can reclaim its seat on a new connection.
inline constexpr QLatin1String Welcome{"welcome"};
inline constexpr QLatin1String Seats{"seats"};
inline constexpr QLatin1String Start{"start"};
inline constexpr QLatin1String Turn{"turn"};
inline constexpr QLatin1String Move{"move"};
inline constexpr QLatin1String MoveRefused{"move-refused"};
inline constexpr QLatin1String UndoAsk{"undo-ask"};
inline constexpr QLatin1String UndoResult{"undo-result"};
inline constexpr QLatin1String End{"end"};
inline constexpr QLatin1String Done{"done"};

// Reasons of "refused".
inline constexpr QLatin1String WrongCode{"code"};
inline constexpr QLatin1String LockedOut{"locked"};
inline constexpr QLatin1String Full{"full"};
inline constexpr QLatin1String OtherVersion{"version"};
}
