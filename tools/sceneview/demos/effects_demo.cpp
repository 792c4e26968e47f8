#include "scene_demo.h"

#include <animators.h>
#include <effects.h>

#include <GL/glu.h>

#include <cstdint>

namespace {

// The game's sky: two star planes whose colours drift, a stream of comets across them (one in
// ten bursting into fragments) and, in front, two flames rising from the floor.
class EffectsDemo final : public SceneDemo {
public:
    void Build() override;
    void LookAt() const override { gluLookAt(0, 0, 11, 0, 0, 0, 0, 1, 0); }
    void Render() override;
    void Clear() override { root_.reset(); }

private:
    static constexpr std::int16_t Stars = 1, FarPlane = 1, NearPlane = 2, StarCycler = 3, Flames = 10;

    std::unique_ptr<tglobj> root_;
    tglobj* sky_ = nullptr;
};

void EffectsDemo::Build()
{
    root_ = std::make_unique<tglobj>(0, 0, 0, 0);
    // The comets fly from the sky's plane towards the viewer, as in the game.
    sky_ = new tglobj(Stars, 0, 0, -45);
    root_->AddOwned(sky_);
    auto* cycler = new tglAnYcolor(StarCycler, 3 * Second, 0.6f, 1.4f);
    for (const auto& [id, z] : {std::pair{FarPlane, -5.0f}, std::pair{NearPlane, 0.0f}}) {
        auto* plane = new tglStarsPlane(id, 0, 0, z, 700, 90, 70);
        plane->SetColor(0.8f, 0.85f, 1, 1);
        sky_->AddOwned(plane);
        cycler->AddLinked(plane);
    }
    sky_->AddOwned(cycler);

    const tglcolor colours[] = {{1, 0.5f, 0.1f, 1}, {0.3f, 0.6f, 1, 1}};
    for (int i = 0; i < 2; ++i) {
        // The flame and its particles share one frame, turned so that they rise along y.
        auto* hearth = new tglobj(static_cast<std::int16_t>(Flames + i), -3.0f + 6.0f * i, -3, 0);
        hearth->SetRotation(-90, 0, 0);
        root_->AddOwned(hearth);
        auto* flame = new tglFlame(1, 0, 0, 0, 0.4f, 0.03 * Second, hearth);
        flame->ParticleCount = 6;
        flame->FadeTime = 0.8 * Second;
        flame->Spread = 3;
        flame->SetColorRec(colours[i]);
        hearth->AddOwned(flame);
    }
}

void EffectsDemo::Render()
{
    if (!root_)
        return;
    // Twice the game's rate of comets, so that a short look shows several.
    for (int i = 0; i < 2; ++i)
        LaunchComet(*sky_, 45);
    root_->Render();
    ThrowPendingError();
}

}  // namespace

std::unique_ptr<SceneDemo> MakeEffectsDemo() { return std::make_unique<EffectsDemo>(); }
