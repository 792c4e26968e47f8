#pragma once
#include "game_record.h"
#include "tgkuvek.h"

#include <array>
#include <cstddef>
#include <functional>
#include <stop_token>
#include <vector>

// The expert's values count chips: the player's own less all the others' (paranoid), two a chip turned over.
// Beyond this a value is a win (or a loss) that the search sees coming, nearer the larger it is.
inline constexpr int AnalysisWinValue = 19000;
// A move that loses this much against the expert's best is marked "?", this much more "??"; so is a move that lets
// a win the expert saw go, or walks into a loss it saw coming.
inline constexpr int DubiousLoss = 5;
inline constexpr int BlunderLoss = 12;

// The expert's time for a position unless told otherwise: the engine's own for an expert move.
inline constexpr int AnalysisMoveTimeMs = 1000;

enum class TMoveMark : std::uint8_t { None, Dubious, Blunder };
const char* MarkText(TMoveMark mark); // "", "?", "??"

// The expert's look at one move of a game.
struct TMoveAnalysis {
    std::size_t Move = 0; // index into the history's entries
    std::uint8_t Player = 0;
    TRootMove Played;
    // The position before the move was searched (not when the analysis was cancelled first).
    bool Searched = false;
    int BestValue = 0; // the expert's value of that position for Player
    TRootMove Best;    // and its move there
    // The value the move kept for Player: from the search of a later position, or the end of the game.
    bool HasPlayedValue = false;
    int PlayedValue = 0;
    // The expert's best move valued as the move played is: with two players from the search of the position after
    // it, with more the value of the position before (the player's next turn is valued from his side too).
    int BestMoveValue = 0;
    TMoveMark Mark = TMoveMark::None;
    // The chip share of each player after the move (0..1, index 1..4): the standing where values say nothing.
    std::array<double, MaxPlayers + 1> Share{};
    int Chips = 0; // on the board after the move: what turns a value into a share
};

struct TGameAnalysis {
    std::vector<TMoveAnalysis> Moves;
    bool Complete = false; // every position was searched
};

// The positions the expert looks at: one before each move and the last one when the game goes on.
std::size_t AnalysisPositions(const TGameRecord& game);

using TAnalysisProgress = std::function<void(std::size_t done, std::size_t total)>;
// The expert at `moveTimeMs` a position on one thread (its time counted in nodes), position after position; `stop`
// ends it early with what was found. Draws nothing from Random. The analysis's expert has search tables of its own:
// it shares nothing with a game's search or a hint's, which may run beside it.
TGameAnalysis AnalyseGame(const TGameRecord& game, int moveTimeMs, std::stop_token stop = {},
                          const TAnalysisProgress& progress = {});
