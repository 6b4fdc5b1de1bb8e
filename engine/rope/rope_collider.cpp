/*
 * Holds colliders for the ropes and does the geometry that tests a point against them. A source
 * hands out shapes by index: Query() names the indices worth looking at, and Shape() copies one
 * out or refuses it. The signed distance functions answer with a distance and an outward normal,
 * and a capsule is reduced to a sphere around the nearest point of its axis. ShapeBounds() gives
 * the world box used to discard far colliders cheaply.
 */
#include "engine/rope/rope_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component.h"

namespace engine {

// Indices whose Shape() call would fail are listed too, so the caller has to check its result.
void RopeColliderSource::Query(const RopeAabb& /*bounds*/, std::vector<int>& out) const {
    out.clear();
    const size_t count = Count();
    for (size_t i = 0; i < count; ++i)
        out.push_back(static_cast<int>(i));
}

bool RopeColliderList::Shape(size_t index, RopeColliderShape& out) const {
    if (index >= entries.size()) return false;
    const Entry& e = entries[index];
    // hadOwner tells a shape made without an owner, which stays usable, from one whose owner has
    // since gone. The entry keeps its slot, so the indices after it do not shift.
    if (e.hadOwner && !e.owner) return false;  // the collider's object is gone
    out = e.shape;
    return true;
}

int RopeColliderList::Add(const RopeColliderShape& shape) {
    Entry e;
    e.shape = shape;
    e.owner.Reset(shape.owner);
    e.hadOwner = shape.owner != nullptr;
    entries.push_back(e);
    return static_cast<int>(entries.size()) - 1;
}

bool RopeColliderList::Set(int index, const RopeColliderShape& shape) {
    if (index < 0 || index >= static_cast<int>(entries.size())) return false;
    Entry& e = entries[index];
    e.shape = shape;
    e.owner.Reset(shape.owner);
    e.hadOwner = shape.owner != nullptr;
    return true;
}

bool RopeColliderList::SetEnabled(int index, bool enabled) {
    if (index < 0 || index >= static_cast<int>(entries.size())) return false;
    entries[index].shape.enabled = enabled;
    return true;
}

// The pointer goes stale when Add() grows the list or Clear() empties it.
const RopeColliderShape* RopeColliderList::Get(int index) const {
    if (index < 0 || index >= static_cast<int>(entries.size())) return nullptr;
    return &entries[index].shape;
}

namespace {

// A fixed fallback direction keeps the result deterministic when p sits exactly on a centre.
const Vector3 FALLBACK_NORMAL{0, 1, 0};

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    Vector3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A capsule no taller than its two caps gives a zero-length segment, and the division below
    // would be 0/0.
    if (len2 <= 0) return a;
    float t = Mathf::Clamp01(glm::dot(p - a, ab) / len2);
    return a + ab * t;
}

}  // namespace

float SphereSignedDistance(const Vector3& center, float radius, const Vector3& p, Vector3& normal) {
    Vector3 d = p - center;
    float len = glm::length(d);
    normal = len > 1e-12f ? d / len : FALLBACK_NORMAL;
    return len - radius;
}

// Works in the box's own frame, where dq is how far q lies beyond the faces on each axis. With
// half extents (1,1,1), q = (3,0,0) gives dq = (2,-1,-1), distance 2 and normal +x; q = (0.5,0,0)
// gives dq = (-0.5,-1,-1) and distance -0.5.
float BoxSignedDistance(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents,
                        const Vector3& p, Vector3& normal) {
    Vector3 q = glm::inverse(rotation) * (p - center);
    Vector3 h = glm::max(halfExtents, Vector3(0));
    Vector3 dq = glm::abs(q) - h;
    if (dq.x > 0 || dq.y > 0 || dq.z > 0) {
        Vector3 outside = glm::max(dq, Vector3(0));
        float len = glm::length(outside);
        Vector3 clamped = glm::clamp(q, -h, h);
        Vector3 local = (q - clamped) / len;
        normal = rotation * local;
        return len;
    }
    // Inside: leave through the nearest face.
    int axis = 0;
    // No component of dq is positive here, so the largest belongs to the nearest face. Ties keep
    // the earlier axis, so the centre of a cube leaves through +x.
    if (dq.y > dq[axis]) axis = 1;
    if (dq.z > dq[axis]) axis = 2;
    Vector3 local(0);
    local[axis] = q[axis] >= 0 ? 1.0f : -1.0f;
    normal = rotation * local;
    return dq[axis];
}

float CapsuleSignedDistance(const Vector3& center, const Quaternion& rotation, float radius, float height,
                            const Vector3& p, Vector3& normal) {
    // The height includes the caps, so height 2 and radius 0.5 leave a half segment of 0.5.
    float half = std::max(0.0f, height * 0.5f - radius);
    Vector3 axis = rotation * Vector3(0, 1, 0);
    Vector3 s = ClosestOnSegment(center - axis * half, center + axis * half, p);
    return SphereSignedDistance(s, radius, p, normal);
}

float ShapeSignedDistance(const RopeColliderShape& shape, const Vector3& p, Vector3& normal) {
    switch (shape.kind) {
        case RopeColliderKind::Box:
            return BoxSignedDistance(shape.center, shape.rotation, shape.halfExtents, p, normal);
        case RopeColliderKind::Capsule:
            return CapsuleSignedDistance(shape.center, shape.rotation, shape.radius, shape.height, p, normal);
        case RopeColliderKind::Sphere:
        default:
            return SphereSignedDistance(shape.center, shape.radius, p, normal);
    }
}

RopeAabb ShapeBounds(const RopeColliderShape& shape) {
    RopeAabb box;
    Vector3 extent(0);
    switch (shape.kind) {
        case RopeColliderKind::Box: {
            glm::mat3 m = glm::mat3_cast(shape.rotation);
            Vector3 h = glm::max(shape.halfExtents, Vector3(0));
            for (int i = 0; i < 3; ++i) {
                // Adds up how far each box axis reaches along world axis i; glm indexes columns
                // first, so m[0] is the local x axis. Half extents (1,1,1) turned 45 degrees about
                // y reach about 1.414 along x.
                extent[i] = std::abs(m[0][i]) * h.x + std::abs(m[1][i]) * h.y + std::abs(m[2][i]) * h.z;
            }
            break;
        }
        case RopeColliderKind::Capsule: {
            float half = std::max(0.0f, shape.height * 0.5f - shape.radius);
            Vector3 axis = shape.rotation * Vector3(0, 1, 0);
            extent = glm::abs(axis) * half + Vector3(shape.radius);
            break;
        }
        case RopeColliderKind::Sphere:
        default:
            extent = Vector3(shape.radius);
            break;
    }
    box.min = shape.center - extent;
    box.max = shape.center + extent;
    return box;
}

}  // namespace engine
