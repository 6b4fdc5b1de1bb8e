#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Component;
class GameObject;

enum class RopeColliderKind { Sphere = 0, Box = 1, Capsule = 2 };

// A collider as the rope sees it: its world pose and size, frozen for one solver step. `owner` is
// the collider component on the touched object (may be null for colliders made by hand).
struct RopeColliderShape {
    Component* owner = nullptr;
    RopeColliderKind kind = RopeColliderKind::Sphere;
    Vector3 center{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};  // box
    float radius = 0.5f;                    // sphere, capsule
    float height = 2.0f;                    // capsule: end to end along local y, caps included
    bool isTrigger = false;
    int layer = 0;
    bool enabled = true;
};

struct RopeAabb {
    Vector3 min{0, 0, 0};
    Vector3 max{0, 0, 0};

    bool Overlaps(const RopeAabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    bool Overlaps(const Vector3& p, float r) const {
        return p.x + r >= min.x && p.x - r <= max.x && p.y + r >= min.y && p.y - r <= max.y &&
               p.z + r >= min.z && p.z - r <= max.z;
    }
};

// Where the solver finds colliders. The index a source gives a collider is the collider index
// of the contact report, so it must stay the same from Shape() through the report that follows.
class RopeColliderSource {
public:
    virtual ~RopeColliderSource() = default;
    virtual size_t Count() const = 0;
    // False when there is no usable collider at this index (removed, destroyed).
    virtual bool Shape(size_t index, RopeColliderShape& out) const = 0;
    // Indices of colliders that may overlap `bounds`, in ascending order, for the solver to look
    // at this step. A source with a broad phase answers from it; this one lists every index.
    virtual void Query(const RopeAabb& bounds, std::vector<int>& out) const;
};

// A list of colliders filled by hand: the solver's own source, used when nothing else is wired in.
// An entry whose owner component was destroyed drops out by itself.
class RopeColliderList : public RopeColliderSource {
public:
    size_t Count() const override { return entries.size(); }
    bool Shape(size_t index, RopeColliderShape& out) const override;

    int Add(const RopeColliderShape& shape);
    // Replaces a shape (a moved or resized collider); false for a bad index.
    bool Set(int index, const RopeColliderShape& shape);
    bool SetEnabled(int index, bool enabled);
    // The stored shape, or null for a bad index.
    const RopeColliderShape* Get(int index) const;
    void Clear() { entries.clear(); }

private:
    struct Entry {
        RopeColliderShape shape;
        Ref<Component> owner;
        bool hadOwner = false;
    };
    std::vector<Entry> entries;
};

// Signed distance from p to the surface (negative inside) with the outward normal at the
// closest surface point. The closest surface point is p - normal * distance.
float SphereSignedDistance(const Vector3& center, float radius, const Vector3& p, Vector3& normal);
float BoxSignedDistance(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents,
                        const Vector3& p, Vector3& normal);
float CapsuleSignedDistance(const Vector3& center, const Quaternion& rotation, float radius, float height,
                            const Vector3& p, Vector3& normal);
float ShapeSignedDistance(const RopeColliderShape& shape, const Vector3& p, Vector3& normal);
RopeAabb ShapeBounds(const RopeColliderShape& shape);

}  // namespace engine
