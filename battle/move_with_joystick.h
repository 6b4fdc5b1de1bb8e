#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class CharacterController;
class Joystick;
class Rigidbody;
class Transform;
}  // namespace engine

// A body steered by the on-screen stick over the stage's ground: pushing up
// goes away from the camera (toward -x), pushing right toward +z. The step
// grows with the square of the push: a full push moves moveSpeed units a second.
class MoveWithJoystick : public engine::Behaviour {
public:
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<engine::Transform> myTransform;  // empty until Init: Move waits for it
    float moveSpeed = 20;
    engine::Vector3 targetDirection{0, 0, 0};             // the last direction read from the stick
    engine::Ref<engine::CharacterController> controller;  // not used
    engine::Ref<engine::Rigidbody> rigidbody;
    // Authored: the part of the ground the body may go on (x and z; no bounds when empty).
    bool bounded = false;
    engine::Vector2 boundsMin{0, 0};
    engine::Vector2 boundsMax{0, 0};

    virtual void Init(engine::Joystick* stick);
    void Move();
};
