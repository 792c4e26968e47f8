/*
 * Builds the whole burst in the constructor: one fader child carries the glow, and the 60 points
 * hang below that fader. Each point gets a random start and flight once. After that a frame only
 * checks the scene clock against StartTime and draws.
 */
#include "explosion.h"

#include "effect_units.h"
#include "owned_child.h"

#include <blinkers.h>
#include <motion.h>
#include <random.h>

#include <cmath>

namespace {

constexpr std::int16_t FaderId = 200;
constexpr int PointCount = 60;
constexpr GLfloat PointSize = 3.0f;
constexpr GLfloat FadedLevel = 0.4f;

// For n from 0 to 49 this gives -0.125 to 0.12 of size, a small cube around the centre.
GLfloat StartOffset(int n, GLfloat size)
{
    return (static_cast<GLfloat>(n) / 200 - 0.125f) * size;
}

}  // namespace

tglExplosion::tglExplosion(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, GLfloat r, GLfloat g, GLfloat b,
                           GLfloat a, GLfloat size, double duration)
    : tglobj(id, x, y, z), Duration(duration), StartTime(SceneTime)
{
    auto* fader = AddOwnedChild(*this, std::make_unique<tglemifader>(FaderId, r, g, b, a, Duration));
    fader->MinLevel = FadedLevel;
    for (std::int16_t i = 1; i <= PointCount; ++i) {
        const int nx = Random(50);
        const int ny = Random(50);
        const int nz = Random(50);
        auto point = std::make_unique<tglSpeedPoint>(i, StartOffset(nx, size), StartOffset(ny, size),
                                                     StartOffset(nz, size), PointSize);
        // rho is 0.51 to 1 times size, and the angles e and h spread it over x, y and z as a
        // vector of that length.
        const GLfloat rho = (1 - static_cast<GLfloat>(Random(50)) / 100) * size;
        const GLfloat e = static_cast<GLfloat>(Random(360)) * DegreesToRadians;
        const GLfloat h = static_cast<GLfloat>(Random(360)) * DegreesToRadians;
        point->StartMove(rho * std::cos(e) * std::sin(h), rho * std::cos(e) * std::cos(h), rho * std::sin(e), 0, 0,
                         0, Duration);
        AddOwnedChild(*fader, std::move(point));
    }
}

void tglExplosion::Render()
{
    // Dying is set before drawing, so this frame still renders the burst.
    if (SceneTime - StartTime > Duration)
        Dying = true;
    glPointSize(PointSize);
    tglobj::Render();
}
