#pragma once
#include <effects.h>

#include <memory>

// The game's star root: at (0, 0, -90), four planes of 50 stars, each recoloured for ever by
// its own cycler.
std::unique_ptr<tglobj> MakeStarsRoot();

// How far the game's comets fly towards a 9 x 9 board: the scene root's z (-11 * 9 / 5) minus
// the star root's, minus 15.
constexpr GLfloat CometDepth = -11.0f * 9 / 5 + 90 - 15;
