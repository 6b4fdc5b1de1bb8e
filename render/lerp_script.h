#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

// A timed straight-line move helper for scene events.
class LerpScript : public engine::Behaviour {
public:
    float timeStartedLerping = 0;
    engine::Vector3 StartLerpPosition{0, 0, 0};
    engine::Vector3 EndLerpPosition{0, 0, 0};  // kept for the authored data; not read

    void StartLerping(const engine::Vector3& position);
    // start + (end - start) x t, t the share of lerpTime gone since timeStartedLerping, in 0..1.
    // A lerpTime of 0 (or less) is already there: end.
    engine::Vector3 Lerp(const engine::Vector3& start, const engine::Vector3& end, float timeStartedLerping,
                         float lerpTime) const;
};
