#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/rope/rope_collider.h"

namespace engine {

class PhysicsWorld;
class RopeSystem;

// The physics world's colliders as the rope solver sees them: the collider index of a rope
// contact is the collider's registry index in the physics world, so ColliderOwner() of a contact
// gives the touched Collider component.
class PhysicsRopeColliders : public RopeColliderSource {
public:
    explicit PhysicsRopeColliders(PhysicsWorld& physics) : physics(&physics) {}

    size_t Count() const override;
    bool Shape(size_t index, RopeColliderShape& out) const override;
    // Answers from the physics broad phase, so a rope only looks at the colliders near it.
    void Query(const RopeAabb& bounds, std::vector<int>& out) const override;

private:
    PhysicsWorld* physics;
};

// Owns the collider source and steps the ropes at the physics world's afterBodiesStep: bodies
// have moved (the tensioner, the rope end) and the contact callbacks have not run yet, so a rope
// attached to a body follows it in the same step and a trigger the rope touches sees the same
// state the bodies do.
class PhysicsRopeBridge : public EngineSystem {
public:
    PhysicsRopeBridge(PhysicsWorld& physics, RopeSystem& ropes);

    PhysicsRopeColliders& Colliders() { return colliders; }
    // Every solver on the built-in (empty) list is switched to the physics colliders; then the
    // solvers step.
    void StepRopes(float dt);

private:
    PhysicsRopeColliders colliders;
    RopeSystem* ropes;
};

// Wires the world's RopeSystem to its PhysicsWorld (both must have been added first): ropes
// collide with and report the physics colliders and step after the bodies. Calling it again does
// nothing; a world without either system gets a log line and keeps stepping ropes on its own.
void ConnectRopeToPhysics(World& world);

}  // namespace engine
