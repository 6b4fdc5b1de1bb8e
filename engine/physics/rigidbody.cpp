/*
 * Gathers what game code asks of a body and leaves the acting on it to the physics world. Forces,
 * torques and target poses are stored in fields, with flags that say there is something to apply,
 * while SetPosition and SetRotation write to the transform at once. The enable, disable and
 * destroy hooks enter the body in the world and take it out.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"

namespace engine {

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    hasAccumulated = true;
    // Each mode keeps its own sum because mass is not applied here; AddTorque divides at once and
    // so needs only two.
    switch (mode) {
        case ForceMode::Force:
            accumulatedForce += force;
            break;
        case ForceMode::Acceleration:
            accumulatedAcceleration += force;
            break;
        case ForceMode::Impulse:
            accumulatedImpulse += force;
            break;
        case ForceMode::VelocityChange:
            accumulatedVelocityChange += force;
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    hasAccumulated = true;
    // Bodies have a unit inertia per unit of mass: torque acts like a force on the spin.
    switch (mode) {
        case ForceMode::Force:
            // With a mass of 2, a torque of 6 adds 3. The floor keeps a zero mass from dividing by
            // zero.
            accumulatedTorque += torque / std::max(mass, 1e-6f);
            break;
        case ForceMode::Acceleration:
            accumulatedTorque += torque;
            break;
        case ForceMode::Impulse:
            accumulatedAngularChange += torque / std::max(mass, 1e-6f);
            break;
        case ForceMode::VelocityChange:
            accumulatedAngularChange += torque;
            break;
    }
}

void Rigidbody::MovePosition(const Vector3& p) {
    movePosition = p;
    hasMovePosition = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    moveRotation = q;
    hasMoveRotation = true;
}

Vector3 Rigidbody::position() const {
    return transform().GetPosition();
}
Quaternion Rigidbody::rotation() const {
    return transform().GetRotation();
}
void Rigidbody::SetPosition(const Vector3& p) {
    transform().SetPosition(p);
}
void Rigidbody::SetRotation(const Quaternion& q) {
    transform().SetRotation(q);
}

void Rigidbody::InternalEnable() {
    if (registered) return;
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->RegisterBody(*this);
}

void Rigidbody::InternalDisable() {
    if (registered && world) world->UnregisterBody(*this);
}

void Rigidbody::InternalDestroy() {
    // Covers a body destroyed while still registered.
    if (registered && world) world->UnregisterBody(*this);
}

}  // namespace engine
