/*
 * Picks a move by trying every ball on every cell it can reach. EmptyRegions labels the connected
 * empty areas, ForEachBallMove pairs each ball with the cells of the areas touching it, and
 * FigureValue rates a ball at a place without changing the board. Choose weighs the value at the
 * target against the value at the source, while Hint looks at the target alone and falls back on
 * Choose when no move removes balls.
 */
#include "lines_greedy.h"

#include "tgblocks.h"

#include <algorithm>
#include <queue>

namespace {

// What a ball of `color` at `at` would be worth, with the cell `vacated` taken as empty. Lines: a finished line
// counts above anything else; short of one, the most balls of the colour in five cells in a row through `at`
// that no other colour blocks. Blocks: the size of the group.
int FigureValue(const tgLines& game, bool blocks, LinesCell at, std::int8_t color, LinesCell vacated)
{
    // The default cell (0, 0) is off the board, so passing it as vacated leaves every ball in
    // place.
    auto free = [&](int x, int y) { return LinesCell{x, y} == vacated || game.Cells(x, y) == 0; };
    auto holds = [&](int x, int y) { return OnLinesBoard(x, y) && !(LinesCell{x, y} == vacated) && game.Cells(x, y) == color; };
    if (!blocks) {
        int longest = 1;
        int window = 1;
        for (const auto& axis : LineAxes) {
            int line = 1;
            for (const Step& d : axis)
                for (int x = at.x + d.dx, y = at.y + d.dy; holds(x, y); x += d.dx, y += d.dy)
                    ++line;
            longest = std::max(longest, line);
            const Step d = axis[1];
            // The window starts 4 cells before the ball at the earliest and on the ball at the
            // latest, so it always contains k = 0. With balls of the colour at -2 and -1 and a
            // blocker at 3, the window from -2 to 2 is open and counts 3.
            for (int first = -(LineLength - 1); first <= 0; ++first) {
                int balls = 0;
                bool open = true;
                for (int k = first; k < first + LineLength && open; ++k) {
                    const int x = at.x + k * d.dx;
                    const int y = at.y + k * d.dy;
                    if (!OnLinesBoard(x, y))
                        open = false;
                    else if (k == 0 || holds(x, y))
                        ++balls;
                    else
                        open = free(x, y);
                }
                if (open)
                    window = std::max(window, balls);
            }
        }
        // A line of 5 gives 81 + 5 = 86, while a window gives 5 at most, so the two ranges never
        // meet. Crossing lines are not added up; only the longest counts.
        return longest >= LineLength ? LinesCellCount + longest : window;
    }
    LinesGrid<bool> seen;
    seen(at.x, at.y) = true;
    std::queue<LinesCell> open;
    open.push(at);
    int size = 0;
    while (!open.empty()) {
        const LinesCell c = open.front();
        open.pop();
        ++size;
        for (const Step& s : PathNeighbours) {
            const int x = c.x + s.dx;
            const int y = c.y + s.dy;
            if (holds(x, y) && !seen(x, y)) {
                // Marked when queued, not when taken out, so a cell with two neighbours in the
                // group is counted once.
                seen(x, y) = true;
                open.push({x, y});
            }
        }
    }
    return size;
}

// Empty cells numbered by their four-connected region (from 1; 0 on balls): a ball reaches every cell of the
// regions beside it.
LinesGrid<int> EmptyRegions(const tgLines& game)
{
    LinesGrid<int> region;
    int regions = 0;
    for (int x = 1; x <= LinesSide; ++x)
        for (int y = 1; y <= LinesSide; ++y) {
            if (game.Cells(x, y) != 0 || region(x, y) != 0)
                continue;
            // The start cell is empty and unlabelled, so the cells with a step count of 0 or more
            // are exactly one new region.
            const LinesGrid<int> steps = ShortestSteps(game.Cells, x, y);
            ++regions;
            for (int i = 0; i < LinesCellCount; ++i)
                if (steps.values[i] >= 0)
                    region.values[i] = regions;
        }
    return region;
}

// Calls visit(from, to, color) for every move a ball can make, sources and targets X outer, Y inner.
template <typename Visit>
void ForEachBallMove(const tgLines& game, Visit visit)
{
    const LinesGrid<int> region = EmptyRegions(game);
    for (int x = 1; x <= LinesSide; ++x)
        for (int y = 1; y <= LinesSide; ++y) {
            const std::int8_t color = game.Cells(x, y);
            if (color <= 0)
                continue;
            std::array<int, 4> beside{};
            for (std::size_t i = 0; i < PathNeighbours.size(); ++i)
                if (OnLinesBoard(x + PathNeighbours[i].dx, y + PathNeighbours[i].dy))
                    beside[i] = region(x + PathNeighbours[i].dx, y + PathNeighbours[i].dy);
            for (int tx = 1; tx <= LinesSide; ++tx)
                for (int ty = 1; ty <= LinesSide; ++ty) {
                    const int target = region(tx, ty);
                    // Zero in beside means a ball or the board's edge, and occupied cells have
                    // region 0 too; without the first test they would match as targets.
                    if (target != 0 && std::find(beside.begin(), beside.end(), target) != beside.end())
                        visit(LinesCell{x, y}, LinesCell{tx, ty}, color);
                }
        }
}

} // namespace

TLinesGreedyPlayer::TLinesGreedyPlayer(bool blocks, std::uint64_t seed) : blocks_(blocks), ties_(seed) {}

std::optional<LinesMove> TLinesGreedyPlayer::Choose(const tgLines& game)
{
    std::optional<LinesMove> best;
    int bestGain = 0;
    int bestLoss = 0;
    int ties = 0;
    LinesCell lossAt{};
    int loss = 0;
    ForEachBallMove(game, [&](LinesCell from, LinesCell to, std::int8_t color) {
        // All targets of one ball come in a row, so its loss is worked out once per ball. The
        // initial (0, 0) equals no source, which forces the first calculation.
        if (!(from == lossAt)) {
            lossAt = from;
            loss = FigureValue(game, blocks_, from, color, {});
        }
        const int gain = FigureValue(game, blocks_, to, color, from);
        const int worth = gain - loss;
        const int bestWorth = bestGain - bestLoss;
        const bool better = !best || worth > bestWorth || (worth == bestWorth && gain > bestGain);
        const bool tie = best && worth == bestWorth && gain == bestGain;
        if (better) {
            best = LinesMove{from, to};
            bestGain = gain;
            bestLoss = loss;
            // Counts the equal best moves met so far. The second replaces the first with chance
            // 1/2 and the third replaces the holder with chance 1/3, so each of three ends up with
            // 1/3 and no list is kept.
            ties = 1;
        } else if (tie && std::uniform_int_distribution<int>(0, ties++)(ties_) == 0) {
            best = LinesMove{from, to};
        }
    });
    return best;
}

std::optional<LinesMove> TLinesGreedyPlayer::Hint(const tgLines& game)
{
    std::optional<LinesMove> removing;
    int most = 0;
    ForEachBallMove(game, [&](LinesCell from, LinesCell to, std::int8_t color) {
        const int value = FigureValue(game, blocks_, to, color, from);
        // In Lines only a finished line gets above 81, see FigureValue.
        const bool removes = blocks_ ? value >= GroupSize : value > LinesCellCount;
        if (removes && value > most) {
            most = value;
            removing = LinesMove{from, to};
        }
    });
    // The tie generator advances only through Choose, so a removing hint leaves later random
    // choices as they were.
    return removing ? removing : Choose(game);
}
