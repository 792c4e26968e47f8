// kuvek-soak-comets: the game's comet stream over its star root for a stretch of scene time at
// 10 ms frames, on a surfaceless context, printing the size of the tree once a scene second.
// Fails (exit 1) when the tree of the second half grows past twice the largest of the first
// half, or when a frame leaves a fault or a GL error behind.
#include "bench_scene.h"
#include "star_sky.h"

#include <pending_error.h>
#include <random.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <exception>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: kuvek-soak-comets [--seconds S (60)] [--seed N (1)]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    double seconds = 60;
    unsigned long seed = 1;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
            seed = std::strtoul(argv[++i], nullptr, 10);
        else
            return Usage();
    }
    if (!(seconds > 0))
        return Usage();

    const auto context = StartBenchScene("kuvek-soak-comets");
    if (!context)
        return 1;
    SeriesRandomSource random(seed);
    SetRandomSource(&random);

    constexpr double FrameSeconds = 0.01;
    const double start = 46013.8;
    SceneTime = start;
    int firstHalfMax = 0, secondHalfMax = 0, comets = 0;
    int status = 0;
    {
        std::unique_ptr<tglobj> stars = MakeStarsRoot();
        const long frames = std::lround(seconds / FrameSeconds);
        for (long f = 1; f <= frames; ++f) {
            SceneTime = start + f * FrameSeconds / SecondsPerDay;
            if (LaunchComet(*stars, CometDepth))
                ++comets;
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glLoadIdentity();
            try {
                stars->Render();
                ThrowPendingError();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "kuvek-soak-comets: frame %ld: %s\n", f, e.what());
                status = 1;
                break;
            }
            if (glGetError() != GL_NO_ERROR) {
                std::fprintf(stderr, "kuvek-soak-comets: frame %ld left a GL error\n", f);
                status = 1;
                break;
            }
            const int size = TreeSize(*stars);
            int& max = f * 2 <= frames ? firstHalfMax : secondHalfMax;
            max = std::max(max, size);
            if (f % 100 == 0)
                std::printf("%5.0f s  tree %5d  comets launched %4d\n", f * FrameSeconds, size, comets);
        }
    }
    SetRandomSource(nullptr);
    std::printf("largest tree: %d in the first half, %d in the second\n", firstHalfMax, secondHalfMax);
    if (status == 0 && secondHalfMax > 2 * firstHalfMax) {
        std::fprintf(stderr, "kuvek-soak-comets: the tree keeps growing\n");
        status = 1;
    }
    return status;
}
