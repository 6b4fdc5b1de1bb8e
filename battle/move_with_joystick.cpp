/*
 * Turns the stick's two axes into a ground direction and a step for the body, through the
 * rigidbody when there is one. Init has to supply the transform before Move does anything.
 */
#include "battle/move_with_joystick.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/joystick.h"

void MoveWithJoystick::Init(engine::Joystick* stick) {
    joystick = stick;
    myTransform = &transform();
    rigidbody = GetComponent<engine::Rigidbody>();
}

void MoveWithJoystick::Move() {
    if (!myTransform) return;
    const float horizontal = joystick ? joystick->Horizontal() : 0;
    const float vertical = joystick ? joystick->Vertical() : 0;
    targetDirection = {-vertical, 0, horizontal};
    const float push = glm::length(targetDirection);
    if (push <= 0) return;
    // Frames between two physics steps add up: each goes on from where the last one sent the body.
    const engine::Vector3 from = rigidbody ? rigidbody->NextPosition() : myTransform->GetPosition();
    // The direction already has the push as its length, so a half push gives 20 * 0.5 * 0.5 = 5
    // units a second.
    engine::Vector3 to = from + targetDirection * (moveSpeed * engine::Time::DeltaTime() * push);
    if (bounded) {
        to.x = std::clamp(to.x, boundsMin.x, boundsMax.x);
        // The bounds' y is a world z.
        to.z = std::clamp(to.z, boundsMin.y, boundsMax.y);
    }
    if (rigidbody) {
        rigidbody->MovePosition(to);
    } else {
        myTransform->SetPosition(to);
    }
}
