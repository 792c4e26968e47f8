/*
 * Turns scene time into a falling and rising factor and scales a colour into emission by it.
 */
#include "pulse.h"

tglpulse::tglpulse(double period) : Period(period), PhaseStart(SceneTime) {}

double tglpulse::Factor(double t) const
{
    const double f = t / Period;
    return Direction == -1 ? 1 - f : f;
}

double tglpulse::Step()
{
    const double t = SceneTime - PhaseStart;
    // Taken before the turn: Period 2, falling, t 2.1 gives -0.05, which Bounded lifts to
    // MinLevel.
    const double f = Factor(t);
    if (t > Period) {
        PhaseStart = SceneTime;
        Direction = static_cast<std::int8_t>(-Direction);
    }
    return Bounded(f);
}

void EmitScaled(const tglcolor& color, double f)
{
    tglcolor e;
    for (int i = 0; i < 4; ++i)
        e[i] = static_cast<GLfloat>(color[i] * f);
    glMaterialfv(MaterialFace, GL_EMISSION, e.data());
}
