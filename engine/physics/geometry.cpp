/*
 * Computes contacts, distances and ray hits between spheres, capsules and oriented boxes in world
 * space. WorldShape::Finish must run first, because everything else reads the axes, core segment
 * and bounds it derives. Spheres and capsules are both handled as a segment p0-p1 with a radius, a
 * sphere being a segment of zero length, so ComputeContact needs just three routines: round
 * against round, round against box, and box against box. Deep overlaps with boxes fall back to
 * testing separating axes. Contact normals point from the second shape towards the first, and
 * negative separation means overlap.
 */
#include "engine/physics/geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Below this length a vector is too short to give a dependable direction, so the callers choose a
// normal some other way.
constexpr float EPS = 1e-6f;

// The axes are orthonormal, so dot products undo the rotation and lengths stay the same. Used for
// boxes only, since Finish does not fill in a sphere's rotated axes.
Vector3 ToLocal(const WorldShape& s, const Vector3& p) {
    Vector3 d = p - s.center;
    return {glm::dot(d, s.axes[0]), glm::dot(d, s.axes[1]), glm::dot(d, s.axes[2])};
}

Vector3 ToWorld(const WorldShape& s, const Vector3& l) {
    return s.center + s.axes[0] * l.x + s.axes[1] * l.y + s.axes[2] * l.z;
}

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    Vector3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A sphere's core has no length; returning its one point avoids dividing by zero.
    if (len2 < 1e-12f) return a;
    float t = Mathf::Clamp01(glm::dot(p - a, ab) / len2);
    return a + ab * t;
}

bool IsRound(const WorldShape& s) {
    return s.kind != ShapeKind::Box;
}

// Half the length of the box's shadow on the axis. Absolute values select the corner that reaches
// furthest.
float BoxRadiusAlong(const WorldShape& box, const Vector3& axis) {
    return box.halfExtents.x * std::abs(glm::dot(box.axes[0], axis)) +
           box.halfExtents.y * std::abs(glm::dot(box.axes[1], axis)) +
           box.halfExtents.z * std::abs(glm::dot(box.axes[2], axis));
}

// The axis must be unit length, because the radius is added unscaled.
void Interval(const WorldShape& s, const Vector3& axis, float& lo, float& hi) {
    if (s.kind == ShapeKind::Box) {
        float c = glm::dot(s.center, axis);
        float r = BoxRadiusAlong(s, axis);
        lo = c - r;
        hi = c + r;
    } else {
        float a = glm::dot(s.p0, axis), b = glm::dot(s.p1, axis);
        lo = std::min(a, b) - s.radius;
        hi = std::max(a, b) + s.radius;
    }
}

// Smallest push of a out of b along candidate axes. Returns false when the axes
// show a gap (the shapes are apart by at least that much).
struct SatResult {
    // Starts at the lowest float so that the first usable axis always replaces it.
    float separation = -std::numeric_limits<float>::max();
    Vector3 normal{0, 1, 0};
};

void SatAxis(const WorldShape& a, const WorldShape& b, Vector3 axis, float bias, SatResult& r) {
    float len = glm::length(axis);
    // The cross product of nearly parallel edges is almost zero and gives no usable direction; the
    // other axes cover that case.
    if (len < 1e-4f) return;
    axis /= len;
    float aLo, aHi, bLo, bHi;
    Interval(a, axis, aLo, aHi);
    Interval(b, axis, bLo, bHi);
    float pushPlus = bHi - aLo;   // move a along +axis until clear
    float pushMinus = aHi - bLo;  // move a along -axis until clear
    // If a spans 0..2 and b spans 1.5..4, pushing a along + takes 4 and along - takes 0.5, so the
    // result is separation -0.5 with normal -axis.
    float push = std::min(pushPlus, pushMinus);
    float gap = -push - bias;
    // The largest gap wins, which is the shallowest overlap, or the widest gap when the shapes are
    // apart. The bias lowers the score of edge axes, so a face axis wins near ties and the normal
    // does not flicker between them; it stays in the stored separation.
    if (gap > r.separation) {
        r.separation = gap;
        r.normal = pushPlus < pushMinus ? axis : -axis;
    }
}

// Squared distance from a local point to a box of half extents h, and the clamped point.
float LocalBoxDistSq(const Vector3& l, const Vector3& h, Vector3& clamped) {
    // A point inside the box clamps to itself and yields 0, which callers take as the sign that no
    // outward direction is available.
    clamped = glm::clamp(l, -h, h);
    Vector3 d = l - clamped;
    return glm::dot(d, d);
}

// Clips the segment's 0..1 range against each pair of faces in turn; it hits if something remains.
// Touching a face counts as a hit.
bool LocalSegmentHitsBox(const Vector3& a, const Vector3& b, const Vector3& h) {
    float t0 = 0, t1 = 1;
    Vector3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        // Parallel to these faces: the start point alone decides, and the division is skipped.
        if (std::abs(d[i]) < 1e-9f) {
            if (a[i] < -h[i] || a[i] > h[i]) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        float e0 = (-h[i] - a[i]) * inv, e1 = (h[i] - a[i]) * inv;
        if (e0 > e1) std::swap(e0, e1);
        t0 = std::max(t0, e0);
        t1 = std::min(t1, e1);
        if (t0 > t1) return false;
    }
    return true;
}

// Closest points between a segment and a box (box local space). The distance to
// a convex box along a line is convex, so a golden-section search finds it.
float LocalSegmentBoxClosest(const Vector3& a, const Vector3& b, const Vector3& h, Vector3& onSegment,
                             Vector3& onBox) {
    auto f = [&](float t, Vector3& seg, Vector3& box) {
        seg = a + (b - a) * t;
        return LocalBoxDistSq(seg, h, box);
    };
    constexpr float G = 0.6180339887f;
    float lo = 0, hi = 1;
    Vector3 s1, s2, k1, k2;
    float x1 = hi - G * (hi - lo), x2 = lo + G * (hi - lo);
    float f1 = f(x1, s1, k1), f2 = f(x2, s2, k2);
    for (int i = 0; i < 28; ++i) {
        if (f1 < f2) {
            // The minimum lies left of x2. The golden ratio lets the old x1 serve as the new x2,
            // so each round costs one evaluation; 28 rounds shrink the range to about 1.4e-6 of
            // the segment.
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - G * (hi - lo);
            f1 = f(x1, s1, k1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + G * (hi - lo);
            f2 = f(x2, s2, k2);
        }
    }
    float best = f((lo + hi) * 0.5f, onSegment, onBox);
    Vector3 s, k;
    // The search only approaches the ends of the segment, so both are tested exactly. This matters
    // when a capsule's tip is the nearest part.
    float e0 = f(0, s, k);
    if (e0 < best) {
        best = e0;
        onSegment = s;
        onBox = k;
    }
    float e1 = f(1, s, k);
    if (e1 < best) {
        best = e1;
        onSegment = s;
        onBox = k;
    }
    return best;
}

bool RoundRound(const WorldShape& a, const WorldShape& b, float margin, ShapeContact& out) {
    Vector3 ca, cb;
    ClosestSegmentPoints(a.p0, a.p1, b.p0, b.p1, ca, cb);
    Vector3 d = ca - cb;
    float dist = glm::length(d);
    Vector3 n;
    // Where the cores cross or coincide there is no direction between them, so the line between
    // centers is used, and world up if those coincide as well.
    if (dist > EPS) {
        n = d / dist;
    } else {
        Vector3 cc = a.center - b.center;
        float l = glm::length(cc);
        n = l > EPS ? cc / l : Vector3(0, 1, 0);
    }
    out.separation = dist - a.radius - b.radius;
    out.normal = n;
    Vector3 surfaceA = ca - n * a.radius, surfaceB = cb + n * b.radius;
    // Midway between the two surfaces. With unit spheres at x = 1.5 (a) and x = 0 (b), the
    // separation is -0.5 and the surfaces lie at 0.5 and 1, giving 0.75.
    out.point = (surfaceA + surfaceB) * 0.5f;
    return out.separation < margin;
}

// The normal points from the box to the round shape, so the round shape has to be passed first.
bool RoundBox(const WorldShape& r, const WorldShape& box, float margin, ShapeContact& out) {
    Vector3 la = ToLocal(box, r.p0), lb = ToLocal(box, r.p1);
    if (r.kind == ShapeKind::Sphere) {
        Vector3 onBox;
        float d2 = LocalBoxDistSq(la, box.halfExtents, onBox);
        // A center inside the box is at distance 0 and falls through to the axis test below.
        if (d2 > EPS * EPS) {
            float dist = std::sqrt(d2);
            Vector3 worldBox = ToWorld(box, onBox);
            out.normal = (r.center - worldBox) / dist;
            out.separation = dist - r.radius;
            out.point = worldBox;
            return out.separation < margin;
        }
    } else if (!LocalSegmentHitsBox(la, lb, box.halfExtents)) {
        // The core stays outside the box, so the closest pair gives the normal directly. A
        // distance too small to divide by also falls through.
        Vector3 onSeg, onBox;
        float d2 = LocalSegmentBoxClosest(la, lb, box.halfExtents, onSeg, onBox);
        float dist = std::sqrt(d2);
        if (dist > EPS) {
            Vector3 worldSeg = ToWorld(box, onSeg), worldBox = ToWorld(box, onBox);
            out.normal = (worldSeg - worldBox) / dist;
            out.separation = dist - r.radius;
            out.point = worldBox;
            return out.separation < margin;
        }
    }
    // The core reaches into the box: push out along the axis that needs least.
    SatResult sat;
    for (int i = 0; i < 3; ++i)
        SatAxis(r, box, box.axes[i], 0, sat);
    // A sphere's shortest way out is through a face, but a capsule can also leave sideways over an
    // edge, hence the cross axes. A capsule with a zero-length core yields zero vectors, which
    // SatAxis skips.
    if (r.kind == ShapeKind::Capsule) {
        Vector3 dir = r.p1 - r.p0;
        for (int i = 0; i < 3; ++i)
            SatAxis(r, box, glm::cross(dir, box.axes[i]), 1e-4f, sat);
    }
    out.separation = sat.separation;
    out.normal = sat.normal;
    // The end of the core furthest against the normal is the deepest; stepping one radius further
    // lands on the surface.
    Vector3 deepest = glm::dot(r.p0, sat.normal) <= glm::dot(r.p1, sat.normal) ? r.p0 : r.p1;
    out.point = deepest - sat.normal * r.radius;
    return out.separation < margin;
}

// Tries the 15 candidate axes of the separating axis theorem for two boxes: three face normals of
// each, and nine edge pairs.
bool BoxBox(const WorldShape& a, const WorldShape& b, float margin, ShapeContact& out) {
    SatResult sat;
    for (int i = 0; i < 3; ++i)
        SatAxis(a, b, a.axes[i], 0, sat);
    for (int i = 0; i < 3; ++i)
        SatAxis(a, b, b.axes[i], 0, sat);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            SatAxis(a, b, glm::cross(a.axes[i], b.axes[j]), 1e-4f, sat);
    }
    out.separation = sat.separation;
    out.normal = sat.normal;
    // One representative point: the center of a clamped into b, which is the center itself when it
    // lies inside b.
    Vector3 l = ToLocal(b, a.center), k;
    LocalBoxDistSq(l, b.halfExtents, k);
    out.point = ToWorld(b, k);
    return out.separation < margin;
}

}  // namespace

// Call again after changing the center, rotation or sizes, since the derived fields do not follow
// by themselves. The rotation must be a unit quaternion for the axes to come out orthonormal.
void WorldShape::Finish() {
    // Rotation matrix columns, once, rather than three quaternion rotations.
    const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    axes[1] = Vector3(2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x));
    // A sphere looks the same from every side and its tests do not read these two axes, so the
    // work is skipped.
    if (kind != ShapeKind::Sphere) {
        axes[0] = Vector3(1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y));
        axes[2] = Vector3(2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y));
    } else {
        axes[0] = Vector3(1, 0, 0);
        axes[2] = Vector3(0, 0, 1);
    }
    switch (kind) {
        case ShapeKind::Sphere:
            p0 = p1 = center;
            bounds.min = center - Vector3(radius);
            bounds.max = center + Vector3(radius);
            break;
        case ShapeKind::Capsule: {
            // Height 2 and radius 0.5 put the core ends 0.5 from the center. The max stops the
            // ends from crossing when the height is less than two radii.
            float half = std::max(0.0f, height * 0.5f - radius);
            p0 = center - axes[1] * half;
            p1 = center + axes[1] * half;
            bounds.min = glm::min(p0, p1) - Vector3(radius);
            bounds.max = glm::max(p0, p1) + Vector3(radius);
            break;
        }
        case ShapeKind::Box: {
            Vector3 e;
            for (int j = 0; j < 3; ++j) {
                // Each world extent sums what all three box axes contribute. A unit cube turned 45
                // degrees about y reaches about 0.707 along x and z.
                e[j] = std::abs(axes[0][j]) * halfExtents.x + std::abs(axes[1][j]) * halfExtents.y +
                       std::abs(axes[2][j]) * halfExtents.z;
            }
            p0 = p1 = center;
            bounds.min = center - e;
            bounds.max = center + e;
            break;
        }
    }
}

float WorldShape::Thickness() const {
    if (kind == ShapeKind::Box) return std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    return radius;
}

void ClosestSegmentPoints(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2,
                          Vector3& c1, Vector3& c2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s, t;
    // Either segment may be a single point, as for spheres. These cases are split off because the
    // general formulas divide by the squared lengths.
    if (a <= 1e-12f && e <= 1e-12f) {
        c1 = p1;
        c2 = p2;
        return;
    }
    if (a <= 1e-12f) {
        s = 0;
        t = Mathf::Clamp01(f / e);
    } else {
        float c = glm::dot(d1, r);
        if (e <= 1e-12f) {
            t = 0;
            s = Mathf::Clamp01(-c / a);
        } else {
            float b = glm::dot(d1, d2);
            float denom = a * e - b * b;
            // For parallel segments the denominator vanishes and many pairs are equally close, so
            // s = 0 is taken and t follows from it.
            s = denom > 1e-12f ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            // When t leaves 0..1 it is clamped, and s must then be solved again for that fixed
            // end, or the pair would no longer be the closest.
            if (t < 0) {
                t = 0;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

bool ComputeContact(const WorldShape& a, const WorldShape& b, float margin, ShapeContact& out) {
    bool ra = IsRound(a), rb = IsRound(b);
    if (ra && rb) return RoundRound(a, b, margin, out);
    if (ra) return RoundBox(a, b, margin, out);
    if (rb) {
        // RoundBox takes the round shape first, so the arguments are swapped and the normal is
        // flipped back to point from b to a.
        bool hit = RoundBox(b, a, margin, out);
        out.normal = -out.normal;
        return hit;
    }
    return BoxBox(a, b, margin, out);
}

float ShapeSignedDistance(const WorldShape& s, const Vector3& p, Vector3& normal) {
    if (s.kind == ShapeKind::Box) {
        Vector3 l = ToLocal(s, p);
        Vector3 q = glm::abs(l) - s.halfExtents;
        // One positive component is enough to be outside. The clamped point then differs from l,
        // so the division by dist below is well defined.
        if (q.x > 0 || q.y > 0 || q.z > 0) {
            Vector3 clamped;
            LocalBoxDistSq(l, s.halfExtents, clamped);
            Vector3 diff = l - clamped;
            float dist = glm::length(diff);
            Vector3 ln = diff / dist;
            normal = s.axes[0] * ln.x + s.axes[1] * ln.y + s.axes[2] * ln.z;
            return dist;
        }
        // Inside, all of q is at most 0 and the largest entry marks the nearest face. Half extents
        // of 1 and local point (0.2, -0.9, 0) give q = (-0.8, -0.1, -1), so the normal is -y and
        // the distance -0.1.
        int k = 0;
        if (q.y > q[k]) k = 1;
        if (q.z > q[k]) k = 2;
        normal = s.axes[k] * (l[k] >= 0 ? 1.0f : -1.0f);
        return q[k];
    }
    Vector3 c = ClosestOnSegment(s.p0, s.p1, p);
    Vector3 d = p - c;
    float dist = glm::length(d);
    if (dist > EPS) {
        normal = d / dist;
    } else {
        // On the core itself: any direction across the axis is as good.
        normal = s.kind == ShapeKind::Capsule ? s.axes[0] : Vector3(0, 1, 0);
    }
    return dist - s.radius;
}

Vector3 ShapeClosestPoint(const WorldShape& s, const Vector3& p) {
    Vector3 n;
    float d = ShapeSignedDistance(s, p, n);
    if (d <= 0) return p;
    // The normal is the gradient of the distance, so stepping back by d lands on the surface.
    return p - n * d;
}

namespace {

// Expects a unit dir and reports only the entry point. A sphere of radius 1 centered 5 ahead gives
// b = -5, cc = 24, disc = 1 and t = 4.
bool RaySphere(const Vector3& c, float r, const Vector3& o, const Vector3& dir, float& t) {
    Vector3 m = o - c;
    float b = glm::dot(m, dir);
    float cc = glm::dot(m, m) - r * r;
    if (cc > 0 && b > 0) return false;
    float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
}

}  // namespace

bool ShapeRaycast(const WorldShape& s, const Vector3& origin, const Vector3& dir, float maxDistance,
                  float& distance, Vector3& normal) {
    Vector3 unused;
    // A ray that starts inside or on the surface reports no hit, so the code below only has to
    // look for entry points.
    if (ShapeSignedDistance(s, origin, unused) <= 0) return false;
    if (s.kind == ShapeKind::Box) {
        Vector3 lo = ToLocal(s, origin);
        Vector3 ld{glm::dot(dir, s.axes[0]), glm::dot(dir, s.axes[1]), glm::dot(dir, s.axes[2])};
        float tEnter = -std::numeric_limits<float>::max(), tExit = std::numeric_limits<float>::max();
        int enterAxis = -1;
        float enterSign = 1;
        for (int i = 0; i < 3; ++i) {
            float h = s.halfExtents[i];
            // Running parallel to these faces, the ray misses unless it already lies between them.
            if (std::abs(ld[i]) < 1e-12f) {
                if (lo[i] < -h || lo[i] > h) return false;
                continue;
            }
            float inv = 1.0f / ld[i];
            float t0 = (-h - lo[i]) * inv, t1 = (h - lo[i]) * inv;
            float sign = -1;  // entering through the face the ray runs toward
            if (t0 > t1) {
                std::swap(t0, t1);
                sign = 1;
            }
            // The ray is inside the box only after entering all three slabs, so the last entry
            // gives the hit face and its normal.
            if (t0 > tEnter) {
                tEnter = t0;
                enterAxis = i;
                enterSign = sign;
            }
            tExit = std::min(tExit, t1);
        }
        if (enterAxis < 0 || tEnter > tExit || tEnter < 0 || tEnter > maxDistance) return false;
        distance = tEnter;
        normal = s.axes[enterAxis] * enterSign;
        return true;
    }
    float best = std::numeric_limits<float>::max();
    bool hit = false;
    float t;
    if (RaySphere(s.p0, s.radius, origin, dir, t) && t < best) {
        best = t;
        normal = glm::normalize(origin + dir * t - s.p0);
        hit = true;
    }
    // A capsule is its two end spheres plus the side of a cylinder; the nearest of the three hits
    // wins.
    if (s.kind == ShapeKind::Capsule) {
        if (RaySphere(s.p1, s.radius, origin, dir, t) && t < best) {
            best = t;
            normal = glm::normalize(origin + dir * t - s.p1);
            hit = true;
        }
        Vector3 axis = s.p1 - s.p0;
        float len = glm::length(axis);
        if (len > EPS) {
            Vector3 u = axis / len;
            Vector3 m = origin - s.p0;
            // Removing the part along the axis turns the cylinder into a circle seen end on. np is
            // not unit length, hence the a in the quadratic.
            Vector3 np = dir - u * glm::dot(dir, u);
            Vector3 mp = m - u * glm::dot(m, u);
            float a = glm::dot(np, np);
            // A ray parallel to the axis can only strike the caps, which have already been tested.
            if (a > 1e-12f) {
                float b = glm::dot(mp, np);
                float c = glm::dot(mp, mp) - s.radius * s.radius;
                float disc = b * b - a * c;
                if (disc >= 0) {
                    t = (-b - std::sqrt(disc)) / a;
                    float axial = glm::dot(m + dir * t, u);
                    // Hits beyond either end of the core are not on the side wall; the end spheres
                    // cover those.
                    if (t >= 0 && axial >= 0 && axial <= len && t < best) {
                        best = t;
                        Vector3 onAxis = s.p0 + u * axial;
                        normal = glm::normalize(origin + dir * t - onAxis);
                        hit = true;
                    }
                }
            }
        }
    }
    if (!hit || best > maxDistance) return false;
    distance = best;
    return true;
}

// invDirection holds 1 / direction for each component, with infinity where the direction is zero.
bool RayBounds(const Aabb& b, const Vector3& origin, const Vector3& invDirection, float maxDistance,
               float& tEnter) {
    float t0 = 0, t1 = maxDistance;
    for (int i = 0; i < 3; ++i) {
        // Multiplying infinity by a zero offset would give NaN, so an axis without motion is
        // decided by position alone.
        if (std::isinf(invDirection[i])) {
            if (origin[i] < b.min[i] || origin[i] > b.max[i]) return false;
            continue;
        }
        float e0 = (b.min[i] - origin[i]) * invDirection[i];
        float e1 = (b.max[i] - origin[i]) * invDirection[i];
        if (e0 > e1) std::swap(e0, e1);
        t0 = std::max(t0, e0);
        t1 = std::min(t1, e1);
        if (t0 > t1) return false;
    }
    // Because t0 starts at 0, an origin inside the box gives 0, unlike ShapeRaycast, which reports
    // a miss there.
    tEnter = t0;
    return true;
}

}  // namespace engine
