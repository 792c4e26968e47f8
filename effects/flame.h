#pragma once
#include "tglobj.h"

#include <cstdint>

// A glowing disk in its own x-y plane that, every Interval, leaves a group of fading points in
// Host; the points drift along z, those from the centre by Spread, those from the rim hardly.
class tglFlame : public tglobj {
public:
    std::int32_t ParticleCount = 3;
    GLfloat FlameRadius;
    // Receives the particle groups; the flame itself when none is given. Not owned.
    tglobj* Host;
    double LastEmit;
    double Interval;
    double FadeTime;
    GLfloat Spread;
    // When set, each group is placed and turned like it (a comet drags its flame). Not owned.
    tglobj* Follow = nullptr;

    tglFlame(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, GLfloat radius, double interval, tglobj* host);

    // At most one emission per frame, however long the frame took; then the disk.
    void Render() override;
    void Draw() override;

private:
    void Emit();
};
