#pragma once
#include "tglobj.h"

#include <cstdint>

// glPushAttrib mask of the pulsing emission: viewport, accumulation, depth, lighting, stipple,
// line, point and current state.
constexpr GLbitfield PulseAttribMask = 0x0B57;

// The emission pulse of the blinkers: a triangle wave of the factor f, from 1 down to 0 over
// one Period, back up over the next, cut off below at MinLevel.
struct tglpulse {
    GLfloat MinLevel = 0;
    std::int8_t Direction = -1;
    double Period;
    double PhaseStart;

    explicit tglpulse(double period);

    // The factor at t = now - PhaseStart, before the cut-off.
    double Factor(double t) const;
    // This frame's factor; the first frame past the half-cycle turns the direction.
    double Step();
    double Bounded(double f) const { return f < MinLevel ? MinLevel : f; }
};

// GL_EMISSION := color · f, alpha included.
void EmitScaled(const tglcolor& color, double f);
