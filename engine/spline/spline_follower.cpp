/*
 * Moves an object along a spline by a stored distance, which Restart() sets and Move() shifts
 * within the curve's length before Apply() places the object.
 */
#include "engine/spline/spline_follower.h"

#include "engine/core/transform.h"
#include "engine/spline/spline.h"

namespace engine {

void SplineFollower::Restart(float fraction) {
    distance = spline ? spline->FractionToDistance(fraction) : 0;
    Apply();
}

void SplineFollower::Move(float amount) {
    if (!follow || !spline) return;
    distance = Mathf::Clamp(distance + amount, 0, spline->Length());
    Apply();
}

float SplineFollower::GetPercent() const {
    return spline ? spline->DistanceToFraction(distance) : 0;
}

void SplineFollower::Apply() {
    if (!spline) return;
    Transform& t = transform();
    const Vector3 here = spline->EvaluateAtDistance(distance);
    const Vector3 ahead = spline->EvaluateAtDistance(distance + 0.1f);
    t.SetPosition(here);
    Vector3 dir = ahead - here;
    // Only the horizontal heading counts, so the object does not pitch with the slope. On a
    // vertical stretch, or at the end where both samples coincide, no turn is made.
    dir.y = 0;
    if (glm::length(dir) > 1e-4f) t.LookAt(here + dir);
}

}  // namespace engine
