#include "tglines.h"

#include "random.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr std::int8_t PreviewMark = -1;

constexpr int LinesPoints(int removed) { return removed * (removed - 4); }

int RunLength(const LinesGrid<std::int8_t>& cells, int x, int y, Step d, std::int8_t color)
{
    int n = 0;
    for (x += d.dx, y += d.dy; OnLinesBoard(x, y) && cells(x, y) == color; x += d.dx, y += d.dy)
        ++n;
    return n;
}

} // namespace

// X first, then Y, drawn again until the cell is empty.
void tgLines::DrawEmptyCell(std::uint8_t& x, std::uint8_t& y)
{
    do {
        x = static_cast<std::uint8_t>(Draw(LinesSide) + 1);
        y = static_cast<std::uint8_t>(Draw(LinesSide) + 1);
    } while (Cells(x, y) != 0);
}

int tgLines::Draw(int range)
{
    int value = 0;
    if (recording_ && replayed_ < Redraws.size() && Redraws[replayed_].Range == range &&
        Redraws[replayed_].Value < range) {
        value = Redraws[replayed_++].Value;
    } else {
        // A tape that no longer fits what this move asks is left for good.
        replayed_ = Redraws.size();
        value = Random(range);
    }
    if (recording_ && UndoStep.Draws.size() < MaxKeptDraws)
        UndoStep.Draws.push_back({static_cast<std::uint8_t>(range), static_cast<std::uint8_t>(value)});
    return value;
}

TLinesPosition tgLines::Position() const { return {Cells, NextBalls, Score, BallCount}; }

void tgLines::SetPosition(const TLinesPosition& position)
{
    Cells = position.Cells;
    NextBalls = position.NextBalls;
    Score = position.Score;
    BallCount = position.BallCount;
    PathMap.Fill(0);
    RemovedMap.Fill(0);
    MoveScored = false;
    NewScored = false;
    GameState = LinesNoSelection;
    EndGameIfBoardEmpty();
}

bool tgLines::CanUndo() const { return UndoStep.Available && GameState != LinesGameOver; }

void tgLines::Undo()
{
    if (!CanUndo())
        return;
    SetPosition(UndoStep.Before);
    Redraws = std::move(UndoStep.Draws);
    UndoStep = {};
}

void tgLines::NewGame()
{
    Randomize();
    UndoStep = {};
    Redraws.clear();
    Cells.Fill(0);
    BallCount = 0;
    GameState = LinesNoSelection;
    DrawNext();
    for (const tBallPlace& ball : NextBalls)
        Cells(ball.X, ball.Y) = static_cast<std::int8_t>(ball.Color);
    BallCount = NewBallsPerTurn;
    Score = 0;
    DrawNext();
}

void tgLines::ClickCell(std::uint8_t X, std::uint8_t Y)
{
    // The host clamps its clicks; anything else must not reach outside the grids.
    if (!OnLinesBoard(X, Y))
        return;
    switch (GameState) {
    case LinesNoSelection:
        if (Cells(X, Y) > 0)
            Select(X, Y);
        break;
    case LinesBallSelected:
        if (PathMap(X, Y) > 0) {
            DestX = X;
            DestY = Y;
            TakeMove();
        } else if (Cells(X, Y) > 0) {
            Select(X, Y);
        }
        break;
    default:
        break;
    }
}

void tgLines::TakeMove()
{
    const TLinesPosition before = Position();
    UndoStep = {};
    replayed_ = 0;
    recording_ = true;
    struct StopRecording {
        tgLines& game;
        ~StopRecording()
        {
            game.recording_ = false;
            game.Redraws.clear();
        }
    } stop{*this};
    MoveBall();
    UndoStep.Before = before;
    UndoStep.Available = true;
}

void tgLines::Select(std::uint8_t X, std::uint8_t Y)
{
    SelX = X;
    SelY = Y;
    ComputeReach();
    GameState = LinesBallSelected;
}

void tgLines::TracePath()
{
    int x = DestX;
    int y = DestY;
    if (!OnLinesBoard(x, y))
        return;
    while (PathMap(x, y) > 0) {
        const std::int8_t v = PathMap(x, y);
        for (std::int8_t& step : PathMap.values)
            if (step == v)
                step = 0;
        PathMap(x, y) = v;
        bool stepped = false;
        for (const Step& s : PathNeighbours) {
            if (OnLinesBoard(x + s.dx, y + s.dy) && PathMap(x + s.dx, y + s.dy) == v - 1) {
                x += s.dx;
                y += s.dy;
                stepped = true;
                break;
            }
        }
        // A map that ComputeReach did not leave would otherwise keep this loop on the same cell for ever.
        if (!stepped)
            throw std::runtime_error("bug:no path found");
    }
}

bool tgLines::CheckLines(std::uint8_t X, std::uint8_t Y)
{
    RemovedMap.Fill(0);
    // Runs of empty cells are no line; "removing" them would only drive BallCount below the board.
    if (!OnLinesBoard(X, Y) || Cells(X, Y) <= 0)
        return false;
    const std::int8_t color = Cells(X, Y);

    // All runs are counted before anything is removed.
    std::array<std::array<int, 2>, LineAxes.size()> runs{};
    for (std::size_t a = 0; a < LineAxes.size(); ++a)
        for (std::size_t side = 0; side < 2; ++side)
            runs[a][side] = RunLength(Cells, X, Y, LineAxes[a][side], color);

    int removed = 0;
    bool found = false;
    for (std::size_t a = 0; a < LineAxes.size(); ++a) {
        if (runs[a][0] + runs[a][1] < LineLength - 1)
            continue;
        for (const Step& d : LineAxes[a])
            for (int x = X + d.dx, y = Y + d.dy; OnLinesBoard(x, y) && Cells(x, y) == color; x += d.dx, y += d.dy)
                RemoveBall(x, y);
        removed += runs[a][0] + runs[a][1];
        found = true;
    }
    if (found) {
        RemoveBall(X, Y);
        Score = AddLinesPoints(Score, LinesPoints(removed + 1));
    }
    return found;
}

void tgLines::DrawNext()
{
    if (BallCount > LinesCellCount - NewBallsPerTurn) {
        GameState = LinesGameOver;
        return;
    }
    for (tBallPlace& next : NextBalls) {
        DrawEmptyCell(next.X, next.Y);
        Cells(next.X, next.Y) = PreviewMark; // the next preview ball must pick another cell
        next.Color = static_cast<std::uint8_t>(Draw(BallColorCount) + 1);
    }
    for (std::int8_t& cell : Cells.values)
        if (cell == PreviewMark)
            cell = 0;
}

void tgLines::ComputeReach()
{
    PathMap.Fill(0);
    if (!OnLinesBoard(SelX, SelY))
        return;
    PathMap(SelX, SelY) = 1;
    bool changed = false;
    int wave = 1;
    do {
        changed = false;
        for (int x = 1; x <= LinesSide; ++x)
            for (int y = 1; y <= LinesSide; ++y) {
                if (PathMap(x, y) != wave)
                    continue;
                ForEachNeighbour(x, y, PathNeighbours, [&](int nx, int ny) {
                    if (Cells(nx, ny) == 0 && PathMap(nx, ny) == 0) {
                        PathMap(nx, ny) = static_cast<std::int8_t>(wave + 1);
                        changed = true;
                    }
                });
            }
        ++wave;
    } while (changed);
    for (std::int8_t& step : PathMap.values)
        if (step > 0)
            --step;
}

void tgLines::MoveBall()
{
    GameState = LinesMoveToShow;
    TracePath();
    Cells(DestX, DestY) = Cells(SelX, SelY);
    Cells(SelX, SelY) = 0;
    MoveScored = CheckLines(DestX, DestY);
    if (MoveScored) {
        EndGameIfBoardEmpty();
        return;
    }

    PlacedBalls = NextBalls;
    // A preview that DrawNext never filled (a move before NewGame) has no place on the board and no colour:
    // such a ball is neither placed nor counted, so the board and BallCount stay in step.
    std::array<bool, NewBallsPerTurn> real{};
    // Only the destination of this move can have covered a preview place.
    std::array<bool, NewBallsPerTurn> covered{};
    for (std::size_t i = 0; i < NextBalls.size(); ++i) {
        const tBallPlace& ball = NextBalls[i];
        real[i] = OnLinesBoard(ball.X, ball.Y) && ball.Color >= 1 && ball.Color <= BallColorCount;
        if (!real[i])
            continue;
        if (Cells(ball.X, ball.Y) == 0)
            Cells(ball.X, ball.Y) = static_cast<std::int8_t>(ball.Color);
        else
            covered[i] = true;
    }
    for (std::size_t i = 0; i < NextBalls.size(); ++i) {
        if (!covered[i])
            continue;
        tBallPlace& ball = NextBalls[i];
        DrawEmptyCell(ball.X, ball.Y);
        PlacedBalls[i] = ball;
        Cells(ball.X, ball.Y) = static_cast<std::int8_t>(ball.Color);
    }
    BallCount = static_cast<std::uint16_t>(BallCount + std::count(real.begin(), real.end(), true));

    // Only up to the first new ball that removes something.
    NewScored = false;
    for (std::size_t i = 0; i < NextBalls.size() && !NewScored; ++i)
        if (real[i])
            NewScored = CheckLines(NextBalls[i].X, NextBalls[i].Y);
    DrawNext();
    EndGameIfBoardEmpty();
}

void tgLines::RemoveBall(int x, int y)
{
    RemovedMap(x, y) = 1;
    Cells(x, y) = 0;
    --BallCount;
}

// A removal can clear the whole board; with no ball left to move the game could never go on.
void tgLines::EndGameIfBoardEmpty()
{
    if (BallCount == 0)
        GameState = LinesGameOver;
}
