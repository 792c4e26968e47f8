#include "frame_pacer.h"

#include "cells3d.h"

namespace {

// Half a tick of the window's 10 ms timer.
constexpr double Slack = 0.005;

} // namespace

bool TFramePacer::Due(double now) const
{
    return Interval <= 0 || LastFrame < 0 || now - LastFrame >= Seconds(Interval - Slack) || now < LastFrame;
}

double FrameIntervalFor(double refreshRate) { return refreshRate > 1 ? 1.0 / refreshRate : 1.0 / 60; }
