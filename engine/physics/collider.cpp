/*
 * Ties colliders to the physics world and turns their local size fields into world-space shapes.
 * The enable, disable and destroy hooks register or unregister the collider, with registryIndex
 * telling whether it currently takes part. Geometry queries go through CurrentShape, which builds
 * a fresh shape from the transform, finishes it and hands it to the shape functions, so they work
 * on unregistered colliders too. Each concrete type supplies BuildShape for its world geometry and
 * WriteParams for its raw sizes.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

float MaxAbs(float a, float b) {
    return std::max(std::abs(a), std::abs(b));
}

}  // namespace

void Collider::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // On an object that is not awake or not active only the flag changes; InternalEnable reads it
    // when it is called later.
    if (!awoken || !owner->ActiveInHierarchy() || IsPendingDestroy()) return;
    if (value) {
        InternalEnable();
    } else {
        InternalDisable();
    }
}

int Collider::layer() const {
    return gameObject().layer;
}

void Collider::InternalEnable() {
    // The index test makes a repeated call harmless, since a collider already in the registry is
    // not added twice.
    if (!enabled || registryIndex >= 0) return;
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->RegisterCollider(*this);
}

void Collider::InternalDisable() {
    if (registryIndex >= 0 && world) world->UnregisterCollider(*this);
}

void Collider::InternalDestroy() {
    // The same index test as on disable, so a collider that has already left the registry is not
    // removed again.
    if (registryIndex >= 0 && world) world->UnregisterCollider(*this);
}

WorldShape Collider::CurrentShape() const {
    const Transform& t = transform();
    WorldShape s;
    BuildShape(t.GetPosition(), t.GetRotation(), t.GetLossyScale(), s);
    // BuildShape fills only the inputs; Finish derives the axes, core segment and bounds that the
    // queries read.
    s.Finish();
    return s;
}

Vector3 Collider::ClosestPoint(const Vector3& p) const {
    return ShapeClosestPoint(CurrentShape(), p);
}

float Collider::SignedDistance(const Vector3& p, Vector3& normal) const {
    return ShapeSignedDistance(CurrentShape(), p, normal);
}

bool Collider::ComputePenetration(const Collider& other, Vector3& direction, float& distance) const {
    ShapeContact c;
    // With a margin of 0, shapes that merely touch (separation exactly 0) do not count as
    // overlapping, so the distance returned is always above zero.
    if (!ComputeContact(CurrentShape(), other.CurrentShape(), 0, c)) return false;
    direction = c.normal;
    distance = -c.separation;
    return true;
}

bool Collider::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                       float maxDistance) const {
    float len = glm::length(direction);
    if (len < 1e-12f) return false;
    // A unit direction makes both maxDistance and the hit distance world units, whatever length
    // the caller passed.
    Vector3 dir = direction / len;
    float t;
    Vector3 n;
    // Results go to locals first, so hit is left untouched on a miss.
    if (!ShapeRaycast(CurrentShape(), origin, dir, maxDistance, t, n)) return false;
    hit.collider = const_cast<Collider*>(this);
    hit.rigidbody = attachedBody;
    hit.distance = t;
    hit.point = origin + dir * t;
    hit.normal = n;
    return true;
}

void SphereCollider::BuildShape(const Vector3& position, const Quaternion& rotation, const Vector3& scale,
                                WorldShape& out) const {
    out.kind = ShapeKind::Sphere;
    out.rotation = rotation;
    out.center = position + rotation * (center * scale);
    // A sphere cannot become an ellipsoid, so the largest absolute scale wins: radius 0.5 under
    // scale (1, -3, 2) gives 1.5.
    out.radius = std::abs(radius) * std::max(MaxAbs(scale.x, scale.y), std::abs(scale.z));
}

void SphereCollider::WriteParams(float out[8]) const {
    out[0] = center.x;
    out[1] = center.y;
    out[2] = center.z;
    out[3] = radius;
    out[4] = out[5] = out[6] = out[7] = 0;
}

void BoxCollider::BuildShape(const Vector3& position, const Quaternion& rotation, const Vector3& scale,
                             WorldShape& out) const {
    out.kind = ShapeKind::Box;
    out.rotation = rotation;
    out.center = position + rotation * (center * scale);
    // The absolute value keeps the extents non-negative under a mirrored scale: size 1 scaled by
    // -2 gives a half extent of 1.
    out.halfExtents = glm::abs(size * scale) * 0.5f;
}

void BoxCollider::WriteParams(float out[8]) const {
    out[0] = center.x;
    out[1] = center.y;
    out[2] = center.z;
    out[3] = size.x;
    out[4] = size.y;
    out[5] = size.z;
    out[6] = out[7] = 0;
}

void BuildCapsuleShape(const Vector3& center, float radius, float height, int direction,
                       const Vector3& position, const Quaternion& rotation, const Vector3& scale,
                       WorldShape& out) {
    // Out-of-range directions fall to the nearest valid axis, which also keeps the scale index
    // below in bounds.
    int axis = std::clamp(direction, 0, 2);
    float axial = std::abs(scale[axis]);
    float radial = axis == 0   ? MaxAbs(scale.y, scale.z)
                   : axis == 1 ? MaxAbs(scale.x, scale.z)
                               : MaxAbs(scale.x, scale.y);
    // The shape's local y is the capsule's axis.
    Quaternion toAxis{1, 0, 0, 0};
    // A turn of -90 degrees about z carries local y onto +x; the one below, +90 degrees about x,
    // carries it onto +z.
    if (axis == 0) toAxis = glm::angleAxis(-Mathf::PI * 0.5f, Vector3(0, 0, 1));
    if (axis == 2) toAxis = glm::angleAxis(Mathf::PI * 0.5f, Vector3(1, 0, 0));
    out.kind = ShapeKind::Capsule;
    out.rotation = rotation * toAxis;
    out.center = position + rotation * (center * scale);
    out.radius = std::abs(radius) * radial;
    // The height never drops below the two caps. Height 1 and radius 0.5 under scale (2, 1, 2)
    // give radius 1 and height 1, raised to 2, which is a sphere.
    out.height = std::max(std::abs(height) * axial, 2 * out.radius);
}

void CapsuleCollider::BuildShape(const Vector3& position, const Quaternion& rotation, const Vector3& scale,
                                 WorldShape& out) const {
    BuildCapsuleShape(center, radius, height, direction, position, rotation, scale, out);
}

void CapsuleCollider::WriteParams(float out[8]) const {
    out[0] = center.x;
    out[1] = center.y;
    out[2] = center.z;
    out[3] = radius;
    out[4] = height;
    // Stored with the sizes so that a change of axis alone also alters the parameters.
    out[5] = static_cast<float>(direction);
    out[6] = out[7] = 0;
}

}  // namespace engine
