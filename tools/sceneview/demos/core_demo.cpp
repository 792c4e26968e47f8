#include "scene_demo.h"

#include <board.h>

#include <cstdint>

namespace {

enum : std::int16_t {
    CubeIds = 1000,
    SphereIds = 2000,
    ArrowSpinner = 10,
    Arrow = 11,
    Shuttle = 20,
    ShuttleCube = 21,
    Jumper = 30,
    Ball = 31,
    Waiter = 40,
};

float Channel(std::uint32_t rgb, int shift) { return static_cast<float>((rgb >> shift) & 0xFF) / 255.0f; }

// A small tree that shows what the scene library draws and moves: a row of cubes, spheres, an
// arrow turning at a constant speed, a mover carrying a cube to and fro, a jumping ball and a
// sphere that a waiter shows once every two seconds.
class CoreDemo final : public SceneDemo {
public:
    void Build() override;
    void Render() override;
    void Clear() override { root_.reset(); }

private:
    void AddWaiter();

    std::unique_ptr<tglobj> root_;
    tglMover* shuttle_ = nullptr;
    tgljumper* jumper_ = nullptr;
    float shuttleStep_ = 4;
    float jumpStep_ = 3;
};

void CoreDemo::Build()
{
    root_ = std::make_unique<tglobj>(0, 0, 0, 0);

    for (int i = 0; i < 5; ++i) {
        const float x = -4.0f + 2.0f * i;
        tglcube* cube = i % 2 ? new tglrotcube(CubeIds + i, x, -1.5f, 0, 1.2f) : new tglcube(CubeIds + i, x, -1.5f, 0, 1.2f);
        cube->SetColor(0.6f, 0.6f, 0.65f, 1);
        cube->SetRotation(20, 15.0f * i, 0);
        root_->AddOwned(cube);
    }
    for (int i = 0; i < 4; ++i) {
        auto* sphere = new tglsphere(SphereIds + i, -3.0f + 2.0f * i, 1.8f, -1, 0.45f);
        // The players' colours.
        const std::uint32_t rgb = DefaultPlayerColors[i + 1];
        sphere->SetColor(Channel(rgb, 16), Channel(rgb, 8), Channel(rgb, 0), 1);
        sphere->ColorMode |= cmSpecular;
        root_->AddOwned(sphere);
    }

    // A visible velocity mover without a time limit draws the arrow inside its turning transform.
    auto* spinner = new tglVmover(ArrowSpinner, 0, 0.2f, 1);
    spinner->Visible = true;
    auto* arrow = new tglARROW(Arrow, 0, 0, 0, 2.2f, 0.12f);
    arrow->SetColor(0.95f, 0.55f, 0.1f, 1);
    spinner->AddOwned(arrow);
    spinner->StartMove(0, 0, 0, 0, 90, 0, 0);
    root_->AddOwned(spinner);

    // An invisible mover shifts a cube the scene owns; it holds the cube by link.
    auto* carried = new tglcube(ShuttleCube, -2, 0.3f, -2, 0.8f);
    carried->SetColor(0.9f, 0.9f, 0.2f, 1);
    root_->AddOwned(carried);
    shuttle_ = new tglMover(Shuttle, 0, 0, 0);
    shuttle_->AddLinked(carried);
    shuttle_->StartMove(shuttleStep_, 0, 0, 0, 0, 180, 2 * Second);
    root_->AddOwned(shuttle_);

    jumper_ = new tgljumper(Jumper, -1.5f, -0.4f, 1.5f);
    jumper_->Visible = true;
    auto* ball = new tglsphere(Ball, 0, 0, 0, 0.3f);
    ball->SetColor(0.2f, 0.8f, 0.9f, 1);
    ball->ColorMode |= cmSpecular;
    jumper_->AddOwned(ball);
    jumper_->StartMove(jumpStep_, 0, 0, 0, 0, 0, 1.2 * Second);
    jumper_->SetJumpHeight(0, 1.5f, 0);
    root_->AddOwned(jumper_);

    AddWaiter();
}

void CoreDemo::AddWaiter()
{
    // Shown for the second half of every two-second period, then dropped by the root.
    const double now = SceneTime;
    auto* waiter = new tglWaiter(Waiter, now + Second, now + 2 * Second);
    waiter->DieAtEnd = true;
    auto* glow = new tglsphere(1, 3.5f, 0.4f, 1.5f, 0.35f);
    glow->SetColor(1, 0.3f, 0.8f, 1);
    glow->ColorMode |= cmEmission;
    waiter->AddOwned(glow);
    root_->AddOwned(waiter);
}

void CoreDemo::Render()
{
    if (!root_)
        return;
    if (!shuttle_->Moving) {
        shuttleStep_ = -shuttleStep_;
        shuttle_->StartMove(shuttleStep_, 0, 0, 0, 0, 180, 2 * Second);
    }
    if (!jumper_->Moving) {
        jumpStep_ = -jumpStep_;
        jumper_->StartMove(jumpStep_, 0, 0, 0, 0, 0, 1.2 * Second);
        jumper_->SetJumpHeight(0, 1.5f, 0);
    }
    if (!root_->Find(Waiter))
        AddWaiter();
    root_->Render();
}

}  // namespace

std::unique_ptr<SceneDemo> MakeCoreDemo() { return std::make_unique<CoreDemo>(); }
