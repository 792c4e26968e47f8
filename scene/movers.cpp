/*
 * Moves scene objects by the scene clock. StartMove records pose and time; each mover's Render
 * then derives a new pose from SceneTime, lands the move once its duration is over, and ends in
 * Show. There a visible mover draws itself, while an invisible one passes its change of pose since
 * LastPose on to its children. tglWaiter has no motion and only compares the clock with its two
 * times.
 */
#include "movers.h"

#include "scene_error.h"

tglMover::tglMover(std::int16_t id, GLfloat x, GLfloat y, GLfloat z)
    : tglassigner(id, x, y, z), StartPose(Pose()), LastPose(Pose())
{
    Visible = false;
}

tglMover::~tglMover()
{
    Demolish();
}

void tglMover::Clear()
{
    if (!Visible) {
        SetPose(EndPose());
        CarryChildren();
    }
    tglassigner::Clear();
}

void tglMover::CarryChildren()
{
    const tglpose now = Pose();
    for (TLItem* i = Children->Head; i; i = i->Next) {
        auto* child = dynamic_cast<tglobj*>(static_cast<tptrLitem*>(i)->Target);
        if (!child)
            continue;
        tglpose p = child->Pose();
        // Only the difference is added, so a child keeps its own offset: when the mover goes from
        // x 2 to 5, a child at 10 goes to 13.
        for (int k = 0; k < 6; ++k)
            p[k] += now[k] - LastPose[k];
        if (WrapAngles)
            for (int k = 3; k < 6; ++k) {
                if (p[k] > 360)
                    p[k] -= 360;
                if (p[k] < 0)
                    p[k] += 360;
            }
        child->SetPose(p);
    }
    // Without this the next call would add the same change again.
    LastPose = now;
}

void tglMover::StartMove(GLfloat dx, GLfloat dy, GLfloat dz, GLfloat dax, GLfloat day, GLfloat daz, double duration)
{
    Delta = {dx, dy, dz, dax, day, daz};
    StartPose = LastPose = Pose();
    StartTime = SceneTime;
    Duration = duration;
    Moving = true;
}

void tglMover::Assign(const tglobj& source)
{
    // The cast comes first so that a std::bad_cast leaves this mover unchanged.
    const auto& mover = dynamic_cast<const tglMover&>(source);
    tglassigner::Assign(source);
    SetPose(mover.Pose());
    Delta = mover.Delta;
    StartPose = mover.StartPose;
    LastPose = mover.LastPose;
    StartTime = mover.StartTime;
    Duration = mover.Duration;
    AutoFree = mover.AutoFree;
    Moving = mover.Moving;
}

tglpose tglMover::EndPose() const
{
    tglpose end;
    for (int i = 0; i < 6; ++i)
        end[i] = StartPose[i] + Delta[i];
    return end;
}

void tglMover::Arrive()
{
    SetPose(EndPose());
    Moving = false;
}

void tglMover::Land()
{
    // Arrive comes first because CarryChildren measures the change up to the new pose. It also
    // clears Moving, which keeps Show from carrying, so the last change is carried here.
    Arrive();
    if (!Visible)
        CarryChildren();
    if (AutoFree)
        Dying = true;
}

void tglMover::Show()
{
    if (Visible) {
        BeginRender();
        Draw();
        EndRender();
    } else if (Moving) {
        CarryChildren();
    }
}

void tglMover::Render()
{
    const double t = SceneTime - StartTime;
    if (Due(t))
        Land();
    if (Moving)
        Interpolate(t);
    Show();
}

void tglMover::Interpolate(double t)
{
    const double f = Duration > 0 ? t / Duration : 0;
    tglpose p;
    for (int i = 0; i < 6; ++i)
        p[i] = static_cast<GLfloat>(StartPose[i] + Delta[i] * f);
    SetPose(p);
}

void tglVmover::StartMove(GLfloat dx, GLfloat dy, GLfloat dz, GLfloat dax, GLfloat day, GLfloat daz, double duration)
{
    tglMover::StartMove(dx, dy, dz, dax, day, daz, duration);
    // The first step then counts from now; a LastTime of 0 would count from the start of the
    // clock, thousands of days back.
    LastTime = SceneTime;
}

void tglVmover::Render()
{
    // The clock runs in days but Delta is per second: with a Delta of 2, half a second adds 1.
    const auto step = [this] {
        const double seconds = (SceneTime - LastTime) * SecondsPerDay;
        tglpose p = Pose();
        for (int i = 0; i < 6; ++i)
            p[i] = static_cast<GLfloat>(p[i] + Delta[i] * seconds);
        SetPose(p);
    };
    if (Duration != 0 && SceneTime - StartTime > Duration && Moving) {
        step();
        Moving = false;
        if (!Visible)
            CarryChildren();
        if (AutoFree)
            Dying = true;
    }
    if (Moving) {
        step();
        LastTime = SceneTime;
    }
    Show();
}

void tgljumper::StartMove(GLfloat dx, GLfloat dy, GLfloat dz, GLfloat dax, GLfloat day, GLfloat daz, double duration)
{
    tglMover::StartMove(dx, dy, dz, dax, day, daz, duration);
    Moving = false;
}

void tgljumper::SetJumpHeight(GLfloat hx, GLfloat hy, GLfloat hz)
{
    const auto T = static_cast<GLfloat>(Duration);
    const GLfloat T2 = T * T;
    if (T2 == 0)
        throw SceneError("TIME IS ZERO");
    const GLfloat h[3] = {hx, hy, hz};
    for (int i = 0; i < 3; ++i) {
        // With T 4 and h 2 the acceleration is 1 and the speed 2, so at time 2 the arc is 2 * 2 -
        // 1 * 2 = 2, and at time 4 it is back to 0.
        JumpAccel[i] = 8 * h[i] / T2;
        JumpSpeed[i] = JumpAccel[i] * T / 2;
    }
    // The jump is timed from this call, not from StartMove, which must come first because it sets
    // Duration.
    StartTime = SceneTime;
    Moving = true;
}

void tgljumper::Render()
{
    const double t = SceneTime - StartTime;
    if (Due(t))
        Land();
    if (Moving) {
        const double f = t / Duration;
        const double g = t * t / 2;
        tglpose p;
        for (int i = 0; i < 3; ++i) {
            const GLfloat arc = JumpSpeed[i] * static_cast<GLfloat>(t) - JumpAccel[i] * static_cast<GLfloat>(g);
            p[i] = static_cast<GLfloat>(Delta[i] * f + StartPose[i] + arc);
        }
        for (int i = 3; i < 6; ++i)
            p[i] = static_cast<GLfloat>(Delta[i] * f + StartPose[i]);
        SetPose(p);
    }
    Show();
}

tglWaiter::tglWaiter(std::int16_t id, double fromTime, double toTime)
    : tglobj(id, 0, 0, 0), FromTime(fromTime), ToTime(toTime)
{
}

void tglWaiter::Render()
{
    const double t = SceneTime;
    bool show;
    if (FromTime == ToTime) {
        show = true;
    } else if (FromTime < ToTime) {
        if (t > ToTime && DieAtEnd)
            Dying = true;
        show = FromTime < t && t <= ToTime;
    } else {
        // With FromTime 20 and ToTime 10 this shows at 5 and at 25, but not from 10 to 20.
        show = t < ToTime || t > FromTime;
    }
    if (show) {
        BeginRender();
        EndRender();
    }
}
