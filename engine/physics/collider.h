#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/geometry.h"
#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Base of every collider. A collider takes part in the physics world while its
// object is active in the hierarchy and the collider is enabled; the world gives
// it a registry index for as long as it takes part.
class Collider : public Component {
public:
    bool isTrigger = false;
    float friction = 0.4f;    // combined with the other collider's by the average
    float bounciness = 0.0f;  // combined by the larger

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    bool enabledInWorld() const { return registryIndex >= 0; }

    int layer() const;
    // The Rigidbody this collider moves with (on its object or a parent), or null.
    Rigidbody* attachedRigidbody() const { return attachedBody; }

    // World-space geometry computed from the transform as it is now.
    WorldShape CurrentShape() const;
    Aabb bounds() const { return CurrentShape().bounds; }
    // The point of the collider nearest to p; p itself when p is inside.
    Vector3 ClosestPoint(const Vector3& p) const;
    // Negative inside; normal is the outward surface normal nearest to p.
    float SignedDistance(const Vector3& p, Vector3& normal) const;
    // How to move this collider out of `other`: direction (unit) and distance.
    // False when they do not overlap.
    bool ComputePenetration(const Collider& other, Vector3& direction, float& distance) const;
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance) const;

    // Index in the physics world's collider registry; -1 while not taking part.
    int RegistryIndex() const { return registryIndex; }

    virtual ShapeKind Kind() const = 0;
    // Fills kind, center, rotation, halfExtents, radius and height for a given
    // world pose and lossy scale; the caller finishes the shape.
    virtual void BuildShape(const Vector3& position, const Quaternion& rotation, const Vector3& scale,
                            WorldShape& out) const = 0;
    // The collider's own size fields, so the world notices when a script changes them.
    virtual void WriteParams(float out[8]) const = 0;

protected:
    void InternalEnable() override;
    void InternalDisable() override;
    void InternalDestroy() override;

private:
    friend class PhysicsWorld;
    bool enabled = true;
    int registryIndex = -1;
    PhysicsWorld* world = nullptr;
    Rigidbody* attachedBody = nullptr;
};

class SphereCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;

    ShapeKind Kind() const override { return ShapeKind::Sphere; }
    void BuildShape(const Vector3& position, const Quaternion& rotation, const Vector3& scale,
                    WorldShape& out) const override;
    void WriteParams(float out[8]) const override;
};

// A box oriented by its transform.
class BoxCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};

    ShapeKind Kind() const override { return ShapeKind::Box; }
    void BuildShape(const Vector3& position, const Quaternion& rotation, const Vector3& scale,
                    WorldShape& out) const override;
    void WriteParams(float out[8]) const override;
};

class CapsuleCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // local axis: 0 x, 1 y, 2 z

    ShapeKind Kind() const override { return ShapeKind::Capsule; }
    void BuildShape(const Vector3& position, const Quaternion& rotation, const Vector3& scale,
                    WorldShape& out) const override;
    void WriteParams(float out[8]) const override;
};

// Shared by capsule colliders and character controllers.
void BuildCapsuleShape(const Vector3& center, float radius, float height, int direction,
                       const Vector3& position, const Quaternion& rotation, const Vector3& scale,
                       WorldShape& out);

}  // namespace engine
