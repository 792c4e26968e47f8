#include "fake_host.h"

#include <egl_context.h>
#include <scene_globals.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class GLEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        context = std::make_unique<EglContext>(433, 377);
        StartSceneLibrary();
    }
    // Lives until the process ends: terminating the display unloads Mesa's driver, and the leak
    // checker could then no longer tell its allocations from ours.
    std::unique_ptr<EglContext> context;
};

[[maybe_unused]] GLEnvironment* const Environment =
    static_cast<GLEnvironment*>(::testing::AddGlobalTestEnvironment(new GLEnvironment));

} // namespace

FakeHost::FakeHost()
{
    engine.SetHost(this);
    ResetSpecular = false;
    // The tests that click by panel pixels were written for the rectangle grid, which the grid pointer
    // keeps; the tests of the pointer through the projection turn it off.
    view.GridPointer = true;
}

FakeHost::~FakeHost()
{
    view.Shutdown();
    ResetSpecular = false;
}

void FakeHost::Redraw()
{
    // The flag is cleared before the calls, so a request made during them holds for the next
    // redraw.
    if (initPending) {
        initPending = false;
        ++inits;
        view.GLPanel1GLInit();
        view.GLPanel1GLPrep();
        view.SetProjection();
    }
    // An unexposed host still gets the initialisation above, but counts no frame and its clock
    // stands still.
    if (!exposed)
        return;
    ++frames;
    view.GLPanel1GLDraw();
    clock += stepPerFrame;
    if (onFrame)
        onFrame(frames);
}

void FakeHost::Prepare()
{
    ++prepares;
    view.GLPanel1GLPrep();
    view.SetProjection();
}

std::string FakeHost::DataFile(const std::string& name) const
{
#ifdef KUVEK_DATA_DIR
    const std::string path = std::string(KUVEK_DATA_DIR) + "/" + name;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        return path;
    }
#endif
    (void)name;
    return {};
}

void FakeHost::SetScore(int player, bool enabled, const std::string& text)
{
    scoreTexts.at(player) = text;
    scoreEnabled.at(player) = enabled;
}

void FakeHost::SetField(int w, int h, std::initializer_list<std::array<int, 3>> chips)
{
    engine.FieldWidth = w;
    engine.FieldHeight = h;
    engine.CellExists.Fill(0);
    engine.Owner.Fill(0);
    // Columns and rows count from 1.
    for (int c = 1; c <= w; ++c)
        for (int r = 1; r <= h; ++r)
            engine.CellExists(c, r) = 1;
    for (const auto& [c, r, owner] : chips)
        engine.Owner(c, r) = static_cast<std::uint8_t>(owner);
    engine.Players[1] = {KindHuman, false, 1};
    engine.Players[2] = {KindComputer, false, 1};
    engine.Players[3] = {KindNone, false, 1};
    engine.Players[4] = {KindNone, false, 1};
    engine.Current = 1;
    engine.State = StateAwaitFrom;
}
