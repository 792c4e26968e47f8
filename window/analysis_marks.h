#pragma once
#include "board2d.h"

#include <game_analysis.h>

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

// A move's mark in the move list: "?" or "??" with the expert's move beside it ("?? better: d4"), nothing for a
// move the expert did not mark.
QString MoveMarkText(const TMoveAnalysis& move);
// One text a move of the game, `moves` of them (a move the analysis has not reached has none).
std::vector<QString> MoveMarkTexts(const TGameAnalysis& analysis, std::size_t moves);

// The expert's move the flat board frames in the position after `played` moves, when the move played there is
// marked.
std::optional<TFramedMove> BetterMoveFrame(const TGameAnalysis& analysis, std::size_t played);
