#include "nurbs_morph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

std::vector<GLfloat> ScratchNet(int rows, int perRow)
{
    return std::vector<GLfloat>(std::size_t(rows) * std::size_t(perRow) * 3, 0.0f);
}

// The matrix push and the material of one Render, taken back however the Render ends.
class MorphFrame {
public:
    explicit MorphFrame(tglobj& morph) : morph_(morph) {}
    ~MorphFrame()
    {
        if (applied_)
            InterfaceOf<iGLEnhColor>(*morph_.Material).Unapply();
        glPopMatrix();
    }
    MorphFrame(const MorphFrame&) = delete;
    MorphFrame& operator=(const MorphFrame&) = delete;

    // After the material's Apply: its Unapply is owed.
    void Applied() { applied_ = true; }

private:
    tglobj& morph_;
    bool applied_ = false;
};

}  // namespace

tglNURBSMorph::tglNURBSMorph(std::int16_t id, std::int16_t x, std::int16_t y, std::int16_t z, std::uint8_t rows,
                             std::uint8_t perRow)
    : tglNURBSCurve(id, x, y, z, rows, perRow, ScratchNet(rows, perRow))
{
}

void tglNURBSMorph::StartMorph(bool loop, long double stepTime)
{
    LoopMorph = loop;
    MorphStart = SceneTime;
    MorphStepTime = stepTime;
    Morphing = true;
}

int tglNURBSMorph::KeyShape(long double& t)
{
    t = 0;
    if (!Morphing)
        return 1;
    const int m = ChildCount - 1;
    long double k = 1;
    if (MorphStepTime == 0) {
        t = std::numeric_limits<long double>::infinity();
    } else {
        t = (SceneTime - MorphStart) / MorphStepTime;
        // A clock that went back would show nothing until it caught up: start the run again.
        if (t < 0) {
            MorphStart = SceneTime;
            t = 0;
        }
        // Compared before the conversion, which would overflow for a long run.
        k = t < m ? std::trunc(t) + 1 : m + 1;
    }
    if (k > m) {
        if (LoopMorph) {
            MorphStart = SceneTime;
            t = 0;
            return 1;
        }
        // A single key shape rests on itself.
        return std::max(m, 1);
    }
    return static_cast<int>(k);
}

void tglNURBSMorph::ApplyColor()
{
    ApplyProperty(GL_AMBIENT, cmAmbient);
    // The morph sets its specular colour either way, whatever ResetSpecular says.
    if (ColorMode & cmSpecular) {
        glMaterialfv(MaterialFace, GL_SPECULAR, Color.data());
        glMaterialf(MaterialFace, GL_SHININESS, Shininess);
    } else {
        glMaterialfv(MaterialFace, GL_SPECULAR, Black.data());
    }
    ApplyProperty(GL_DIFFUSE, cmDiffuse);
}

bool tglNURBSMorph::Blend(const tglNURBSCurve& p, const tglNURBSCurve& q, GLfloat f)
{
    // A net of other counts than the own one would be read or written past its end.
    const auto fits = [this](const tglNURBSCurve& c) {
        return c.UCount == UCount && c.VCount == VCount && c.ControlPoints.size() == ControlPoints.size();
    };
    if (!fits(p) || !fits(q))
        return false;
    for (std::size_t i = 0; i < ControlPoints.size(); ++i)
        ControlPoints[i] = p.ControlPoints[i] + (q.ControlPoints[i] - p.ControlPoints[i]) * f;
    return true;
}

void tglNURBSMorph::Render()
{
    long double t;
    const int k = KeyShape(t);
    auto* p = FindSafe(this, static_cast<std::int16_t>(k));
    if (!p)
        return;
    auto* q = FindSafe(this, static_cast<std::int16_t>(k + 1));

    PushPose();
    MorphFrame frame(*this);
    if (HasColor) {
        ApplyColor();
        if (Material) {
            ApplyMaterial();
            frame.Applied();
        }
    }
    if (!Morphing || !q) {
        p->Render();
        return;
    }
    const auto* from = dynamic_cast<tglNURBSCurve*>(p);
    const auto* to = dynamic_cast<tglNURBSCurve*>(q);
    long double f = t - k + 1;
    if (f > 1)
        f = 1;
    if (!(f >= 0))
        f = 1;
    if (from && to && Blend(*from, *to, static_cast<GLfloat>(f)))
        Draw();
}
