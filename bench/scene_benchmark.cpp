// The scene's effects on the benchmarks' surfaceless context, each iteration one frame 10 ms of scene
// time after the last: the star background, the game's comet stream, the worst frame of an
// exploding comet, the logo's morph and a pulsing material on 81 cubes. A frame of a scene that
// emits nothing must make no heap allocation: one that does fails the run.
#include "bench_scene.h"
#include "heap_counter.h"
#include "star_sky.h"

#include <animators.h>
#include <random.h>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr double FrameDays = 0.01 * Second;
bool allocatingFrame = false;

void NextFrame(tglobj& root)
{
    SceneTime += FrameDays;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    root.Render();
    glFinish();
}

// Frames of a tree that emits nothing: their allocations are counted and must be none.
void SteadyFrames(benchmark::State& state, tglobj& root)
{
    NextFrame(root);
    const long before = HeapAllocations();
    for (auto _ : state)
        NextFrame(root);
    const double perFrame = double(HeapAllocations() - before) / double(state.iterations());
    state.counters["allocs/frame"] = perFrame;
    state.counters["tree"] = TreeSize(root);
    if (perFrame > 0) {
        allocatingFrame = true;
        state.SkipWithError("a frame without emissions allocates");
    }
}

void StarBackground(benchmark::State& state)
{
    const std::unique_ptr<tglobj> stars = MakeStarsRoot();
    SteadyFrames(state, *stars);
}

void PulsingCubes(benchmark::State& state)
{
    tglobj root(0, 0, 0, -20);
    auto* glow = new tglEnhBlinker(1, 0.1f, 0.1f, 1.0f, 0.5f, 0.5 * Second);
    glow->MinLevel = 0.3f;
    glow->Visible = false;
    for (int i = 0; i < 81; ++i) {
        auto* cube = new tglcube(static_cast<std::int16_t>(1000 + i), float(i % 9) - 4, float(i / 9) - 4, 0, 0.8f);
        cube->SetColor(0.6f, 0.6f, 0.6f, 1);
        root.AddOwned(cube);
        glow->AddShared(cube);
    }
    root.AddOwned(glow);
    SteadyFrames(state, root);
}

// The game's stream after a minute: time per frame with the launches and emissions it makes.
void CometStream(benchmark::State& state)
{
    const std::unique_ptr<tglobj> stars = MakeStarsRoot();
    const auto frame = [&] {
        LaunchComet(*stars, CometDepth);
        NextFrame(*stars);
    };
    for (int f = 0; f < 6000; ++f)
        frame();
    long size = 0;
    const long before = HeapAllocations();
    for (auto _ : state) {
        frame();
        size += TreeSize(*stars);
    }
    state.counters["tree"] = double(size) / double(state.iterations());
    state.counters["allocs/frame"] = double(HeapAllocations() - before) / double(state.iterations());
}

// One comet's flame emission: its fader and ten points.
void FlameEmission(benchmark::State& state)
{
    tglobj host(0, 0, 0, -20);
    auto* comet = new tglComet(1, 0, 0, 0, 1.0f, &host);
    comet->SetColor(1, 0.5f, 0.2f, 1);
    comet->StartMove(0, 0, 0, 0, 0, 0, 0);
    auto& flame = dynamic_cast<tglFlame&>(*comet->Find(1));
    // Every frame emits; the groups fade before they pile up.
    flame.Interval = FrameDays / 2;
    flame.FadeTime = 0.05 * Second;
    host.AddOwned(comet);
    for (int f = 0; f < 10; ++f)
        NextFrame(host);
    const long before = HeapAllocations();
    for (auto _ : state)
        NextFrame(host);
    state.counters["allocs/emission"] = double(HeapAllocations() - before) / double(state.iterations());
}

// The frame in which an exploding comet goes: eight fragments with their flames, and its own
// explosion of 60 points. The set-up of each iteration is not timed.
void ExplodingCometFrame(benchmark::State& state)
{
    const std::unique_ptr<tglobj> stars = MakeStarsRoot();
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* comet = new tglExpComet(4000, 0, 0, 0, 1.0f, stars.get());
        comet->SetColor(0.9f, 0.7f, 0.3f, 1);
        comet->StartMove(0, 0, 10, 0, 0, 0, 1 * Second);
        comet->Dying = true;
        stars->AddOwned(comet);
        const long before = HeapAllocations();
        state.ResumeTiming();
        NextFrame(*stars);
        state.PauseTiming();
        allocations += HeapAllocations() - before;
        for (std::int16_t id = 4000; id < 4020; ++id)
            stars->Remove(id);
        state.ResumeTiming();
    }
    state.counters["allocs/burst"] = double(allocations) / double(state.iterations());
}

// The logo's frame: five letter nets morphing in a loop, recoloured and wandering. GLU's own
// allocations in the surface evaluation are counted apart from ours.
void LogoMorph(benchmark::State& state)
{
    tglobj root(0, 0, 0, -10);
    auto* morph = new tglNURBSMorph(116, 0, 0, 2, 10, 3);
    morph->SetColor(0.7f, 0.7f, 0.7f, 0.8f);
    morph->ColorMode |= cmSpecular;
    morph->SetRotation(0, 180, 0);
    for (std::int16_t i = 1; const char* letter : {"k", "u", "v", "e", "k"}) {
        const std::string path = std::string(KUVEK_DATA_DIR "/") + letter + ".sfc";
        std::ifstream net(path, std::ios::binary);
        morph->AddOwned(new tglNURBSCurve(i++, 0, 0, 0, 10, 3, net, path));
    }
    morph->StartMorph(true, 1 * Second);
    auto* cycler = new tglAnYcolor(116, 1 * Second, 1.3f, 2.5f);
    cycler->AddLinked(morph);
    auto* wanderer = new tglAnyMove(116, {0.5f, 0.5f, 0.5f, 10, 10, 10}, 1 * Second);
    wanderer->AddLinked(morph);
    root.AddOwned(morph);
    root.AddOwned(cycler);
    root.AddOwned(wanderer);
    NextFrame(root);
    const long before = HeapAllocations();
    for (auto _ : state)
        NextFrame(root);
    state.counters["allocs/frame (GLU)"] = double(HeapAllocations() - before) / double(state.iterations());
}

}  // namespace

int main(int argc, char** argv)
{
    const auto context = StartBenchScene("scene_benchmark");
    if (!context)
        return 1;
    glEnable(GL_NORMALIZE);
    SetupNurbs();
    SeriesRandomSource random(1);
    SetRandomSource(&random);
    SceneTime = 46013.8;

    benchmark::RegisterBenchmark("StarBackground", StarBackground)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("PulsingCubes/81", PulsingCubes)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("CometStream", CometStream)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("FlameEmission", FlameEmission)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ExplodingCometFrame", ExplodingCometFrame)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("LogoMorph", LogoMorph)->Unit(benchmark::kMicrosecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SetRandomSource(nullptr);
    return allocatingFrame ? 1 : 0;
}
