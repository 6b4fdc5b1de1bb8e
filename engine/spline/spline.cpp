/*
 * Evaluates a smooth curve through control points and lets it be walked by distance. SetPoints()
 * marks the arc-length table stale, and the next length or distance query rebuilds it. The table
 * pairs the local distance covered with the curve parameter t; EvaluateAtDistance() searches it,
 * turns the t it finds into a point and transforms that to world space.
 */
#include "engine/spline/spline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace engine {

namespace {

// Runs from p1 at u = 0 to p2 at u = 1; p0 and p3 only shape the path between them.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float u) {
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

}  // namespace

void Spline::SetPoints(const std::vector<Vector3>& localPoints) {
    points = localPoints;
    dirty = true;
}

Vector3 Spline::LocalPointAt(float t) const {
    const int n = PointCount();
    if (n == 0) return {0, 0, 0};
    if (n == 1) return points[0];
    const int segments = n - 1;
    t = Mathf::Clamp(t, 0, static_cast<float>(segments));
    // With 4 points, t = 3 would floor to a segment that does not exist; it becomes i = 2 with u =
    // 1, which is the last point.
    int i = std::min(static_cast<int>(std::floor(t)), segments - 1);
    const float u = t - static_cast<float>(i);
    const Vector3& p1 = points[i];
    const Vector3& p2 = points[i + 1];
    const Vector3 p0 = i > 0 ? points[i - 1] : 2.0f * p1 - p2;
    const Vector3 p3 = i + 2 < n ? points[i + 2] : 2.0f * p2 - p1;
    return CatmullRom(p0, p1, p2, p3, u);
}

void Spline::Rebuild() const {
    dirty = false;
    cumulative.clear();
    sampleT.clear();
    const int n = PointCount();
    if (n < 2) return;
    // Three points give 32 samples, and 33 table entries with the start.
    const int samples = (n - 1) * SAMPLES_PER_SEGMENT;
    cumulative.reserve(samples + 1);
    sampleT.reserve(samples + 1);
    float total = 0;
    Vector3 prev = LocalPointAt(0);
    cumulative.push_back(0);
    sampleT.push_back(0);
    for (int s = 1; s <= samples; ++s) {
        const float t = static_cast<float>(s) / SAMPLES_PER_SEGMENT;
        const Vector3 p = LocalPointAt(t);
        total += glm::length(p - prev);
        prev = p;
        cumulative.push_back(total);
        sampleT.push_back(t);
    }
}

Vector3 Spline::ToWorld(const Vector3& local) const {
    return owner ? transform().TransformPoint(local) : local;
}

float Spline::Length() const {
    if (dirty) Rebuild();
    if (cumulative.empty()) return 0;
    // A mirrored object has a negative scale, but the length must stay positive.
    const float scale = owner ? transform().GetLossyScale().x : 1.0f;
    return cumulative.back() * std::abs(scale);
}

Vector3 Spline::EvaluateAtDistance(float distance) const {
    if (dirty) Rebuild();
    if (points.empty()) return ToWorld({0, 0, 0});
    if (cumulative.empty()) return ToWorld(points[0]);
    const float length = Length();
    const float localTotal = cumulative.back();
    // Coincident points or a zero scale would lead to a division by zero below.
    if (length <= 0 || localTotal <= 0) return ToWorld(points[0]);
    // Converts world distance to table units: with scale 2 and a local length of 10, a distance of
    // 5 becomes 2.5.
    const float d = Mathf::Clamp(distance, 0, length) * (localTotal / length);
    // First table entry at or beyond d; interpolate t between it and its predecessor.
    auto it = std::lower_bound(cumulative.begin(), cumulative.end(), d);
    // The first entry has no predecessor to interpolate from.
    if (it == cumulative.begin()) return ToWorld(LocalPointAt(0));
    if (it == cumulative.end()) return ToWorld(LocalPointAt(sampleT.back()));
    const size_t hi = static_cast<size_t>(it - cumulative.begin());
    const float span = cumulative[hi] - cumulative[hi - 1];
    const float k = span > 0 ? (d - cumulative[hi - 1]) / span : 0;
    const float t = sampleT[hi - 1] + (sampleT[hi] - sampleT[hi - 1]) * k;
    return ToWorld(LocalPointAt(t));
}

float Spline::DistanceToFraction(float distance) const {
    const float length = Length();
    return length > 0 ? Mathf::Clamp(distance / length, 0, 1) : 0;
}

}  // namespace engine
