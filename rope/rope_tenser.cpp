/*
 * Holds the rope's first end on a rigid body: Init places the body, MoveToRestPosition pushes it
 * toward lower x and reports through the callback, and MoveTenser then balances it against the
 * manager's tension on each call. The two mass setters do nothing until MoveToRestPosition has set
 * its flag, so calls made before that are lost.
 */
#include "rope/rope_tenser.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/physics/rigidbody.h"
#include "rope/rope_manager.h"

void RopeTenser::Init(std::function<void()> callback, RopeManager* manager) {
    offsetStartPosition = transform().GetPosition() + engine::Vector3(0, yOffSetInBeginning, 0);
    if (!rb) rb = GetComponent<engine::Rigidbody>();
    ropeManager = manager;
    if (rb) {
        rb->mass = 0.5f;
        rb->SetPosition(offsetStartPosition);
    }
    // The transform is set along with the body, so both start from one place, and the object is
    // lifted even when it has no rigid body.
    transform().SetPosition(offsetStartPosition);
    tenserAtRestPositionCallback = std::move(callback);
}

void RopeTenser::MoveToRestPosition() {
    if (transform().GetPosition().x < restPositionX) return;
    if (rb) rb->AddForce(engine::Vector3(-500, 0, 0), engine::ForceMode::Acceleration);
    hasComeToRestPosition = true;
    if (tenserAtRestPositionCallback) tenserAtRestPositionCallback();
}

void RopeTenser::MoveTenser() {
    if (!rb || !ropeManager) return;
    // Signed comparison: only a fast run toward the pole is cut, a fast pull back is not.
    const engine::Vector3 v = rb->velocity;
    if (v.x > speed || v.y > speed || v.z > speed) rb->velocity = engine::Vector3(0, 0, 0);

    const float tension = ropeManager->tension;
    // Rising means more than 10 percent above the previous call's reading: after 0.30, a tension
    // of 0.32 does not count and 0.34 does.
    tensionIncreasing = tension > prevTension * 1.1f;
    prevTension = tension;

    if (engine::Input::GetMouseButton(0) && tensionIncreasing) {
        rb->AddForce(engine::Vector3(10 * force, 0, 0), engine::ForceMode::Force);
    } else {
        // The push grows with the shortfall: with force 10 and tension 0.25 it is -50 * 10 * 0.10
        // = -50 along x. Above minTension the sign flips and the body gives way toward higher x.
        rb->AddForce(engine::Vector3(-50 * force * (minTension - tension), 0, 0),
                     engine::ForceMode::Acceleration);
    }
}

void RopeTenser::SetMaxMass(bool isMaxMass) {
    if (!hasComeToRestPosition || !rb) return;
    rb->mass = isMaxMass ? maxMass : minMass;
}

void RopeTenser::SetMass(float mass) {
    if (!hasComeToRestPosition || !rb) return;
    rb->mass = mass;
}

void RopeTenser::FreezeAll() {
    if (!rb) rb = GetComponent<engine::Rigidbody>();
    if (rb) rb->FreezeAll();
}

void RopeTenser::OnCollisionEnter(const engine::Collision&) {
    colliding = true;
}

void RopeTenser::OnCollisionExit(const engine::Collision&) {
    colliding = false;
}
