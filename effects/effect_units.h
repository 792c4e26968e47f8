#pragma once
#include <GL/gl.h>

// The degree-to-radian factor the effects' random angles are converted with.
constexpr GLfloat DegreesToRadians = 0.017453292f;
