// Frames of a tree of animators allocate nothing: the render traversal, the pulse, the steps of
// recolourers and resizers and the moves of shakers and wanderers work in place.
#include "animator_fixture.h"
#include "heap_counter.h"
#include "scripted_random.h"

#include <memory>

using FrameAllocations = AnimatorGL;

TEST_F(FrameAllocations, AnAnimatedTreeAllocatesNothingPerFrame)
{
    SeriesRandomSource series(3);
    SetRandomSource(&series);
    {
        tglobj root(0, 0, 0, 0);
        auto* blinker = new tglblinker(1, 1, 1, 0, 1, 0.5 * Second);
        blinker->AddOwned(new tglcube(1, 0, 0, 0, 1));
        root.AddOwned(blinker);
        auto* fader = new tglemifader(2, 1, 0, 0, 1, 60 * Second);
        fader->AddOwned(new tglSpeedPoint(1, 0, 0, 0, 3));
        root.AddOwned(fader);
        auto* sphere = new tglsphere(3, 0, 0, 0, 1);
        sphere->SetColor(1, 1, 1, 1);
        root.AddOwned(sphere);
        auto* cube = new tglcube(4, 0, 0, 0, 1);
        cube->SetColor(1, 1, 1, 1);
        root.AddOwned(cube);
        auto* pulse = new tglEnhBlinker(5, 0.1f, 0.1f, 1, 0.5f, 0.5 * Second);
        pulse->Visible = false;
        pulse->AddLinked(cube);
        root.AddOwned(pulse);
        auto* any = new tglAnYcolor(6, 0.3 * Second, 0.5f, 1);
        any->AddLinked(sphere);
        root.AddOwned(any);
        auto* resizer = new tglresizer(7);
        resizer->AddLinked(sphere);
        resizer->AddLinked(cube);
        resizer->StartResize(2, 30 * Second);
        root.AddOwned(resizer);
        auto* shaker = new tglshaker(8, 0, 0, 0);
        shaker->AddLinked(cube);
        shaker->StartMove(0, 0.5f, 0, 0, 0, 20, 0.4 * Second);
        root.AddOwned(shaker);
        auto* wanderer = new tglAnyMove(9, {0.5f, 0.5f, 0.5f, 10, 10, 10}, 0.3 * Second);
        wanderer->AddLinked(sphere);
        root.AddOwned(wanderer);

        // The first frames let the GL driver compile its code for each new state, which it
        // does on the heap; every pulse and step of the animators is in place by then.
        int frame = 0;
        for (; frame < 500; ++frame) {
            SceneTime = Now + frame * 0.01 * Second;
            root.Render();
        }
        const long before = HeapAllocations();
        for (; frame < 2500; ++frame) {
            SceneTime = Now + frame * 0.01 * Second;
            root.Render();
        }
        EXPECT_EQ(HeapAllocations() - before, 0);
        EXPECT_EQ(root.ChildCount, 9);
        EXPECT_TRUE(resizer->Active);
    }
    SetRandomSource(nullptr);
    glPointSize(1);
}
