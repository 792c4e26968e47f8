#pragma once
#include "tglobj.h"

#include <optional>

// The run of a recolorer or resizer. Each frame moves every child's value towards the target by
// the time since the previous step over the time still to go, so that values changed meanwhile
// by others are carried along and the first frame past the end sets the exact target.
struct tglrun {
    double StartTime = 0;
    double Duration = 0;
    double LastTime = 0;
    bool Active = false;
    bool AutoFree = false;

    // Active, and LastTime and StartTime at now.
    void Begin(double duration);
    bool Over(double now) const { return Active && now - StartTime > Duration; }
    // On the first frame past the end: no longer Active, and dying when AutoFree. True then,
    // and the caller sets its children to the exact target.
    bool End(double now, bool& dying);
    // This frame's share of the remaining way, longPause when the frame comes after more time
    // than was left. None for a frame at or before the last step (a run that starts later, a
    // repeated frame): it makes no step.
    std::optional<double> Fraction(double now, double longPause) const;
};

// Moves the colour of every child with HasColor to its own Color within Duration, then stops.
// It draws nothing; its children are normally shared or linked and drawn where they live.
class tglrecolorer : public tglobj, public tglrun {
public:
    explicit tglrecolorer(std::int16_t id);
    // Clearing or freeing it in mid-run leaves the children at the target.
    ~tglrecolorer() override;

    virtual void StartRecolor(GLfloat r, GLfloat g, GLfloat b, GLfloat a, double duration);
    void Clear() override;
    void Render() override;

protected:
    void SnapChildren();
    void StepChildren(double now, double longPause);
};

// Recolours for ever: each time a run ends it chooses a new random colour whose length (r, g, b
// as a vector) lies within MinBright..MaxBright. The first colour is not bounded.
class tglAnYcolor : public tglrecolorer {
public:
    GLfloat MinBright;
    GLfloat MaxBright;

    tglAnYcolor(std::int16_t id, double duration, GLfloat minBright, GLfloat maxBright);
    void Render() override;
};

// Moves the size of every child that implements iGLResizeable to the target held in its own X.
// A size is a sphere's radius and a cube's whole edge.
class tglresizer : public tglobj, public tglrun {
public:
    explicit tglresizer(std::int16_t id);
    ~tglresizer() override;

    virtual void StartResize(GLfloat size, double duration);
    void Clear() override;
    void Render() override;

private:
    void SnapChildren();
};
