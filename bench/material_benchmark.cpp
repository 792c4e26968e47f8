// The board's materials on a surfaceless context: painting each image, painting (or reading)
// and uploading it, and drawing textured cubes. The draw path must make no heap allocation: a
// frame that makes one fails the run.
#include "bench_scene.h"
#include "heap_counter.h"
#include "material_images.h"
#include "materials.h"
#include "scene.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Set by a run that allocates and not cleared again, so one bad run decides the exit status even
// if later ones pass.
bool allocatingDraw = false;

// The painter is a template argument, so each instantiation has the plain benchmark signature that
// registration takes.
template <MaterialImage (*Paint)()>
void PaintImage(benchmark::State& state)
{
    for (auto _ : state) {
        MaterialImage image = Paint();
        benchmark::DoNotOptimize(image.data());
    }
}

// PaintPlasma takes a colour, so it can't be the argument of PaintImage and has a loop of its own.
void PaintPlasmatic(benchmark::State& state)
{
    for (auto _ : state) {
        MaterialImage image = PaintPlasma(0.9f, 0.9f, 0.9f, 0.8f);
        benchmark::DoNotOptimize(image.data());
    }
}

// The whole construction: the image, the texture object, the upload; then the deletion.
template <class Make>
void Upload(benchmark::State& state, Make make)
{
    for (auto _ : state) {
        std::unique_ptr<tglenhcol> material = make();
        // Forces the upload to finish inside the iteration that started it. The material is
        // destroyed at the end of the same iteration, so its deletion is timed too.
        glFinish();
        benchmark::DoNotOptimize(material.get());
    }
}

// Cubes of a board drawn with one texture (or, for comparison, without), one frame per
// iteration; each frame finishes.
void TexturedCubes(benchmark::State& state)
{
    const int cubes = int(state.range(0));
    const bool textured = state.range(1) != 0;
    // The cubes keep a plain pointer to this texture, so it is declared before root and is
    // destroyed after it.
    tglFunnyMarble texture(1);
    tglobj root(0, 0, 0, 0);
    for (int i = 0; i < cubes; ++i) {
        // Fills rows of 11, centred on the axis: cube 0 lies at (-5, -4) and cube 98 at (5, 4).
        // The division i / 11 is meant to be whole, as it gives the row.
        auto* cube = new tglrotcube(std::int16_t(1000 + i), float(i % 11) - 5, float(i / 11) - 4, -20, 0.9f);
        cube->SetColor(1, 1, 1, 1);
        cube->Material = textured ? &texture : nullptr;
        root.AddOwned(cube);
    }
    // One frame is drawn before the count starts, so allocations made only by a first draw are not
    // charged to the loop.
    root.Render();
    glFinish();
    const long before = HeapAllocations();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        root.Render();
        glFinish();
    }
    // The count is taken from the whole program, so anything added between `before` and this line
    // is counted as part of a frame.
    const double perFrame = double(HeapAllocations() - before) / double(state.iterations());
    state.counters["allocs/frame"] = perFrame;
    if (perFrame > 0) {
        allocatingDraw = true;
        state.SkipWithError("the textured draw allocates");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // The context must exist before a texture is made and must outlast the runs, so it is held
    // until main returns.
    const auto context = StartBenchScene("material_benchmark");
    if (!context)
        return 1;
    SetupTexturing();
    ResetSpecular = true;
    const std::string drops = KUVEK_DATA_DIR "/drops.teX";

    benchmark::RegisterBenchmark("Paint/FunnyMarble", PaintImage<PaintFunnyMarble>);
    benchmark::RegisterBenchmark("Paint/RustySilver", PaintImage<PaintRustySilver>);
    benchmark::RegisterBenchmark("Paint/Granite", PaintImage<PaintGranite>);
    benchmark::RegisterBenchmark("Paint/Plasmatic", PaintPlasmatic);
    // The lambda passes a factory rather than a finished material, because Upload has to construct
    // a new one in each iteration.
    benchmark::RegisterBenchmark("Upload/FunnyMarble", [](benchmark::State& s) {
        Upload(s, [] { return std::make_unique<tglFunnyMarble>(1); });
    });
    benchmark::RegisterBenchmark("Upload/RustySilver", [](benchmark::State& s) {
        Upload(s, [] { return std::make_unique<tglRustySilver>(1); });
    });
    benchmark::RegisterBenchmark("Upload/Granite", [](benchmark::State& s) {
        Upload(s, [] { return std::make_unique<tglGranite>(1); });
    });
    benchmark::RegisterBenchmark("Upload/Plasmatic", [](benchmark::State& s) {
        Upload(s, [] { return std::make_unique<tglPlasmatic>(1, 0.9f, 0.9f, 0.9f, 0.8f); });
    });
    benchmark::RegisterBenchmark("Upload/Eternium", [](benchmark::State& s) {
        Upload(s, [] { return std::make_unique<tglEternium>(1); });
    });
    benchmark::RegisterBenchmark("Upload/TexLoader", [drops](benchmark::State& s) {
        Upload(s, [&] { return std::make_unique<tglTexLoader>(1, drops); });
    });
    // The product gives four runs: 1 and 99 cubes, each with and without the texture. The order of
    // the lists must match range(0) and range(1) in TexturedCubes.
    benchmark::RegisterBenchmark("TexturedCubes", TexturedCubes)
        ->ArgsProduct({{1, 99}, {1, 0}})
        ->ArgNames({"cubes", "textured"})
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // SkipWithError only marks the run in the report; the flag carries the failure to the exit
    // status.
    return allocatingDraw ? 1 : 0;
}
