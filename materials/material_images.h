#pragma once
#include <array>
#include <cstdint>

// The images of the board materials: 64 rows of 64 pixels, row 1 first, each pixel R, G, B, A.
constexpr int MaterialImageSide = 64;
using MaterialImage = std::array<std::uint8_t, MaterialImageSide * MaterialImageSide * 4>;

// Every painter draws from Random, pixel by pixel in row order, so each image differs.
// Near-white with one random speck in twenty pixels.
MaterialImage PaintFunnyMarble();
// White with dark-grey specks, one pixel in sixty.
MaterialImage PaintRustySilver();
// Four-colour stone noise.
MaterialImage PaintGranite();
// A plasma cloud wandering from the base colour (channels in 0..1) in the top-left corner,
// mirrored about the middle row and column so that it tiles without seams.
MaterialImage PaintPlasma(float r, float g, float b, float a);
