#pragma once
#include "movers.h"

#include <array>
#include <cstdint>

// A lit sphere flying at a constant velocity (per second) with a flame trailing behind it. When
// it is cleared or freed while its Host lives, it leaves an explosion in Host at its own position.
class tglComet : public tglVmover {
public:
    GLfloat CometRadius;
    // Receives the explosion, the flame's particles and an exploding comet's fragments; the comet
    // itself when none is given. Not owned.
    tglobj* Host;

    tglComet(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, GLfloat radius, tglobj* host);
    ~tglComet() override;

    void Clear() override;
    // Colours the flame too.
    void SetColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) override;
    void Draw() override;

protected:
    // What the comet leaves in Host: its explosion.
    virtual void Burst();
    // The id for a new child of Host: the first free one from 4000, but never the comet's own.
    // A host frees a dying comet by its id and goes on removing every child with that id, so a
    // burst that took the id just left free would be freed along with the comet.
    std::int16_t BurstId() const;
};

// A comet that also throws eight half-sized comets in random directions before it explodes; they
// fly at its speed for half its flight time, then explode in turn.
class tglExpComet : public tglComet {
public:
    using tglComet::tglComet;
    // Tears down here, so that the fragments are thrown.
    ~tglExpComet() override;

protected:
    void Burst() override;
};

// The velocity of length speed that glRotatef(a, 1, 0, 0), glRotatef(b, 0, 1, 0),
// glTranslatef(0, 0, speed) from the identity would leave in the model-view translation (angles in
// degrees): (speed sin b, -speed sin a cos b, speed cos a cos b).
std::array<GLfloat, 3> FragmentVelocity(GLfloat speed, int a, int b);
