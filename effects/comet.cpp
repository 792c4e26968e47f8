/*
 * Flies a sphere with a flame behind it and, when the comet is cleared, turns it into an explosion
 * in its host. The exploding kind first throws smaller comets into the same host, each launched
 * like any other comet. Host has to outlive the comet, because clearing looks at it.
 */
#include "comet.h"

#include "explosion.h"
#include "flame.h"
#include "owned_child.h"

#include <random.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

constexpr std::int16_t FlameId = 1;
constexpr std::int16_t FirstBurstId = 4000;
constexpr int FragmentCount = 8;

}  // namespace

std::array<GLfloat, 3> FragmentVelocity(GLfloat speed, int a, int b)
{
    const double ra = a * (M_PI / 180), rb = b * (M_PI / 180);
    return {static_cast<GLfloat>(speed * std::sin(rb)), static_cast<GLfloat>(-speed * std::sin(ra) * std::cos(rb)),
            static_cast<GLfloat>(speed * std::cos(ra) * std::cos(rb))};
}

tglComet::tglComet(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, GLfloat radius, tglobj* host)
    : tglVmover(id, x, y, z), CometRadius(radius), Host(host ? host : this)
{
    ColorMode = cmAmbient | cmDiffuse | cmSpecular;
    auto flame = std::make_unique<tglFlame>(FlameId, 0, 0, 0, CometRadius, 0.05 * Second, Host);
    flame->ParticleCount = 10;
    flame->FadeTime = 0.9 * Second;
    flame->Spread = 2 * CometRadius;
    flame->Follow = this;
    AddOwnedChild(*this, std::move(flame));
    Visible = true;
    AutoFree = true;
}

tglComet::~tglComet()
{
    // Virtual calls made from here no longer reach a derived class, so a class that overrides
    // Burst has to call Demolish in its own destructor.
    Demolish();
}

std::int16_t tglComet::BurstId() const
{
    const std::int16_t id = FirstFreeChild(Host, FirstBurstId);
    // If a comet with id 4000 finds 4000 free again, the search goes on from 4001.
    if (id != Id)
        return id;
    if (id == std::numeric_limits<std::int16_t>::max())
        throw std::out_of_range("Range check error");
    return FirstFreeChild(Host, static_cast<std::int16_t>(id + 1));
}

void tglComet::Clear()
{
    // A comet that hosts itself would free its burst along with its children: they go first.
    const bool ownHost = Host == this;
    if (ownHost)
        tglVmover::Clear();
    // A host that is itself being torn down gets no new children.
    if (!Host->Dying)
        Burst();
    if (!ownHost)
        tglVmover::Clear();
}

void tglComet::Burst()
{
    AddOwnedChild(*Host, std::make_unique<tglExplosion>(BurstId(), X, Y, Z, Color[0], Color[1], Color[2], Color[3],
                                                        3 * CometRadius, 0.5 * Second));
}

void tglComet::SetColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    tglVmover::SetColor(r, g, b, a);
    if (auto* flame = FindSafe(this, FlameId))
        flame->SetColor(r, g, b, a);
}

void tglComet::Draw()
{
    glMaterialfv(MaterialFace, GL_AMBIENT_AND_DIFFUSE, Color.data());
    glMaterialfv(MaterialFace, GL_SPECULAR, Color.data());
    gluSphere(Quadric, CometRadius, SphereSlices, SphereSlices);
}

tglExpComet::~tglExpComet()
{
    Demolish();
}

void tglExpComet::Burst()
{
    const GLfloat speed = std::sqrt(Delta[0] * Delta[0] + Delta[1] * Delta[1] + Delta[2] * Delta[2]);
    // Each fragment joins Host before the next asks for an id, so the eight get different ones.
    // They are plain comets, which ends the chain after one round.
    for (int i = 0; i < FragmentCount; ++i) {
        const int a = Random(360);
        const int b = Random(360);
        const auto v = FragmentVelocity(speed, a, b);
        auto fragment = std::make_unique<tglComet>(BurstId(), X, Y, Z, CometRadius * 0.5f, Host);
        fragment->SetColor(Color[0], Color[1], Color[2], Color[3]);
        // The half turn matches the one LaunchComet gives a comet flying along +z, which is the
        // case a = b = 0 here.
        fragment->SetRotation(static_cast<GLfloat>(a), static_cast<GLfloat>(b + 180), 0);
        fragment->StartMove(v[0], v[1], v[2], 0, 0, 0, Duration / 2);
        AddOwnedChild(*Host, std::move(fragment));
    }
    tglComet::Burst();
}
