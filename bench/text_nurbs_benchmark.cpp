// The stroke font and the NURBS letters on a surfaceless context: loading electro.fnt, SetText
// of a six-digit score, drawing the score line, and one 10 x 3 letter surface per frame. The
// draw paths must make no heap allocation of their own: a frame that makes one fails the run.
// GLU's NURBS tessellator allocates inside gluNurbsSurface; those allocations are counted apart,
// by running the same GLU calls bare, and reported beside the frame's.
#include "bench_scene.h"
#include "heap_counter.h"
#include "scene.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

const std::string DataDir = KUVEK_DATA_DIR;
bool allocatingDraw = false;

// Counts the allocations of the measured loop; fails the run when they are not what is allowed.
// RequireNone must come right after the loop: setting a counter allocates too.
class AllocationCheck {
public:
    explicit AllocationCheck(benchmark::State& state) : state_(state), before_(HeapAllocations()) {}
    double PerIteration() const { return double(HeapAllocations() - before_) / double(state_.iterations()); }
    void RequireNone(const char* what, double allowed = 0)
    {
        const double perFrame = PerIteration() - allowed;
        state_.counters["own allocs/frame"] = perFrame;
        if (perFrame > 0) {
            allocatingDraw = true;
            std::fprintf(stderr, "%s: %g allocations a frame of our own\n", what, perFrame);
            state_.SkipWithError(what);
        }
    }

private:
    benchmark::State& state_;
    long before_;
};

// The driver compiles its shaders for a new state at the first frames that use it (in C++, so
// they would count): those frames are not measured.
template <class Frame>
void WarmUp(const Frame& frame)
{
    for (int i = 0; i < 5; ++i)
        frame();
}

void FontLoad(benchmark::State& state)
{
    const std::string file = DataDir + "/electro.fnt";
    const long before = HeapAllocations();
    for (auto _ : state) {
        tglFont font(1, file);
        benchmark::DoNotOptimize(font.FontSize);
    }
    state.counters["allocs/load"] = double(HeapAllocations() - before) / double(state.iterations());
}

void SetTextScore(benchmark::State& state)
{
    tglFont font(1, DataDir + "/electro.fnt");
    tglString score(0, -4.8f, 4, -16, "000000", &font);
    const char* const scores[] = {"012345", "012350"};
    int next = 0;
    for (const char* s : scores)
        score.SetText(s);
    glFinish();
    AllocationCheck check(state);
    for (auto _ : state) {
        score.SetText(scores[next]);
        next ^= 1;
        glFinish();
    }
    check.RequireNone("SetText allocates");
}

void ScoreDraw(benchmark::State& state)
{
    tglFont font(1, DataDir + "/electro.fnt");
    tglString score(0, -4.8f, 4, -16, "123456", &font);
    score.SetColor(0.75f, 0.55f, 0.3f, 1);
    const auto frame = [&] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        score.Render();
        glEnable(GL_DEPTH_TEST);
        glFinish();
    };
    WarmUp(frame);
    AllocationCheck check(state);
    for (auto _ : state)
        frame();
    check.RequireNone("the score line's draw allocates");
}

std::unique_ptr<tglNURBSCurve> Letter()
{
    std::ifstream in(DataDir + "/k.sfc", std::ios::binary);
    auto k = std::make_unique<tglNURBSCurve>(1, 0, 0, -9, 10, 3, in, "k.sfc");
    k->SetRotation(0, 180, 0);
    k->SetColor(0.7f, 0.7f, 0.7f, 0.8f);
    return k;
}

// The same GLU calls as tglNURBSCurve::Draw, without anything of ours around them.
void BareSurface(tglNURBSCurve& c)
{
    gluBeginSurface(NurbsRenderer);
    gluNurbsSurface(NurbsRenderer, c.VCount + 3, c.VKnots.data(), c.UCount + 3, c.UKnots.data(), c.UCount * 3, 3,
                    c.ControlPoints.data(), 3, 3, GL_MAP2_VERTEX_3);
    gluEndSurface(NurbsRenderer);
}

// The bare GLU calls, with GLU's allocations split by the call that makes them.
void GluSurfaceOnly(benchmark::State& state)
{
    auto k = Letter();
    glPushMatrix();
    glTranslatef(0, 0, -9);
    glRotatef(180, 0, 1, 0);
    WarmUp([&] { BareSurface(*k); });
    long inSurface = 0, inEnd = 0, inBegin = 0;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const long a = HeapAllocations();
        gluBeginSurface(NurbsRenderer);
        const long b = HeapAllocations();
        gluNurbsSurface(NurbsRenderer, k->VCount + 3, k->VKnots.data(), k->UCount + 3, k->UKnots.data(),
                        k->UCount * 3, 3, k->ControlPoints.data(), 3, 3, GL_MAP2_VERTEX_3);
        const long c = HeapAllocations();
        gluEndSurface(NurbsRenderer);
        const long d = HeapAllocations();
        glFinish();
        inBegin += b - a;
        inSurface += c - b;
        inEnd += d - c;
    }
    glPopMatrix();
    const double n = double(state.iterations());
    state.counters["gluBeginSurface allocs"] = double(inBegin) / n;
    state.counters["gluNurbsSurface allocs"] = double(inSurface) / n;
    state.counters["gluEndSurface allocs"] = double(inEnd) / n;
}

void NurbsLetter(benchmark::State& state)
{
    auto k = Letter();
    const auto frame = [&] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        k->Render();
        glFinish();
    };
    WarmUp(frame);
    // GLU's own share, from the bare calls just before.
    const long gluBefore = HeapAllocations();
    constexpr int Probes = 20;
    for (int i = 0; i < Probes; ++i)
        BareSurface(*k);
    glFinish();
    const double gluPerFrame = double(HeapAllocations() - gluBefore) / Probes;
    AllocationCheck check(state);
    for (auto _ : state)
        frame();
    check.RequireNone("the NURBS draw allocates outside GLU", gluPerFrame);
    state.counters["glu allocs/frame"] = gluPerFrame;
}

}  // namespace

int main(int argc, char** argv)
{
    const auto context = StartBenchScene("text_nurbs_benchmark");
    if (!context)
        return 1;
    // As the 3D view sets up GL.
    glEnable(GL_CULL_FACE);
    glLineWidth(3);
    SetupNurbs();
    ResetSpecular = true;
    benchmark::RegisterBenchmark("FontLoad", FontLoad)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("SetTextScore", SetTextScore)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ScoreDraw", ScoreDraw)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("GluSurfaceOnly", GluSurfaceOnly)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("NurbsLetter", NurbsLetter)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return allocatingDraw ? 1 : 0;
}
