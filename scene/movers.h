#pragma once
#include "shapes.h"

// Moves its own pose by Delta over Duration days of SceneTime. A visible mover draws its
// children inside its own transform; an invisible one (the default) shifts its children's poses
// by its own change from frame to frame.
//
// A move of zero duration arrives at its first Render.
class tglMover : public tglassigner {
public:
    tglpose Delta{};
    tglpose StartPose;
    tglpose LastPose;
    double StartTime = 0;
    double Duration = 0;
    bool AutoFree = false;
    bool Moving = false;

    tglMover(std::int16_t id, GLfloat x, GLfloat y, GLfloat z);
    // Lands the children of an invisible mover at the end of the move.
    ~tglMover() override;

    // An invisible mover first puts itself and its children at the end of the move.
    void Clear() override;
    void Render() override;
    // Adds the mover's change since the last call to every child's pose.
    virtual void CarryChildren();

    virtual void StartMove(GLfloat dx, GLfloat dy, GLfloat dz, GLfloat dax, GLfloat day, GLfloat daz,
                           double duration);
    // Throws std::bad_cast when source is not a mover.
    void Assign(const tglobj& source) override;

protected:
    // The last step of every mover's Render: draw inside the own transform, or carry the children.
    void Show();
    tglpose EndPose() const;
    void Arrive();
    // The end of a move: arrive, carry an invisible mover's children there, die when AutoFree.
    void Land();
    // The pose t days into the move; a move of no duration stays at its start.
    void Interpolate(double t);
    bool Due(double t) const { return Moving && (t > Duration || Duration == 0); }
};

// Moves at Delta units and degrees per second, for Duration days or, with Duration 0, until it
// is cleared or destroyed.
class tglVmover : public tglMover {
public:
    double LastTime = 0;

    using tglMover::tglMover;
    void Render() override;
    void StartMove(GLfloat dx, GLfloat dy, GLfloat dz, GLfloat dax, GLfloat day, GLfloat daz,
                   double duration) override;
};

// A straight move plus a parabolic arc on each axis. StartMove only prepares the move;
// SetJumpHeight starts it.
class tgljumper : public tglMover {
public:
    std::array<GLfloat, 3> JumpAccel{};
    std::array<GLfloat, 3> JumpSpeed{};

    using tglMover::tglMover;
    void Render() override;
    // The arc reaches h on each axis at mid-time. Throws SceneError("TIME IS ZERO") for a
    // zero duration and leaves the jumper idle.
    virtual void SetJumpHeight(GLfloat hx, GLfloat hy, GLfloat hz);
    void StartMove(GLfloat dx, GLfloat dy, GLfloat dz, GLfloat dax, GLfloat day, GLfloat daz,
                   double duration) override;
};

// Shows its children only while SceneTime is inside FromTime..ToTime (outside it when
// FromTime > ToTime; always when they are equal).
class tglWaiter : public tglobj {
public:
    double FromTime;
    double ToTime;
    bool DieAtEnd = false;

    tglWaiter(std::int16_t id, double fromTime, double toTime);
    void Render() override;
};
