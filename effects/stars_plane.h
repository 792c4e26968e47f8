#pragma once
#include "tglobj.h"

#include <array>
#include <cstdint>
#include <vector>

// A rectangle of glowing points in the plane's own z = 0 plane, placed at random on a grid of
// 100 x 100 places over [-w/2, w/2) x [-h/2, h/2). The caller gives it its colour.
class tglStarsPlane : public tglobj {
public:
    std::int32_t StarCount;
    GLfloat PlaneWidth;
    GLfloat PlaneHeight;
    std::vector<std::array<GLfloat, 2>> Stars;

    // A negative count makes a plane without stars.
    tglStarsPlane(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, std::int32_t count, GLfloat width,
                  GLfloat height);

    void Draw() override;
};
