#pragma once
#include "movers.h"

#include <array>

// Swings for ever between its start pose and the pose its first move reaches, one leg per
// Duration: each leg's end starts the way back at once. A visible shaker draws its children in
// its own transform, an invisible one carries them.
class tglshaker : public tglMover {
public:
    using tglMover::tglMover;
    void Render() override;
};

// Wanders for ever: each move of MoveTime goes to a random pose in a box of side Range centred
// on the origin of the parent's frame (x, y, z, then the three angles).
class tglAnyMove : public tglMover {
public:
    std::array<GLfloat, 6> Range;
    double MoveTime;

    tglAnyMove(std::int16_t id, const std::array<GLfloat, 6>& range, double moveTime);

    // One draw of Random(100) per pose value, in pose order.
    virtual void NewTarget();
    void Render() override;
};

// One GL point that flies in a straight line; its angles never change, and it draws its
// children in the parent's frame.
class tglSpeedPoint : public tglMover {
public:
    GLfloat PointSize;

    tglSpeedPoint(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, GLfloat pointSize);
    void Render() override;
};
