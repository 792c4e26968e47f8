#pragma once
#include "tglobj.h"

// A burst of 60 points that fly outwards from the centre while their glow fades to 0.4 of the
// colour; the explosion marks itself Dying on the first frame after Duration.
class tglExplosion : public tglobj {
public:
    double Duration;
    double StartTime;

    tglExplosion(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, GLfloat r, GLfloat g, GLfloat b, GLfloat a,
                 GLfloat size, double duration);

    void Render() override;
};
