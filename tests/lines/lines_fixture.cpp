/*
 * Turns board pictures into game state and back, and drives a game through clicks. SetBoard and
 * SetPatternBoard write Cells directly and then recount BallCount; selection, preview and score
 * stay as they were. BoardOf, RemovedOf and Marked share Draw, so grids and lists of expected
 * cells compare as pictures. Move plays a turn by two clicks, and HoldsOneChain judges the path
 * left in PathMap.
 */
#include "lines_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

ScriptedDraws& ScriptedDraws::Place(int x, int y)
{
    // Draws count from 0 and the board from 1, so x = 9 is queued as 8.
    Then(static_cast<std::uint32_t>(x - 1));
    Then(static_cast<std::uint32_t>(y - 1));
    return *this;
}

ScriptedDraws& ScriptedDraws::Ball(int x, int y, int color)
{
    Place(x, y);
    Then(static_cast<std::uint32_t>(color - 1));
    return *this;
}

void PrintTo(const tBallPlace& ball, std::ostream* os)
{
    *os << "(" << int{ball.X} << "," << int{ball.Y} << " colour " << int{ball.Color} << ")";
}

void PrintTo(const Cell& cell, std::ostream* os) { *os << "(" << cell.x << "," << cell.y << ")"; }

void SetBoard(tgLines& game, const Picture& rows)
{
    // A failed ASSERT returns from this helper alone; the calling test runs on.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(LinesSide));
    game.Cells.Fill(0);
    for (int y = 1; y <= LinesSide; ++y) {
        // Y = 9 reads rows[0] and Y = 1 reads rows[8].
        const std::string& row = rows[LinesSide - y];
        ASSERT_EQ(row.size(), static_cast<std::size_t>(LinesSide)) << "row Y=" << y;
        for (int x = 1; x <= LinesSide; ++x) {
            const char ch = row[x - 1];
            ASSERT_TRUE(ch == '.' || (ch >= '1' && ch <= '7')) << "cell " << x << "," << y;
            if (ch != '.')
                game.Cells(x, y) = static_cast<std::int8_t>(ch - '0');
        }
    }
    game.BallCount = static_cast<std::uint16_t>(BallsOn(game));
}

namespace {
template <typename CellText>
Picture Draw(CellText text)
{
    Picture rows(LinesSide, std::string(LinesSide, '.'));
    for (int y = 1; y <= LinesSide; ++y)
        for (int x = 1; x <= LinesSide; ++x)
            rows[LinesSide - y][x - 1] = text(x, y);
    return rows;
}
} // namespace

Picture BoardOf(const tgLines& game)
{
    return Draw([&](int x, int y) {
        const int c = game.Cells(x, y);
        // A negative cell, such as a -1 preview mark, shows as '?' and cannot pass for an empty
        // one.
        return c == 0 ? '.' : (c >= 1 && c <= 9 ? static_cast<char>('0' + c) : '?');
    });
}

Picture RemovedOf(const tgLines& game)
{
    return Draw([&](int x, int y) { return game.RemovedMap(x, y) ? 'x' : '.'; });
}

Picture Marked(const std::vector<Cell>& cells)
{
    return Draw([&](int x, int y) { return std::find(cells.begin(), cells.end(), Cell{x, y}) != cells.end() ? 'x' : '.'; });
}

int BallsOn(const tgLines& game)
{
    return static_cast<int>(std::count_if(game.Cells.values.begin(), game.Cells.values.end(), [](std::int8_t c) { return c > 0; }));
}

// With seven colours the sums of touching cells differ by 1 along x, by 3 along y and by 2 or 4 on
// the diagonals. None of these is a multiple of 7, so the remainders differ too.
int PatternColor(int x, int y) { return (x + 3 * y) % BallColorCount + 1; }

void SetPatternBoard(tgLines& game, const std::vector<Cell>& holes)
{
    for (int x = 1; x <= LinesSide; ++x)
        for (int y = 1; y <= LinesSide; ++y)
            game.Cells(x, y) = static_cast<std::int8_t>(PatternColor(x, y));
    for (const Cell& hole : holes)
        game.Cells(hole.x, hole.y) = 0;
    game.BallCount = static_cast<std::uint16_t>(BallsOn(game));
}

int StepsBetween(const tgLines& game, Cell from, Cell to)
{
    return ShortestSteps(game.Cells, from.x, from.y)(to.x, to.y);
}

void Move(tgLines& game, Cell from, Cell to)
{
    // After a turn the game stays in LinesMoveToShow, where clicks are ignored; the reset lets a
    // test move again.
    game.GameState = LinesNoSelection;
    game.ClickCell(static_cast<std::uint8_t>(from.x), static_cast<std::uint8_t>(from.y));
    ASSERT_EQ(game.GameState, LinesBallSelected) << "no ball at " << from.x << "," << from.y;
    // The first click has filled PathMap from this ball; 0 means a blocked cell or the ball
    // itself.
    ASSERT_GT(game.PathMap(to.x, to.y), 0) << to.x << "," << to.y << " is not reachable";
    game.ClickCell(static_cast<std::uint8_t>(to.x), static_cast<std::uint8_t>(to.y));
}

testing::AssertionResult HoldsOneChain(const tgLines& game, Cell sel, Cell dest)
{
    const int length = game.PathMap(dest.x, dest.y);
    if (length <= 0)
        return testing::AssertionFailure() << "the destination holds " << length;
    // Values above length may remain in the map: they belong to cells farther away than the
    // destination.
    for (int v = 1; v <= length; ++v) {
        const auto times = std::count(game.PathMap.values.begin(), game.PathMap.values.end(), v);
        if (times != 1)
            return testing::AssertionFailure() << "step " << v << " stands " << times << " times";
    }
    Cell at = dest;
    // Each value stands once by now, so the first neighbour holding v - 1 is the right one. A
    // length of 1 skips the walk, and the destination itself has to touch the ball.
    for (int v = length; v > 1; --v) {
        const Cell before = at;
        for (const Step& s : PathNeighbours)
            if (OnLinesBoard(at.x + s.dx, at.y + s.dy) && game.PathMap(at.x + s.dx, at.y + s.dy) == v - 1) {
                at = {at.x + s.dx, at.y + s.dy};
                break;
            }
        if (at == before)
            return testing::AssertionFailure() << "no step " << v - 1 << " next to " << at.x << "," << at.y;
    }
    if (std::abs(at.x - sel.x) + std::abs(at.y - sel.y) != 1)
        return testing::AssertionFailure() << "step 1 at " << at.x << "," << at.y << " is not next to the ball";
    return testing::AssertionSuccess();
}
