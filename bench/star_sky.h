#pragma once
#include <effects.h>

#include <memory>

// The game's star root: at (0, 0, -90), four planes of 50 stars, each recoloured for ever by
// its own cycler.
std::unique_ptr<tglobj> MakeStarsRoot();

// How far the game's comets fly towards a 9 x 9 board: the scene root's z (-11 * 9 / 5) minus
// the star root's, minus 15.
constexpr GLfloat CometDepth = -11.0f * 9 / 5 + 90 - 15;

// The game's GL state for a frame of the star field at the given surface size.
void SetUpSkyGL(int width, int height);
