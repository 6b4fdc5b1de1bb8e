/*
 * Stamps the start of a move and computes its position at the current time. Lerp works from its
 * arguments, not from the stored fields.
 */
#include "render/lerp_script.h"

#include "engine/core/time.h"

void LerpScript::StartLerping(const engine::Vector3& position) {
    StartLerpPosition = position;
    timeStartedLerping = static_cast<float>(engine::Time::Now());
}

engine::Vector3 LerpScript::Lerp(const engine::Vector3& start, const engine::Vector3& end, float started,
                                 float lerpTime) const {
    const float now = static_cast<float>(engine::Time::Now());
    if (lerpTime <= 0) return now >= started ? end : start;
    // Started at 2 with lerpTime 4, a now of 3 gives t = 0.25.
    const float t = engine::Mathf::Clamp((now - started) / lerpTime, 0, 1);
    return start + (end - start) * t;
}
