// The 3D frame of fixed scenes at the panel's design size on a surfaceless context: the time of
// a frame and its heap allocations. With --frames N --scene NAME it draws N frames of one scene
// and prints their mean time, for the script that compares it with a replay of the same GL calls.
#include "egl_context.h"
#include "frame3d_scenes.h"
#include "heap_counter.h"

#include <scene_globals.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool allocatingStaticFrame = false;

void Frame(benchmark::State& state, const std::string& name)
{
    SeriesRandomSource random(1);
    SetRandomSource(&random);
    {
        BenchHost host;
        BuildScene(host, name, random);
        const long before = HeapAllocations();
        for (auto _ : state)
            host.Redraw();
        const double perFrame = double(HeapAllocations() - before) / double(state.iterations());
        state.counters["allocs/frame"] = perFrame;
        // Comets leave particles behind, and GLU allocates for each NURBS draw: only those scenes may allocate.
        if (perFrame > 0 && name != "comets20" && name != "logo") {
            allocatingStaticFrame = true;
            state.SkipWithError("a frame without emissions allocates");
        }
    }
    SetRandomSource(nullptr);
}

int DrawFrames(const std::string& name, int frames)
{
    SeriesRandomSource random(1);
    SetRandomSource(&random);
    BenchHost host;
    BuildScene(host, name, random);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        host.Redraw();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    std::printf("%s %d frames %.4f ms/frame\n", name.c_str(), frames, spent.count() / frames);
    SetRandomSource(nullptr);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    StartSceneLibrary();
    EglContext context(433, 377);
    if (!context.Ok()) {
        std::fprintf(stderr, "frame3d_benchmark: no surfaceless EGL context\n");
        return 1;
    }
    if (argc == 5 && std::strcmp(argv[1], "--frames") == 0 && std::strcmp(argv[3], "--scene") == 0)
        return DrawFrames(argv[4], std::atoi(argv[2]));
    for (const std::string& name : SceneNames())
        benchmark::RegisterBenchmark(("Frame3D/" + name).c_str(), [name](benchmark::State& s) { Frame(s, name); })
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return allocatingStaticFrame ? 1 : 0;
}
