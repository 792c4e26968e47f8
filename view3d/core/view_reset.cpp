/*
 * Eases a turned or scrolled view back to its starting pose. StartViewReset records where the view
 * stands and where it must go; StepViewReset then writes the blend into the view's angles and
 * scroll depth until the time is up, sets the exact start pose and turns the rotation off.
 */
#include "view_reset.h"

#include "cells3d.h"
#include "view3d.h"

#include <algorithm>
#include <cmath>

namespace {

// The angle the scene root of each kind is built with (Lines: tilted back 25 degrees).
float StartAngleX(const T3DView& view) { return view.SceneKind == 1 ? -25.0f : 0.0f; }

// The way round that is shorter.
float Nearest(float from, float to)
{
    // fmod leaves d between -360 and 360, and the folds bring it within half a turn. From 350 to
    // 0, d is -350, becomes 10, and the target is 360.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    return from + d;
}

} // namespace

void StartViewReset(T3DView& view)
{
    TViewReset& r = view.Reset;
    const float to[4] = {StartAngleX(view), 0, 0, 0};
    const float from[4] = {view.RotationOn ? view.ViewAngleX : to[0], view.RotationOn ? view.ViewAngleY : 0,
                           view.RotationOn ? view.ViewAngleZ : 0, view.ScrollDepth};
    if (!view.SceneRoot || std::equal(std::begin(from), std::end(from), std::begin(to)))
        return;
    r.Active = true;
    r.Start = view.Now();
    for (int k = 0; k < 4; ++k) {
        r.From[k] = from[k];
        r.To[k] = k < 3 ? Nearest(from[k], to[k]) : to[k];
    }
    view.RotationOn = true;
}

void StepViewReset(T3DView& view)
{
    TViewReset& r = view.Reset;
    if (!r.Active)
        return;
    const double f = std::clamp((view.Now() - r.Start) / Seconds(ViewResetSeconds), 0.0, 1.0);
    // Eased at both ends.
    const auto e = static_cast<float>(f * f * (3 - 2 * f));
    float now[4];
    for (int k = 0; k < 4; ++k)
        now[k] = r.From[k] + (r.To[k] - r.From[k]) * e;
    view.ViewAngleX = now[0];
    view.ViewAngleY = now[1];
    view.ViewAngleZ = now[2];
    view.ScrollDepth = now[3];
    if (f < 1)
        return;
    r.Active = false;
    // A target may be a full turn off, such as 360, so the plain start angles replace it.
    view.ViewAngleX = StartAngleX(view);
    view.ViewAngleY = view.ViewAngleZ = 0;
    view.ScrollDepth = 0;
    if (view.SceneRoot)
        view.SceneRoot->SetRotation(view.ViewAngleX, 0, 0);
    view.RotationOn = false;
}
