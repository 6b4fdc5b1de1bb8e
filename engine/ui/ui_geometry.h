#pragma once

#include <cmath>

#include "engine/core/math.h"

namespace engine {

// An axis-aligned rectangle by its corners.
struct UIRect {
    Vector2 min{0, 0};
    Vector2 max{0, 0};

    Vector2 Size() const { return max - min; }
    Vector2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Overlaps(const UIRect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    UIRect Intersect(const UIRect& o) const {
        return {{std::fmax(min.x, o.min.x), std::fmax(min.y, o.min.y)},
                {std::fmin(max.x, o.max.x), std::fmin(max.y, o.max.y)}};
    }
};

// Maps a UI element's local space (origin at its pivot, canvas units) to
// screen pixels: p -> origin + axisX * p.x + axisY * p.y. Rotation and scale
// live in the two axes; UI never needs skew.
struct UIAffine {
    Vector2 origin{0, 0};
    Vector2 axisX{1, 0};
    Vector2 axisY{0, 1};

    Vector2 Apply(Vector2 p) const { return origin + axisX * p.x + axisY * p.y; }
    Vector2 ApplyVector(Vector2 v) const { return axisX * v.x + axisY * v.y; }
    // Screen point back to local space; false when the mapping is degenerate (a zero scale).
    bool Inverse(Vector2 screen, Vector2& local) const {
        const float det = axisX.x * axisY.y - axisY.x * axisX.y;
        if (std::fabs(det) < 1e-12f) return false;
        const Vector2 d = screen - origin;
        local.x = (d.x * axisY.y - axisY.x * d.y) / det;
        local.y = (axisX.x * d.y - d.x * axisX.y) / det;
        return true;
    }
    // This mapping followed by a child's local offset, rotation (radians) and scale.
    UIAffine Child(Vector2 localOrigin, float rotation, Vector2 scale) const {
        const float c = std::cos(rotation), s = std::sin(rotation);
        UIAffine r;
        r.origin = Apply(localOrigin);
        r.axisX = ApplyVector(Vector2(c, s) * scale.x);
        r.axisY = ApplyVector(Vector2(-s, c) * scale.y);
        return r;
    }
    float Rotation() const { return std::atan2(axisX.y, axisX.x); }
    bool IsAxisAligned() const { return std::fabs(axisX.y) < 1e-6f && std::fabs(axisY.x) < 1e-6f; }
};

}  // namespace engine
