#pragma once
#include "animators.h"
#include "scene_fixture.h"

#include <functional>

// Half-cycles and durations of 2^-16 days (about 1.3 s): the clock then lands on exact multiples
// of them, so "exactly at the end" and "just after it" are what the test says.
constexpr double Tick = 1.0 / 65536;
// Some afternoon in 2026, a binary fraction of a day.
constexpr double Now = 46000.5;

class AnimatorGL : public SceneGL {
protected:
    void SetUp() override
    {
        SceneGL::SetUp();
        SceneTime = Now;
    }
};

struct StackDepths {
    GLint modelview = -1;
    GLint attrib = -1;
    bool operator==(const StackDepths&) const = default;
};
StackDepths CurrentStackDepths();

// Renders obj and tells whether both stacks came back to their depths and GL raised no error.
::testing::AssertionResult RendersBalanced(tglobj& obj);

// A scene object that records the emission GL holds while it draws.
struct EmissionProbe : Probe {
    using Probe::Probe;
    void Draw() override
    {
        Probe::Draw();
        emission = MaterialOf(GL_EMISSION);
    }
    tglcolor emission{-1, -1, -1, -1};
};

// c · f, component by component, as the emission of a pulse.
tglcolor Scaled(const tglcolor& c, double f);
void ExpectColorNear(const tglcolor& actual, const tglcolor& expected, float tolerance = 1e-5f);
