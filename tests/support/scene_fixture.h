#pragma once
#include "egl_context.h"
#include "scene.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

// A container that counts its destruction.
struct Tracked : tcontainer {
    Tracked(std::int16_t id, int* deaths) : tcontainer(id), deaths_(deaths) {}
    ~Tracked() override { ++*deaths_; }
    int* deaths_;
};

// A scene object that counts its draws and destruction, and can run a hook in Draw.
struct Probe : tglobj {
    explicit Probe(std::int16_t id, int* deaths = nullptr) : tglobj(id, 0, 0, 0), deaths_(deaths) {}
    ~Probe() override
    {
        if (deaths_)
            ++*deaths_;
    }
    void Draw() override
    {
        ++draws;
        if (onDraw)
            onDraw();
    }
    int draws = 0;
    std::function<void()> onDraw;
    int* deaths_;
};

// Tests that issue GL calls: one surfaceless context for the whole run, the library started,
// and the GL state these tests touch put back to OpenGL's defaults before each test.
class SceneGL : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// The surfaceless context every SceneGL test draws into (EglContext::DefaultSize square).
EglContext& SceneContext();

// What GL's current material holds for one property of the front face.
tglcolor MaterialOf(GLenum property);

using Vertex = std::array<float, 3>;
// The object-space vertices of every primitive that draw emits, captured in feedback mode under
// an identity modelview and an orthographic box of ±4 units.
std::vector<Vertex> CapturedVertices(const std::function<void()>& draw);
