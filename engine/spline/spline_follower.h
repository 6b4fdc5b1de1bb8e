#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class Spline;

// Carries its object along a Spline by distance: each Move advances the
// distance and puts the transform at the matching point, facing along the curve.
class SplineFollower : public Behaviour {
public:
    Ref<Spline> spline;
    bool follow = false;  // moves only while set and the spline exists

    void SetSpline(Spline* s) { spline = s; }
    // Starts again at a fraction 0..1 of the curve and places the object there.
    void Restart(float fraction = 0);
    void Move(float distance);
    float GetDistance() const { return distance; }
    // Position on the curve as a fraction 0..1 of its length (0 without a spline).
    float GetPercent() const;

private:
    void Apply();
    float distance = 0;
};

}  // namespace engine
