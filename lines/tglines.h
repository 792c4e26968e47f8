#pragma once
#include "lines_grid.h"

#include <array>
#include <cstdint>

inline constexpr int LineLength = 5; // the shortest line that vanishes

// Values of tgLines::GameState.
inline constexpr std::uint8_t LinesNoSelection = 0;
inline constexpr std::uint8_t LinesBallSelected = 1;
inline constexpr std::uint8_t LinesMoveToShow = 2; // the host sets LinesNoSelection once it has shown the move
inline constexpr std::uint8_t LinesGameOver = 3;   // also set by the host to block play

// The model of "Lines": move a ball along empty cells; five or more of a colour in a straight line vanish,
// a move that removes nothing brings three new balls. Knows nothing of graphics; the host reads the fields.
class tgLines {
public:
    virtual void NewGame();
    virtual void ClickCell(std::uint8_t X, std::uint8_t Y);
    virtual void TracePath();
    virtual bool CheckLines(std::uint8_t X, std::uint8_t Y);
    virtual void DrawNext();
    virtual void ComputeReach();
    virtual void MoveBall();
    // Declared after the seven operations so that they keep their slots 0..6.
    virtual ~tgLines() = default;

    LinesGrid<std::int8_t> Cells;      // 0 empty, 1..7 a ball; -1 only inside DrawNext
    LinesGrid<std::int8_t> PathMap;    // steps from the selected ball; after a move only the kept path 1..N
    LinesGrid<std::uint8_t> RemovedMap; // 1 where the latest CheckLines removed a ball
    std::array<tBallPlace, NewBallsPerTurn> NextBalls{};   // the preview
    std::array<tBallPlace, NewBallsPerTurn> PlacedBalls{}; // the balls the latest non-scoring move placed
    std::uint8_t SelX = 0;
    std::uint8_t SelY = 0;
    std::uint8_t DestX = 0;
    std::uint8_t DestY = 0;
    std::int32_t Score = 0;
    std::uint16_t BallCount = 0;
    bool MoveScored = false; // the moved ball completed a removal, so no new balls came
    bool NewScored = false;  // a new ball of the latest non-scoring move completed a removal
    std::uint8_t GameState = LinesNoSelection;

protected:
    void Select(std::uint8_t X, std::uint8_t Y);
    void RemoveBall(int x, int y);
    void EndGameIfBoardEmpty();
};
