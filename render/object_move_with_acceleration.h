#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Rigidbody;
}

// While switched on, draws its rigid body toward the pointer, in the plane at
// the body's own depth as the main camera sees it.
class ObjectMoveWithAcceleration : public engine::Behaviour {
public:
    float acc = 300;  // kept for the authored data; not read
    float speed = 1;
    engine::Ref<engine::Rigidbody> rb;
    bool canMove = false;

    void MoveWithAcceleration() { canMove = true; }
    void StopMovingWithAcceleration() { canMove = false; }

protected:
    void Awake() override;
    void FixedUpdate() override;
};
