#pragma once
#include "scripted_random.h"
#include "tglines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// The shared scripted source with the shapes of the Lines draws.
class ScriptedDraws : public ScriptedRandom {
public:
    ScriptedDraws& Place(int x, int y);            // the X draw, then the Y draw
    ScriptedDraws& Ball(int x, int y, int color);  // a preview ball: place, then colour
};

struct Cell {
    int x;
    int y;
    bool operator==(const Cell&) const = default;
};

void PrintTo(const tBallPlace& ball, std::ostream* os);
void PrintTo(const Cell& cell, std::ostream* os);

// A board picture: nine rows, the first is Y = 9, the last Y = 1; column k is X = k + 1.
// '.' is an empty cell, '1'..'7' a ball of that colour.
using Picture = std::vector<std::string>;

void SetBoard(tgLines& game, const Picture& rows); // also sets BallCount to the balls drawn
Picture BoardOf(const tgLines& game);
Picture RemovedOf(const tgLines& game); // 'x' where RemovedMap is set
Picture Marked(const std::vector<Cell>& cells); // 'x' on the given cells
int BallsOn(const tgLines& game);

// A full board coloured so that no two cells touching by side or corner share a colour, with the given holes.
void SetPatternBoard(tgLines& game, const std::vector<Cell>& holes);
int PatternColor(int x, int y);

// The shortest number of orthogonal steps over empty cells, -1 when unreachable.
int StepsBetween(const tgLines& game, Cell from, Cell to);

// PathMap holds 1..N (N at dest) once each, on a chain of side-by-side cells from a neighbour of sel to dest.
testing::AssertionResult HoldsOneChain(const tgLines& game, Cell sel, Cell dest);

// Selects (fromX, fromY) and clicks (toX, toY), from the state that waits for a selection.
void Move(tgLines& game, Cell from, Cell to);
