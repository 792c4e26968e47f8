#pragma once
#include "lines_grid.h"

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int LineLength = 5; // the shortest line that vanishes

// Values of tgLines::GameState.
inline constexpr std::uint8_t LinesNoSelection = 0;
inline constexpr std::uint8_t LinesBallSelected = 1;
inline constexpr std::uint8_t LinesMoveToShow = 2; // the host sets LinesNoSelection once it has shown the move
inline constexpr std::uint8_t LinesGameOver = 3;   // also set by the host to block play

// One draw of the generator during a move: its range and the value it gave.
struct TLinesDraw {
    std::uint8_t Range = 0;
    std::uint8_t Value = 0;
    bool operator==(const TLinesDraw&) const = default;
};
// A move draws a few dozen times at most; a kept tape longer than this ends there and the draws after it are fresh.
inline constexpr std::size_t MaxKeptDraws = 4096;

// The score stops here rather than wrap round to a negative one, which no game could show or keep.
inline constexpr std::int32_t MaxLinesScore = 2147483647;
constexpr std::int32_t AddLinesPoints(std::int32_t score, std::int32_t points)
{
    return points > MaxLinesScore - score ? MaxLinesScore : score + points;
}

// What a player sees of a game between moves: board, preview and score.
struct TLinesPosition {
    LinesGrid<std::int8_t> Cells;
    std::array<tBallPlace, NewBallsPerTurn> NextBalls{};
    std::int32_t Score = 0;
    std::uint16_t BallCount = 0;
    bool operator==(const TLinesPosition&) const = default;
};

// The one move that can be taken back: the position before it and what the generator gave during it.
struct TLinesUndoStep {
    bool Available = false;
    TLinesPosition Before;
    std::vector<TLinesDraw> Draws;
};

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

    // Undo of the last move, one step. The draws of the move taken back are kept: the next move uses them again,
    // so the same move brings the same new balls and an undo cannot re-roll what comes.
    bool CanUndo() const;
    void Undo();
    TLinesPosition Position() const;
    // A position read back (a kept game): no selection, no move to show, play goes on from it.
    void SetPosition(const TLinesPosition& position);
    TLinesUndoStep UndoStep;
    std::vector<TLinesDraw> Redraws; // the kept draws the next move uses first

protected:
    // Every draw of the game goes through here: Random, or during a move the kept draws first.
    int Draw(int range);
    void DrawEmptyCell(std::uint8_t& x, std::uint8_t& y);
    // MoveBall, recorded as the step an undo takes back.
    void TakeMove();

    void Select(std::uint8_t X, std::uint8_t Y);
    void RemoveBall(int x, int y);
    void EndGameIfBoardEmpty();

private:
    bool recording_ = false;
    std::size_t replayed_ = 0;
};
