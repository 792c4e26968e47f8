#pragma once

class T3DView;

// The turn back of a view that the right button turned (and the "+"/"-" scroll): over half a second
// of the scene clock, from where the view stands to where the game's scene started it.
struct TViewReset {
    bool Active = false;
    double Start = 0;
    float From[4]{};
    float To[4]{};
};

inline constexpr double ViewResetSeconds = 0.5;

// Home, or a double click of the right button; nothing when the view stands where it started.
void StartViewReset(T3DView& view);
// Each frame, before the rotation is applied: the angles and the scroll depth of this moment.
void StepViewReset(T3DView& view);
