#include "animators.h"
#include "scene_demo.h"

#include <cstdint>

namespace {

enum : std::int16_t {
    BlinkerCube = 1,
    FadedSphere = 1,
    Blinker = 100,
    Fader = 101,
    Pulse = 102,
    PulsedCube = 103,
    Recolorer = 110,
    RecoloredCube = 111,
    AnyColor = 116,
    AnyColored = 117,
    Resizer = 120,
    ResizedSphere = 121,
    ResizedCube = 122,
    Shaker = 130,
    ShakenCube = 131,
    Wanderer = 140,
    WanderingSphere = 141,
};

// Every animator at work on spheres and cubes: top row, left to right, a blinker holding a cube,
// a fader that glows a ring of spheres out every two seconds (and is made anew), a sphere that
// a tglAnYcolor recolours for ever, and a sphere and a cube that a resizer swells and shrinks;
// bottom row, a cube recoloured between two colours, two cubes pulsing with a hidden
// tglEnhBlinker as their material, a cube a shaker bobs and rocks, and a sphere a wanderer
// carries about.
class AnimatorsDemo final : public SceneDemo {
public:
    void Build() override;
    void Render() override;
    void Clear() override { root_.reset(); }

private:
    void AddFader();
    template <class T>
    T* Own(T* obj)
    {
        root_->AddOwned(obj);
        return obj;
    }

    std::unique_ptr<tglobj> root_;
    tglrecolorer* recolorer_ = nullptr;
    tglresizer* resizer_ = nullptr;
    bool warm_ = false;
    bool big_ = false;
};

tglcube* Cube(std::int16_t id, float x, float y, float edge, float r, float g, float b)
{
    auto* cube = new tglcube(id, x, y, 0, edge);
    cube->SetColor(r, g, b, 1);
    cube->SetRotation(25, 30, 0);
    return cube;
}

tglsphere* Sphere(std::int16_t id, float x, float y, float radius, float r, float g, float b)
{
    auto* sphere = new tglsphere(id, x, y, 0, radius);
    sphere->SetColor(r, g, b, 1);
    sphere->ColorMode |= cmSpecular;
    return sphere;
}

void AnimatorsDemo::Build()
{
    root_ = std::make_unique<tglobj>(0, 0, 0, 0);

    auto* blinker = Own(new tglblinker(Blinker, 1, 0.8f, 0.2f, 1, 0.5 * Second));
    blinker->MinLevel = 0.15f;
    blinker->SetPosition(-4.5f, 1.6f, 0);
    blinker->AddOwned(Cube(BlinkerCube, 0, 0, 1, 0.3f, 0.2f, 0.1f));

    AddFader();

    auto* anyColored = Own(Sphere(AnyColored, 1.5f, 1.6f, 0.6f, 1, 1, 1));
    auto* anyColor = Own(new tglAnYcolor(AnyColor, 1 * Second, 0.6f, 1.2f));
    anyColor->AddLinked(anyColored);

    auto* resizedSphere = Own(Sphere(ResizedSphere, 3.6f, 1.9f, 0.3f, 0.3f, 0.9f, 0.4f));
    auto* resizedCube = Own(Cube(ResizedCube, 3.6f, 0.6f, 0.5f, 0.3f, 0.6f, 0.9f));
    resizer_ = Own(new tglresizer(Resizer));
    resizer_->AddLinked(resizedSphere);
    resizer_->AddLinked(resizedCube);

    auto* recolored = Own(Cube(RecoloredCube, -4.5f, -1.6f, 1, 0.2f, 0.3f, 0.9f));
    recolorer_ = Own(new tglrecolorer(Recolorer));
    recolorer_->AddLinked(recolored);

    auto* pulse = Own(new tglEnhBlinker(Pulse, 0.1f, 0.1f, 1.0f, 0.5f, 0.5 * Second));
    pulse->MinLevel = 0.3f;
    pulse->Visible = false;
    for (int i = 0; i < 2; ++i)
        pulse->AddLinked(Own(Cube(PulsedCube + i, -2.2f + 1.2f * i, -1.6f, 0.8f, 0.5f, 0.5f, 0.55f)));

    auto* shaken = Own(Cube(ShakenCube, 1.0f, -1.9f, 0.9f, 0.9f, 0.4f, 0.2f));
    auto* shaker = Own(new tglshaker(Shaker, 0, 0, 0));
    shaker->AddLinked(shaken);
    shaker->StartMove(0, 0.6f, 0, 0, 0, 30, 1 * Second);

    auto* wandering = Own(Sphere(WanderingSphere, 3.6f, -1.6f, 0.5f, 0.9f, 0.85f, 0.3f));
    auto* wanderer = Own(new tglAnyMove(Wanderer, {0.5f, 0.5f, 0.5f, 10, 10, 10}, 1 * Second));
    wanderer->AddLinked(wandering);
}

void AnimatorsDemo::AddFader()
{
    auto* fader = Own(new tglemifader(Fader, 1, 0.35f, 0.1f, 1, 2 * Second));
    fader->MinLevel = 0.05f;
    fader->SetPosition(-1.5f, 1.6f, 0);
    for (int i = 0; i < 6; ++i) {
        const float x = i % 3 * 0.6f - 0.6f, y = i / 3 * 0.6f - 0.3f;
        auto* sphere = new tglsphere(FadedSphere, x, y, 0, 0.25f);
        fader->AddOwned(sphere);
    }
}

void AnimatorsDemo::Render()
{
    if (!root_)
        return;
    if (!recolorer_->Active) {
        warm_ = !warm_;
        if (warm_)
            recolorer_->StartRecolor(0.95f, 0.5f, 0.1f, 1, 1.5 * Second);
        else
            recolorer_->StartRecolor(0.2f, 0.3f, 0.9f, 1, 1.5 * Second);
    }
    if (!resizer_->Active) {
        big_ = !big_;
        resizer_->StartResize(big_ ? 0.7f : 0.3f, 1.2 * Second);
    }
    if (!root_->Find(Fader))
        AddFader();
    root_->Render();
}

}  // namespace

std::unique_ptr<SceneDemo> MakeAnimatorsDemo() { return std::make_unique<AnimatorsDemo>(); }
