#pragma once
#include <effects.h>
// The game's star root, as the 3D view builds it.
#include <star_field.h>

// How far the game's comets fly towards a 9 x 9 board: the scene root's z (-11 * 9 / 5) minus
// the star root's, minus 15.
constexpr GLfloat CometDepth = -11.0f * 9 / 5 + 90 - 15;
