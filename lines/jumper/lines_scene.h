#pragma once
#include "lines_grid.h"

#include <GL/gl.h>

#include <cstdint>

// Where the ball games stand in the scene: cell (X, Y) is centred at (X - 4.95, Y - 4.95); its ball rests at
// height 0.4 and flies at 0.8; the ball's object in the scene root is 2000 + (Y - 1) * 11 + X.
inline constexpr GLfloat LinesCellOffset = 4.95f;
inline constexpr GLfloat BallRestZ = 0.4f;
inline constexpr GLfloat BallFlightZ = 0.8f;
inline constexpr std::int16_t BallIdBase = 2000;
inline constexpr int SceneRowStride = 11;

constexpr std::int16_t LinesBallId(int x, int y)
{
    return static_cast<std::int16_t>(BallIdBase + (y - 1) * SceneRowStride + x);
}
constexpr GLfloat LinesCellX(int x) { return static_cast<GLfloat>(x) - LinesCellOffset; }
constexpr GLfloat LinesCellY(int y) { return static_cast<GLfloat>(y) - LinesCellOffset; }
