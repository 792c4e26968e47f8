#pragma once
#include <QImage>

#include <cstdint>

// Colours of the flat board (24-bit RGB).
inline constexpr std::uint32_t ButtonFace = 0xF0F0F0;
inline constexpr std::uint32_t Black = 0x000000;
inline constexpr std::uint32_t White = 0xFFFFFF;
inline constexpr std::uint32_t Silver = 0xC0C0C0;
inline constexpr std::uint32_t Grey = 0x808080;

// Every shape is filled with the brush colour and outlined with a 1-pixel pen; the corner pair
// (x1, y1)-(x2, y2) includes the left and top edges and excludes the right and bottom ones.
void CanvasRectangle(QImage& canvas, int x1, int y1, int x2, int y2, std::uint32_t pen, std::uint32_t brush);
void CanvasEllipse(QImage& canvas, int x1, int y1, int x2, int y2, std::uint32_t pen, std::uint32_t brush);

// An empty cell of size s with a raised look at column c, row r (1-based, top-left is (1, 1)).
void DrawCell2D(QImage& canvas, int s, int c, int r);
// A chip lying in its cell, or raised (the cell is redrawn under it).
void DrawChip2D(QImage& canvas, int s, int c, int r, std::uint32_t colour, bool raised);
// The player's number in the middle of a chip drawn by DrawChip2D, black with a white rim so that it
// shows on every colour.
void DrawChipNumber2D(QImage& canvas, int s, int c, int r, int number, bool raised);
// A flat square framed in black on button face: a target mark or the target of a shown move.
void DrawFlatSquare2D(QImage& canvas, int s, int c, int r, std::uint32_t brush);
// What tells a target of the player taking a chip apart without colour ("Symbols"), over its flat square of colour
// `square`: a small dot in the middle for a clone target, a ring for a jump target.
void DrawTargetSymbol2D(QImage& canvas, int s, int c, int r, bool jump, std::uint32_t colour, std::uint32_t square);
// A thin frame in a player's colour just inside a cell's edge, over what is drawn there: the cells of the last move
// or of a suggested one.
void DrawCellFrame2D(QImage& canvas, int s, int c, int r, std::uint32_t colour);
