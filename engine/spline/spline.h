#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// A Catmull-Rom curve through control points given in the object's local space,
// sampled into an arc-length table so that positions can be asked for by
// distance along the curve or by a fraction 0..1 of its length. The ends are
// extended by mirroring the neighbouring point, so the curve starts and ends
// exactly on the first and last points.
class Spline : public Component {
public:
    static constexpr int SAMPLES_PER_SEGMENT = 16;

    void SetPoints(const std::vector<Vector3>& localPoints);
    const std::vector<Vector3>& Points() const { return points; }
    int PointCount() const { return static_cast<int>(points.size()); }

    // World length of the curve (0 with fewer than two points).
    float Length() const;
    // World position at a distance from the start, clamped to the curve.
    Vector3 EvaluateAtDistance(float distance) const;
    // World position at a fraction 0..1 of the length.
    Vector3 Evaluate(float fraction) const { return EvaluateAtDistance(fraction * Length()); }
    float DistanceToFraction(float distance) const;
    float FractionToDistance(float fraction) const { return Mathf::Clamp(fraction, 0, 1) * Length(); }

    // The raw curve in local space, t in 0..segments.
    Vector3 LocalPointAt(float t) const;

private:
    void Rebuild() const;
    Vector3 ToWorld(const Vector3& local) const;

    std::vector<Vector3> points;
    // Arc-length table in local space; the world length scales it by the object's
    // uniform scale, which is how the tower uses it (no shear).
    mutable std::vector<float> cumulative;
    mutable std::vector<float> sampleT;
    mutable bool dirty = true;
};

}  // namespace engine
