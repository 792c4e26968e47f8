/*
 * Draws a glowing disk and sheds groups of fading points from it. Render first lets Emit add a
 * group when the interval has passed, then draws the disk. Emit hangs each group in Host, so from
 * then on the points belong to Host's tree.
 */
#include "flame.h"

#include "effect_units.h"
#include "owned_child.h"

#include <blinkers.h>
#include <motion.h>
#include <random.h>

#include <cmath>

namespace {

constexpr std::int16_t FirstGroupId = 4000;
constexpr GLfloat PointSize = 3.0f;
constexpr GLfloat FadedLevel = 0.3f;

// 1.2 - Random(40)/100: 0.81..1.2.
GLfloat ColourFactor()
{
    return 1.2f - static_cast<GLfloat>(Random(40)) / 100;
}

}  // namespace

tglFlame::tglFlame(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, GLfloat radius, double interval, tglobj* host)
    : tglobj(id, x, y, z),
      FlameRadius(radius),
      Host(host ? host : this),
      LastEmit(SceneTime),
      Interval(interval),
      FadeTime(interval * 4),
      Spread(radius * 10)
{
    HasColor = true;
    ColorMode = 0;
}

void tglFlame::Render()
{
    // LastEmit starts at construction time, so the first group waits for more than one full
    // Interval.
    if (SceneTime - LastEmit > Interval)
        Emit();
    BeginRender();
    Draw();
    EndRender();
}

void tglFlame::Emit()
{
    // Each channel gets its own factor, so groups differ in hue as well as brightness.
    const GLfloat kr = ColourFactor();
    const GLfloat kg = ColourFactor();
    const GLfloat kb = ColourFactor();
    auto group = std::make_unique<tglemifader>(FirstFreeChild(Host, FirstGroupId), Color[0] * kr, Color[1] * kg,
                                               Color[2] * kb, Color[3], FadeTime);
    // The pose is taken once, at emission; nothing here moves the group along with Follow later.
    if (Follow) {
        group->SetPosition(Follow->X, Follow->Y, Follow->Z);
        group->SetRotation(Follow->AngleX, Follow->AngleY, Follow->AngleZ);
    }
    group->MinLevel = FadedLevel;
    auto* fader = AddOwnedChild(*Host, std::move(group));
    for (std::int32_t i = 1; i <= ParticleCount; ++i) {
        // w is uniform in distance, not in area, so points crowd towards the centre. With radius 2
        // and Spread 20, w = 0.5 gives a rise of 1.5 * 20 / 2 = 15.
        const GLfloat w = static_cast<GLfloat>(Random(100)) / 100 * FlameRadius;
        const GLfloat theta = static_cast<GLfloat>(Random(360)) * DegreesToRadians;
        auto point = std::make_unique<tglSpeedPoint>(static_cast<std::int16_t>(i), X + w * std::cos(theta),
                                                     Y + w * std::sin(theta), Z, PointSize);
        // A flame of no radius has only centre points: they fly the whole Spread.
        const GLfloat rise = FlameRadius != 0 ? (FlameRadius - w) * Spread / FlameRadius : Spread;
        point->StartMove(0, 0, rise, 0, 0, 0, FadeTime);
        AddOwnedChild(*fader, std::move(point));
    }
    LastEmit = SceneTime;
}

void tglFlame::Draw()
{
    glMaterialfv(MaterialFace, GL_EMISSION, Color.data());
    gluDisk(Quadric, 0, FlameRadius, SphereSlices, 2);
    // GL keeps material state between objects, so without this reset later ones could inherit the
    // glow.
    glMaterialfv(MaterialFace, GL_EMISSION, Black.data());
}
