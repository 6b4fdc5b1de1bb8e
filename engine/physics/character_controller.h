#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A capsule (along world-up of its transform) moved by script. Move slides it
// along solid colliders instead of passing through them; it pushes nothing and is
// pushed by nothing, but dynamic bodies treat it as solid and triggers see it.
// It ignores colliders on its own object and its children.
class CharacterController : public Collider {
public:
    Vector3 center{0, 0, 0};
    float height = 2.0f;
    float radius = 0.5f;
    float skinWidth = 0.01f;
    float minMoveDistance = 0.001f;

    // Moves by `motion` (world units); returns which sides touched something.
    CollisionFlags Move(const Vector3& motion);
    // Moves at `speed` (units per second, y ignored) for this frame, with gravity.
    // Returns whether it is grounded afterwards.
    bool SimpleMove(const Vector3& speed);

    bool isGrounded() const { return grounded; }
    CollisionFlags collisionFlags() const { return flags; }
    Vector3 velocity() const { return lastVelocity; }

    ShapeKind Kind() const override { return ShapeKind::Capsule; }
    void BuildShape(const Vector3& position, const Quaternion& rotation, const Vector3& scale,
                    WorldShape& out) const override;
    void WriteParams(float out[8]) const override;

private:
    bool grounded = false;
    CollisionFlags flags = COLLISION_NONE;
    Vector3 lastVelocity{0, 0, 0};
    float fallSpeed = 0;
};

}  // namespace engine
