/*
 * Sets up the context and fixed view that the benchmarks draw in. It ends in modelview mode, so a
 * caller's glLoadIdentity between frames leaves the projection alone.
 */
#include "bench_scene.h"

#include "scene_globals.h"

#include <cstdio>

std::unique_ptr<EglContext> StartBenchScene(const char* benchmark)
{
    StartSceneLibrary();
    auto context = std::make_unique<EglContext>(BenchWidth, BenchHeight);
    if (!context->Ok()) {
        std::fprintf(stderr, "%s: no surfaceless EGL context\n", benchmark);
        return nullptr;
    }
    glViewport(0, 0, BenchWidth, BenchHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The cast keeps the ratio at about 1.149; integer division would give 1.
    gluPerspective(30, double(BenchWidth) / BenchHeight, 1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    return context;
}
