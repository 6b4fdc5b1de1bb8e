#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsWorld;

// A body the physics world moves. Dynamic bodies fall, take forces and are
// pushed out of solid colliders; kinematic ones go where MovePosition or their
// transform puts them and push dynamic ones aside. The body's colliders are those
// on its object and its children that have no nearer body of their own.
class Rigidbody : public Component {
public:
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    Vector3 velocity{0, 0, 0};
    Vector3 angularVelocity{0, 0, 0};  // radians per second, world axes

    // Applied in the next fixed step (forces added in FixedUpdate act in that step).
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // Moves a kinematic body to this pose in the next fixed step (its velocity for
    // contacts follows from the move). On a dynamic body it teleports at that step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    // Where the next fixed step puts the body: the pending MovePosition, else where it stands
    // (so that moves made in several frames between two steps add up).
    Vector3 NextPosition() const { return hasMovePosition ? movePosition : position(); }

    Vector3 position() const;
    Quaternion rotation() const;
    void SetPosition(const Vector3& p);  // teleport now
    void SetRotation(const Quaternion& q);

    void FreezeAll() { constraints = RigidbodyConstraints::FreezeAll; }

    // The velocity the last fixed step gave this body (for a kinematic body, its
    // displacement over the step).
    Vector3 StepVelocity() const { return stepVelocity; }
    bool IsRegistered() const { return registered; }

protected:
    void InternalEnable() override;
    void InternalDisable() override;
    void InternalDestroy() override;

private:
    friend class PhysicsWorld;

    // What every fixed step reads for every body comes first, so that a kinematic
    // body costs the world as few cache lines as possible.
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    bool hasLastPosition = false;
    bool registered = false;
    bool hasAccumulated = false;        // a force or torque was added since the last step
    Transform* ownTransform = nullptr;  // kept so the step need not go through the object
    Vector3 movePosition{0, 0, 0};
    Vector3 lastPosition{0, 0, 0};
    Vector3 stepVelocity{0, 0, 0};
    Vector3 contactVelocity{0, 0, 0};  // before contacts changed it: what collisions report
    std::vector<int> colliders;        // registry indices
    int firstCollider = -1;            // colliders.front(), readable without the list's memory
    PhysicsWorld* world = nullptr;
    Quaternion moveRotation{1, 0, 0, 0};

    Vector3 accumulatedForce{0, 0, 0};         // newtons
    Vector3 accumulatedAcceleration{0, 0, 0};  // m/s^2
    Vector3 accumulatedImpulse{0, 0, 0};
    Vector3 accumulatedVelocityChange{0, 0, 0};
    Vector3 accumulatedTorque{0, 0, 0};
    Vector3 accumulatedAngularChange{0, 0, 0};
};

}  // namespace engine
