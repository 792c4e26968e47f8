#pragma once
#include "nurbs_curve.h"

#include <cstdint>

// A NURBS patch that blends its key shapes, the children with ids 1, 2, 3, ..., into its own
// control points: from one key shape to the next in MorphStepTime, once or in a loop. Idle, it
// shows key shape 1.
class tglNURBSMorph : public tglNURBSCurve {
public:
    bool Morphing = false;
    bool LoopMorph = false;
    long double MorphStart = 0;
    long double MorphStepTime = 0;

    // A patch of rows x perRow points whose own net is only the buffer of the blend.
    tglNURBSMorph(std::int16_t id, std::int16_t x, std::int16_t y, std::int16_t z, std::uint8_t rows,
                  std::uint8_t perRow);

    void Render() override;
    // Restarts from key shape 1 now.
    virtual void StartMorph(bool loop, long double stepTime);

private:
    // The key shape to show and the progress towards the next one; moves MorphStart on a
    // loop's restart.
    int KeyShape(long double& t);
    void ApplyColor();
    // Blends p towards q by f into the own net; false when the nets do not match it.
    bool Blend(const tglNURBSCurve& p, const tglNURBSCurve& q, GLfloat f);
};
