#pragma once
#include "egl_context.h"

#include <memory>

// The scene library started on a surfaceless context of the game's panel size, with the view of
// the 3D tabs (30 degree perspective, depth test, light 0); none, with a message naming the
// benchmark, when no context can be had.
constexpr int BenchWidth = 433, BenchHeight = 377;
std::unique_ptr<EglContext> StartBenchScene(const char* benchmark);
