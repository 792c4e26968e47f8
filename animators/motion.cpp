/*
 * Moves objects by computing their pose from the scene time at each Render. A leg that is due is
 * first brought to its exact end; then the shaker turns back, the wanderer draws a new target and
 * the point stops. Between the ends the pose is the start plus a share of Delta.
 */
#include "motion.h"

#include "random.h"

void tglshaker::Render()
{
    const double t = SceneTime - StartTime;
    if (Due(t)) {
        Land();
        // Negating Delta sends the next leg back: +4 in x is followed by -4, then +4 again.
        // Landing comes first so that the way back begins at the exact end.
        StartMove(-Delta[0], -Delta[1], -Delta[2], -Delta[3], -Delta[4], -Delta[5], Duration);
    } else if (Moving) {
        Interpolate(t);
    }
    // Adds or takes one turn at most per frame: -30 becomes 330 and 370 becomes 10.
    for (GLfloat* angle : {&AngleX, &AngleY, &AngleZ}) {
        if (*angle < 0)
            *angle += 360;
        if (*angle > 360)
            *angle -= 360;
    }
    if (Visible) {
        BeginRender();
        EndRender();
    } else if (Moving) {
        CarryChildren();
    }
}

tglAnyMove::tglAnyMove(std::int16_t id, const std::array<GLfloat, 6>& range, double moveTime)
    : tglMover(id, 0, 0, 0), Range(range), MoveTime(moveTime)
{
    // Within the constructor this reaches this class's NewTarget, not an override further down.
    NewTarget();
}

void tglAnyMove::NewTarget()
{
    const tglpose now = Pose();
    tglpose delta;
    for (int i = 0; i < 6; ++i) {
        const GLfloat n = static_cast<GLfloat>(Random(100));
        // Subtracting the current value turns a place in the box into a way to go: Range 10, n 75
        // and now 1 give 7.5 - 5 - 1 = 1.5, so the leg ends at 2.5.
        delta[i] = n * Range[i] / 100 - Range[i] / 2 - now[i];
    }
    StartMove(delta[0], delta[1], delta[2], delta[3], delta[4], delta[5], MoveTime);
}

void tglAnyMove::Render()
{
    if (Due(SceneTime - StartTime)) {
        Arrive();
        // The last stretch of the leg reaches the children too, as with every other mover.
        if (!Visible)
            CarryChildren();
        NewTarget();
    }
    // The time is taken afresh because NewTarget may just have started a new leg.
    if (Moving)
        Interpolate(SceneTime - StartTime);
    Show();
}

tglSpeedPoint::tglSpeedPoint(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, GLfloat pointSize)
    : tglMover(id, x, y, z), PointSize(pointSize)
{
}

void tglSpeedPoint::Render()
{
    const double t = SceneTime - StartTime;
    if (Due(t)) {
        // Set from the full Delta, not from t, so a late frame does not overshoot.
        X = StartPose[0] + Delta[0];
        Y = StartPose[1] + Delta[1];
        Z = StartPose[2] + Delta[2];
        Moving = false;
        if (AutoFree)
            Dying = true;
    }
    if (Moving) {
        const double f = t / Duration;
        X = static_cast<GLfloat>(StartPose[0] + Delta[0] * f);
        Y = static_cast<GLfloat>(StartPose[1] + Delta[1] * f);
        Z = static_cast<GLfloat>(StartPose[2] + Delta[2] * f);
    }
    if (HasColor)
        ApplyColorBeforeChildren();
    if (Children->Head)
        RenderChildren();
    glPointSize(PointSize);
    glBegin(GL_POINTS);
    glNormal3f(0, 0, 1);
    glVertex3f(X, Y, Z);
    glEnd();
    UndoColor();
}
