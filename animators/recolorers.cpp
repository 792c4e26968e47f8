/*
 * Moves the colours or sizes of children towards a target in steps spread over a run. Begin opens
 * the run; each Render first checks whether it is over, then asks Fraction for the share to move,
 * applies it and records the time in LastTime. The steps start from the child's present value, so
 * no start values are stored.
 */
#include "recolorers.h"

#include "children.h"
#include "random.h"
#include "shapes.h"

#include <cmath>

void tglrun::Begin(double duration)
{
    Active = true;
    Duration = duration;
    LastTime = StartTime = SceneTime;
}

bool tglrun::End(double now, bool& dying)
{
    if (!Over(now))
        return false;
    Active = false;
    if (AutoFree)
        dying = true;
    return true;
}

std::optional<double> tglrun::Fraction(double now, double longPause) const
{
    // Also keeps the frame that began the run from making a step, as Begin sets LastTime to that
    // moment.
    if (now <= LastTime)
        return std::nullopt;
    // Start 0, Duration 10, last step at 2 and now 4 give 2 / 6, a third of the way left. Exactly
    // at the end the divisor is 0 and the infinite quotient becomes longPause. Past the end it
    // would be negative, so callers test for the end first.
    const double k = (now - LastTime) / (StartTime - now + Duration);
    return k > 1 ? longPause : k;
}

tglrecolorer::tglrecolorer(std::int16_t id) : tglobj(id, 0, 0, 0) {}

tglrecolorer::~tglrecolorer()
{
    Demolish();
}

void tglrecolorer::StartRecolor(GLfloat r, GLfloat g, GLfloat b, GLfloat a, double duration)
{
    SetColor(r, g, b, a);
    Begin(duration);
}

void tglrecolorer::SnapChildren()
{
    ForEachChild(*this, [this](tglobj& child) {
        if (child.HasColor)
            child.SetColor(Color[0], Color[1], Color[2], Color[3]);
    });
}

void tglrecolorer::StepChildren(double now, double longPause)
{
    const std::optional<double> k = Fraction(now, longPause);
    if (!k)
        return;
    ForEachChild(*this, [this, k = *k](tglobj& child) {
        if (!child.HasColor)
            return;
        tglcolor c = child.Color;
        // A channel at 0.2 with target 0.8 and k 0.5 goes to 0.5.
        for (int i = 0; i < 4; ++i)
            c[i] = static_cast<GLfloat>(c[i] + (Color[i] - c[i]) * k);
        child.SetColor(c[0], c[1], c[2], c[3]);
    });
    LastTime = now;
}

// Only a run under way is completed: an idle recolorer leaves its children alone.
void tglrecolorer::Clear()
{
    // Must come before the base Clear, while the children can still be reached.
    if (Active)
        SnapChildren();
    tglobj::Clear();
}

void tglrecolorer::Render()
{
    const double now = SceneTime;
    // End clears Active, so the frame that sets the target makes no further step.
    if (End(now, Dying))
        SnapChildren();
    if (Active)
        StepChildren(now, 0.6);
}

namespace {

GLfloat RandomShare()
{
    return static_cast<GLfloat>(Random(100)) / 100;
}

}  // namespace

tglAnYcolor::tglAnYcolor(std::int16_t id, double duration, GLfloat minBright, GLfloat maxBright)
    : tglrecolorer(id), MinBright(minBright), MaxBright(maxBright)
{
    Duration = duration;
    Color[3] = 1.0f;
    // Drawn in separate statements because the order in which call arguments are evaluated is
    // unspecified; this fixes it as r, g, b.
    const GLfloat r = RandomShare();
    const GLfloat g = RandomShare();
    const GLfloat b = RandomShare();
    StartRecolor(r, g, b, 1.0f, duration);
}

void tglAnYcolor::Render()
{
    const double now = SceneTime;
    // Over, unlike End, leaves Active and AutoFree alone: the run is replaced by the next one and
    // does not finish.
    if (Over(now)) {
        SnapChildren();
        GLfloat c[3];
        for (GLfloat& v : c)
            v = RandomShare();
        // Both tests below use this first length. For (0.1, 0.2, 0.2) it is 0.3, so a MinBright of
        // 0.6 doubles each channel to (0.2, 0.4, 0.4).
        const GLfloat length = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
        if (length < MinBright) {
            // Black has no direction to scale along: take a grey of the smallest length.
            for (GLfloat& v : c)
                v = length > 0 ? v * (MinBright / length) : MinBright / std::sqrt(3.0f);
        }
        if (length > MaxBright)
            for (GLfloat& v : c)
                v *= MaxBright / length;
        StartRecolor(c[0], c[1], c[2], Color[3], Duration);
    }
    if (Active)
        StepChildren(now, 0.5);
}

namespace {

// A cube's SetSize takes the half edge, but its GetSize gives the whole edge.
void SetSizeOf(tglobj& child, iGLResizeable& resizeable, GLfloat size)
{
    resizeable.SetSize(dynamic_cast<tglcube*>(&child) ? size / 2 : size);
}

template <class F>
void ForEachResizeable(tcontainer& container, F f)
{
    ForEachChild(container, [&f](tglobj& child) {
        if (auto* resizeable = dynamic_cast<iGLResizeable*>(&child))
            f(child, *resizeable);
    });
}

}  // namespace

tglresizer::tglresizer(std::int16_t id) : tglobj(id, 0, 0, 0) {}

tglresizer::~tglresizer()
{
    Demolish();
}

void tglresizer::StartResize(GLfloat size, double duration)
{
    X = size;
    Begin(duration);
}

void tglresizer::SnapChildren()
{
    ForEachResizeable(*this, [this](tglobj& child, iGLResizeable& r) { SetSizeOf(child, r, X); });
}

void tglresizer::Clear()
{
    if (Active)
        SnapChildren();
    tglobj::Clear();
}

void tglresizer::Render()
{
    const double now = SceneTime;
    if (End(now, Dying))
        SnapChildren();
    if (!Active)
        return;
    // A longPause of 1 takes the children straight to the target when the frame comes late.
    const std::optional<double> k = Fraction(now, 1);
    if (!k)
        return;
    ForEachResizeable(*this, [this, k = *k](tglobj& child, iGLResizeable& r) {
        // Size 2 with target 6 and k 0.25 becomes 3.
        const GLfloat s = r.GetSize();
        SetSizeOf(child, r, static_cast<GLfloat>(s + (X - s) * k));
    });
    LastTime = now;
}
