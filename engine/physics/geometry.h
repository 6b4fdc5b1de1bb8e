#pragma once

#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace engine {

enum class ShapeKind : uint8_t { Sphere = 0, Box = 1, Capsule = 2 };

// A collider's shape in world space. Spheres and capsules are a segment (a
// point for a sphere) swollen by a radius; boxes are oriented boxes.
struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vector3 center{0, 0, 0};
    // The shape's frame; for a capsule its local y is the capsule's axis.
    Quaternion rotation{1, 0, 0, 0};
    Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 halfExtents{0, 0, 0};      // box
    Vector3 p0{0, 0, 0}, p1{0, 0, 0};  // core segment of a sphere or capsule
    float radius = 0;                  // sphere, capsule; 0 for a box
    float height = 0;                  // capsule, end to end, caps included
    Aabb bounds;

    // Sets the derived members (axes, segment, bounds) from kind, center,
    // rotation, halfExtents, radius and height.
    void Finish();
    // Half the thinnest dimension: how far the shape may move in one go without
    // passing through something as thin as itself.
    float Thickness() const;
};

struct ShapeContact {
    Vector3 normal{0, 1, 0};  // from b toward a: the way to push a out of b
    Vector3 point{0, 0, 0};
    float separation = 0;  // distance between the surfaces; negative when they overlap
};

// Contact between two shapes; true when their separation is below margin.
bool ComputeContact(const WorldShape& a, const WorldShape& b, float margin, ShapeContact& out);

// Signed distance from p to the surface (negative inside) and the outward normal
// at the nearest surface point.
float ShapeSignedDistance(const WorldShape& s, const Vector3& p, Vector3& normal);

// The point of the shape nearest to p; p itself when p is inside.
Vector3 ShapeClosestPoint(const WorldShape& s, const Vector3& p);

// A ray (unit direction) entering the shape within maxDistance. A ray that starts
// inside the shape does not hit it.
bool ShapeRaycast(const WorldShape& s, const Vector3& origin, const Vector3& direction, float maxDistance,
                  float& distance, Vector3& normal);

// Ray against a box in world space; entry distance or false.
bool RayBounds(const Aabb& b, const Vector3& origin, const Vector3& invDirection, float maxDistance,
               float& tEnter);

// Closest points between segments p1-q1 and p2-q2.
void ClosestSegmentPoints(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2,
                          Vector3& c1, Vector3& c2);

}  // namespace engine
