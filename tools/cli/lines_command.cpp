/*
 * Plays whole games of tgLines or tgBlocks with a greedy player and compares the model after its
 * clicks with rules worked out again here. In each round PlayGame clicks a ball, then its
 * destination, with a click to be ignored slipped in at times, and hands the checker the game
 * together with a copy from before the click where a change is judged. The checker throws Broken
 * at the first difference; RunLinesCommand catches it, prints the board and ends the series with
 * exit code 1.
 */
#include "cli_options.h"
#include "commands.h"
#include "lines_greedy.h"
#include "random.h"
#include "tgblocks.h"
#include "tglines.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <queue>
#include <random>
#include <string>
#include <vector>

namespace {

using Cell = LinesCell;
using Move = LinesMove;

constexpr int MaxMovesPerGame = 5000; // a board fills up long before this

using Distances = LinesGrid<int>;

Distances StepsFrom(const tgLines& game, Cell from) { return ShortestSteps(game.Cells, from.x, from.y); }

class GreedyPlayer {
public:
    // The clicks draw from a generator of their own, so they do not shift the random numbers the
    // move chooser gets.
    GreedyPlayer(bool blocks, std::uint64_t seed) : chooser_(blocks, seed), clicks_(seed + 1) {}

    std::optional<Move> Choose(const tgLines& game) { return chooser_.Choose(game); }

    // Now and then a click the model must ignore: with a ball selected an unreachable empty cell or the ball
    // itself, while a move waits to be shown or after the end any cell.
    std::optional<Cell> IgnoredClick(const tgLines& game)
    {
        // One call in four goes on to pick a click.
        if (std::uniform_int_distribution<int>(0, 3)(clicks_) != 0)
            return std::nullopt;
        std::vector<Cell> cells;
        for (int x = 1; x <= LinesSide; ++x)
            for (int y = 1; y <= LinesSide; ++y) {
                const bool selected = x == game.SelX && y == game.SelY;
                const bool unreachable = game.Cells(x, y) == 0 && game.PathMap(x, y) == 0;
                if (game.GameState != LinesBallSelected || selected || unreachable)
                    cells.push_back({x, y});
            }
        // The list cannot be empty here, which matters because size() - 1 would wrap around: with
        // a ball selected it holds at least that ball's own cell, in other states the whole board.
        return cells[std::uniform_int_distribution<std::size_t>(0, cells.size() - 1)(clicks_)];
    }

private:
    TLinesGreedyPlayer chooser_;
    std::mt19937_64 clicks_;
};

// Not derived from std::exception, so that RunLinesCommand can tell a broken rule from an
// exception raised by the model.
struct Broken {
    std::string what;
};

using BoardCells = LinesGrid<std::int8_t>;

// The checker's own copy of the rules, so that a slip in the model's tables cannot hide itself.
constexpr int LineToVanish = 5;
constexpr int GroupToVanish = 7;
constexpr Step CheckAxes[] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}}; // each with its opposite
// The order matters: where several neighbours are one step closer, the first one listed decides
// which path is expected.
constexpr Step TraceOrder[] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};

struct Figure {
    LinesGrid<bool> cells;
    int size = 0;
    // Does not look for duplicates. A caller must add a cell once, or size, and with it the
    // expected points, comes out too high.
    void Add(Cell c)
    {
        cells(c.x, c.y) = true;
        ++size;
    }
};

// Keeps no game state between calls. Each check gets the states it compares and throws Broken at
// the first rule that does not hold.
class ModelChecker {
public:
    explicit ModelChecker(bool blocks) : blocks_(blocks) {}

    void Board(const tgLines& game) const
    {
        int balls = 0;
        for (std::int8_t c : game.Cells.values) {
            if (c < 0 || c > BallColorCount)
                throw Broken{"a cell holds " + std::to_string(c)};
            balls += c > 0;
        }
        if (balls != game.BallCount)
            throw Broken{"BallCount is " + std::to_string(game.BallCount) + " but the board holds " + std::to_string(balls)};
    }

    void Selection(const tgLines& game, Cell ball) const
    {
        if (game.GameState != LinesBallSelected || game.SelX != ball.x || game.SelY != ball.y)
            throw Broken{"clicking a ball did not select it"};
        // Negative step counts are compared as 0, since PathMap holds 0 for a cell that cannot be
        // reached.
        const Distances steps = StepsFrom(game, ball);
        for (int x = 1; x <= LinesSide; ++x)
            for (int y = 1; y <= LinesSide; ++y)
                if (game.PathMap(x, y) != std::max(steps(x, y), 0))
                    throw Broken{"PathMap at " + Name({x, y}) + " is " + std::to_string(game.PathMap(x, y)) +
                                 ", the shortest path has " + std::to_string(std::max(steps(x, y), 0)) + " steps"};
    }

    void NewGame(const tgLines& game) const
    {
        Board(game);
        Expect(game.GameState == LinesNoSelection, "a new game does not wait for a selection");
        Expect(game.Score == 0 && game.BallCount == NewBallsPerTurn, "a new game does not start at 0 points with three balls");
        Preview(game);
    }

    // Rebuilds the expected board in stages from the state before the destination click: the ball
    // moved, then, if that made no figure, the new balls placed, then the figure taken off. The
    // state before must still hold the selection's PathMap, which Path needs.
    void Turn(const tgLines& before, const tgLines& after, Move move) const
    {
        Board(after);
        Path(before, after, move);
        const std::int8_t color = before.Cells(move.from.x, move.from.y);
        BoardCells moved = before.Cells;
        moved(move.from.x, move.from.y) = 0;
        moved(move.to.x, move.to.y) = color;
        // Searched on the board with the source already emptied, so the ball cannot count a second
        // time at its old place.
        const Figure byMove = FigureAt(moved, move.to, color);
        Expect(after.MoveScored == (byMove.size > 0), "MoveScored against the figure the moved ball makes");
        if (after.MoveScored) {
            Removal(before, after, moved, move.to, color, byMove);
            // No new balls come after a scoring move, so the preview stays for the next turn and
            // the record of the last placed balls must not change.
            Expect(after.NextBalls == before.NextBalls, "a scoring move changed the preview");
            Expect(after.PlacedBalls == before.PlacedBalls && after.NewScored == before.NewScored,
                "a scoring move changed what the last new balls did");
        } else {
            PlacedBalls(before, after, moved, move);
            // All new balls go down before the first one is checked, so a figure through the first
            // may include a later one.
            BoardCells placed = moved;
            for (const tBallPlace& p : after.PlacedBalls)
                placed(p.X, p.Y) = static_cast<std::int8_t>(p.Color);
            // Only the first new ball, in order, that makes a figure is checked; a later one removes nothing.
            Figure first;
            std::size_t checked = 0;
            for (; checked < after.PlacedBalls.size() && first.size == 0; ++checked) {
                const tBallPlace& p = after.PlacedBalls[checked];
                first = FigureAt(placed, {p.X, p.Y}, static_cast<std::int8_t>(p.Color));
            }
            Expect(after.NewScored == (first.size > 0), "NewScored against the first new ball that makes a figure");
            // The loop has already stepped past the ball it stopped at. If the second of three
            // balls makes a figure, checked is 2 and the ball meant is entry 1; if none does, it
            // is the last ball.
            const tBallPlace& last = after.PlacedBalls[checked - 1];
            Removal(before, after, placed, {last.X, last.Y}, static_cast<std::int8_t>(last.Color), first);
        }
        // The game ends when the board is empty, or when a move that did not score leaves fewer
        // free cells than the next turn has new balls. A scoring move on a nearly full board does
        // not end it.
        const bool over = after.BallCount == 0 || (!after.MoveScored && after.BallCount > LinesCellCount - NewBallsPerTurn);
        Expect(after.GameState == (over ? LinesGameOver : LinesMoveToShow), "the state after a move");
        if (!over)
            Preview(after);
    }

    // A click the model must ignore leaves every field as it was.
    static void Ignored(const tgLines& before, const tgLines& after, Cell click)
    {
        // Compared field by field, so a field added to the model has to be added here too, or a
        // change to it goes unnoticed.
        const bool same = before.Cells == after.Cells && before.PathMap == after.PathMap &&
                          before.RemovedMap == after.RemovedMap && before.NextBalls == after.NextBalls &&
                          before.PlacedBalls == after.PlacedBalls && before.SelX == after.SelX && before.SelY == after.SelY &&
                          before.DestX == after.DestX && before.DestY == after.DestY && before.Score == after.Score &&
                          before.BallCount == after.BallCount && before.MoveScored == after.MoveScored &&
                          before.NewScored == after.NewScored && before.GameState == after.GameState;
        if (!same)
            throw Broken{"a click on " + Name(click) + " in state " + std::to_string(before.GameState) + " changed the game"};
    }

private:
    static std::string Name(Cell c) { return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")"; }

    static void Expect(bool holds, const char* what)
    {
        if (!holds)
            throw Broken{what};
    }

    // In Lines five balls give 5 * 1 = 5 points, six give 6 * 2 = 12, and two crossing lines of
    // five, nine balls in all, 9 * 5 = 45. In Blocks seven give 7 * 1 = 7 and eight give 8 * 2 =
    // 16.
    int Points(int removed) const { return removed * (removed - (blocks_ ? 6 : 4)); }

    // The path left for the jumper: walking back from the destination, the first neighbour in TraceOrder that is one
    // step closer; every other cell of 1..N steps is cleared and the cells farther away keep their steps.
    static void Path(const tgLines& before, const tgLines& after, Move move)
    {
        LinesGrid<std::int8_t> expected = before.PathMap;
        const int length = before.PathMap(move.to.x, move.to.y);
        // Clears the near cells first; the walk below then writes back the one cell per step that
        // lies on the path. With a length of 3 it writes 3 at the destination, then 2, then 1
        // beside the source.
        for (std::int8_t& v : expected.values)
            if (v >= 1 && v <= length)
                v = 0;
        Cell at = move.to;
        for (int v = length; v >= 1; --v) {
            expected(at.x, at.y) = static_cast<std::int8_t>(v);
            for (const Step& s : TraceOrder) {
                const Cell n{at.x + s.dx, at.y + s.dy};
                // Reads the map from before the move, because the same steps are already cleared
                // in expected. Without v > 1 the last round would look for 0, which also marks
                // balls and unreachable cells.
                if (v > 1 && OnLinesBoard(n.x, n.y) && before.PathMap(n.x, n.y) == v - 1) {
                    at = n;
                    break;
                }
            }
        }
        for (int x = 1; x <= LinesSide; ++x)
            for (int y = 1; y <= LinesSide; ++y)
                if (after.PathMap(x, y) != expected(x, y))
                    throw Broken{"PathMap at " + Name({x, y}) + " is " + std::to_string(after.PathMap(x, y)) +
                                 ", the traced path gives " + std::to_string(expected(x, y))};
    }

    // The cells the check at `at` must remove: the ball's lines of five or more on the four axes (Lines) or its
    // side-by-side group of seven or more (Blocks); empty when there is none.
    Figure FigureAt(const BoardCells& cells, Cell at, std::int8_t color) const
    {
        Figure f;
        // The bounds are tested first, so the walks below can step over the edge without reading
        // outside the grid.
        auto holds = [&](int x, int y) { return OnLinesBoard(x, y) && cells(x, y) == color; };
        if (!blocks_) {
            for (const Step& d : CheckAxes) {
                // The ball itself counts as one, then both directions are added: two equal
                // neighbours on each side make 1 + 2 + 2 = 5, just enough to vanish.
                int line = 1;
                for (int sign : {1, -1})
                    for (int k = 1; holds(at.x + sign * k * d.dx, at.y + sign * k * d.dy); ++k)
                        ++line;
                if (line < LineToVanish)
                    continue;
                for (int sign : {1, -1})
                    for (int k = 1; holds(at.x + sign * k * d.dx, at.y + sign * k * d.dy); ++k)
                        f.Add({at.x + sign * k * d.dx, at.y + sign * k * d.dy});
            }
            // The ball is shared by all its lines, so the loop above leaves it out and it is added
            // once here: two crossing lines of five give 4 + 4 + 1 = 9 cells.
            if (f.size > 0)
                f.Add(at);
            return f;
        }
        f.Add(at);
        // A flood fill over side neighbours. A cell is marked when it is put on the list, not when
        // it is taken off, so it is neither counted nor visited twice.
        std::vector<Cell> open{at};
        while (!open.empty()) {
            const Cell c = open.back();
            open.pop_back();
            for (const Step& d : CheckAxes) {
                if (d.dx != 0 && d.dy != 0)
                    continue;
                for (int sign : {1, -1}) {
                    const Cell n{c.x + sign * d.dx, c.y + sign * d.dy};
                    if (holds(n.x, n.y) && !f.cells(n.x, n.y)) {
                        f.Add(n);
                        open.push_back(n);
                    }
                }
            }
        }
        // A group that is too small becomes an empty figure, so for both games size 0 means that
        // nothing vanishes.
        if (f.size < GroupToVanish)
            f = Figure{};
        return f;
    }

    // The check at `at` on `cells` (the board it ran on) removed exactly `expected`, scored for it, and left no
    // figure through `at`.
    void Removal(const tgLines& before, const tgLines& after, const BoardCells& cells, Cell at, std::int8_t color,
        const Figure& expected) const
    {
        for (int x = 1; x <= LinesSide; ++x)
            for (int y = 1; y <= LinesSide; ++y) {
                // With an empty figure this demands that RemovedMap is clear everywhere, so marks
                // left from an earlier removal are caught as well.
                if ((after.RemovedMap(x, y) != 0) != expected.cells(x, y))
                    throw Broken{"RemovedMap at " + Name({x, y}) + " is " + std::to_string(after.RemovedMap(x, y)) +
                                 " after the check at " + Name(at)};
                const std::int8_t left = expected.cells(x, y) ? 0 : cells(x, y);
                if (after.Cells(x, y) != left)
                    throw Broken{"after the check at " + Name(at) + " the cell " + Name({x, y}) + " holds " +
                                 std::to_string(after.Cells(x, y)) + ", not " + std::to_string(left)};
            }
        Expect(after.Score - before.Score == (expected.size > 0 ? Points(expected.size) : 0), "points of the removal");
        if (expected.size == 0)
            return;
        BoardCells rest = after.Cells;
        // The removal emptied the checked ball's cell; the ball is put back so that FigureAt can
        // look for a figure through it again.
        rest(at.x, at.y) = color;
        Expect(FigureAt(rest, at, color).size == 0, "a line or group through the checked ball is left");
    }

    // The preview comes down where it was shown, on empty cells, but for the one place the moved ball took.
    static void PlacedBalls(const tgLines& before, const tgLines& after, const BoardCells& moved, Move move)
    {
        for (std::size_t i = 0; i < after.PlacedBalls.size(); ++i) {
            const tBallPlace& placed = after.PlacedBalls[i];
            const tBallPlace& shown = before.NextBalls[i];
            Expect(placed.Color == shown.Color, "a new ball changed its colour");
            // Exactly one of the two must hold: the ball came down as shown, or its place was the
            // move's destination. The colours are known to match by now, so a difference lies in
            // the place.
            Expect((placed == shown) != (Cell{shown.X, shown.Y} == move.to), "a new ball left its preview place");
            // The moved board does not hold the new balls yet, so the loop below has to compare
            // them with one another.
            Expect(OnLinesBoard(placed.X, placed.Y) && moved(placed.X, placed.Y) == 0, "a new ball came down on a ball");
            for (std::size_t j = 0; j < i; ++j)
                Expect(!(Cell{placed.X, placed.Y} == Cell{after.PlacedBalls[j].X, after.PlacedBalls[j].Y}),
                    "two new balls on one cell");
        }
    }

    static void Preview(const tgLines& after)
    {
        for (std::size_t i = 0; i < after.NextBalls.size(); ++i) {
            const tBallPlace& next = after.NextBalls[i];
            Expect(OnLinesBoard(next.X, next.Y) && after.Cells(next.X, next.Y) == 0, "a preview place is taken");
            Expect(next.Color >= 1 && next.Color <= BallColorCount, "a preview colour is out of range");
            for (std::size_t j = 0; j < i; ++j)
                Expect(!(next.X == after.NextBalls[j].X && next.Y == after.NextBalls[j].Y), "two preview balls share a cell");
        }
    }

    // Selects both the figure rule and the points formula, so it must agree with the class of the
    // game being checked.
    bool blocks_;
};

struct GameResult {
    int score = 0;
    int moves = 0;
    // Balls still on the board at the end, so 0 after a game that ended by clearing it.
    int balls = 0;
};

void PrintBoard(const tgLines& game)
{
    // The rows run from the highest y down, so y grows upwards in the print. Colours appear as
    // digits, empty cells as dots.
    for (int y = LinesSide; y >= 1; --y) {
        std::string row;
        for (int x = 1; x <= LinesSide; ++x)
            row += game.Cells(x, y) == 0 ? '.' : static_cast<char>('0' + game.Cells(x, y));
        std::fprintf(stderr, "  %s\n", row.c_str());
    }
}

GameResult PlayGame(tgLines& game, GreedyPlayer& player, const ModelChecker& check)
{
    GameResult result;
    game.NewGame();
    check.NewGame(game);
    auto click = [&](Cell c) { game.ClickCell(static_cast<std::uint8_t>(c.x), static_cast<std::uint8_t>(c.y)); };
    auto ignoredClick = [&] {
        if (const std::optional<Cell> c = player.IgnoredClick(game)) {
            // ClickCell changes the game in place, hence the copy. It is a plain tgLines even when
            // the game is a tgBlocks, which is enough because the checker reads just the fields of
            // tgLines.
            const tgLines before = game;
            click(*c);
            ModelChecker::Ignored(before, game, *c);
        }
    };
    while (game.GameState != LinesGameOver) {
        if (result.moves >= MaxMovesPerGame)
            throw Broken{"the game does not end"};
        const std::optional<Move> move = player.Choose(game);
        if (!move)
            throw Broken{"no ball can move, yet the game goes on"};
        click(move->from);
        check.Selection(game, move->from);
        // A ball is selected at this point; the click must leave the selection standing, as the
        // destination click below depends on it.
        ignoredClick();
        const tgLines before = game;
        click(move->to);
        ++result.moves;
        check.Turn(before, game, *move);
        ignoredClick();
        // Without this the model would go on ignoring clicks and the next ball could not be
        // selected.
        if (game.GameState == LinesMoveToShow)
            game.GameState = LinesNoSelection; // what the presenter does once the move is shown
    }
    ignoredClick();
    result.score = game.Score;
    result.balls = game.BallCount;
    return result;
}

} // namespace

int RunLinesCommand(int argc, char** argv)
{
    LinesOptions options;
    if (const std::optional<int> exit = ReadCommandLine("kuvek-cli lines", LinesUsage, Words(argc, argv), LinesOptionTable(options)))
        return *exit;

    std::unique_ptr<SeriesRandomSource> fixed;
    if (options.Seed) {
        fixed = std::make_unique<SeriesRandomSource>(*options.Seed);
        // The source is handed over as a bare pointer, so fixed has to live until the reset at the
        // end of the command.
        SetRandomSource(fixed.get());
    }
    const std::uint64_t playerSeed = options.Seed ? *options.Seed : std::random_device{}();
    // One player serves the whole series and its random numbers run on from game to game, so a
    // later game also depends on those before it.
    GreedyPlayer player(options.Blocks, playerSeed);
    const ModelChecker check(options.Blocks);
    std::unique_ptr<tgLines> game = options.Blocks ? std::make_unique<tgBlocks>() : std::make_unique<tgLines>();

    // Wider than int, because a million games of up to 5000 moves can add up to 5,000,000,000.
    long long score = 0;
    long long moves = 0;
    long long balls = 0;
    int exitCode = 0;
    for (int g = 1; g <= options.Games; ++g) {
        try {
            const GameResult r = PlayGame(*game, player, check);
            std::printf("game %d: score %d, moves %d, balls %d\n", g, r.score, r.moves, r.balls);
            score += r.score;
            moves += r.moves;
            balls += r.balls;
        } catch (const Broken& broken) {
            std::fprintf(stderr, "kuvek-cli lines: game %d: %s\n", g, broken.what.c_str());
            PrintBoard(*game);
            exitCode = 1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "kuvek-cli lines: game %d: the model raised \"%s\"\n", g, e.what());
            PrintBoard(*game);
            exitCode = 1;
        }
        // Stops at the first failing game, so the board printed last is the one that broke the
        // rule.
        if (exitCode != 0)
            break;
    }
    if (exitCode == 0) {
        // The option's range starts at 1, so the averages below do not divide by zero.
        const double n = options.Games;
        std::printf("%s, %d games: average score %.1f, moves %.1f, balls %.1f\n", options.Blocks ? "Blocks" : "Lines",
            options.Games, score / n, moves / n, balls / n);
    }
    // Also reached after a failed game, since the handlers above do not return; it must run before
    // fixed is destroyed.
    SetRandomSource(nullptr);
    return exitCode;
}
