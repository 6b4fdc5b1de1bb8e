#include "render/object_move_with_acceleration.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/input/input_system.h"
#include "engine/physics/rigidbody.h"

void ObjectMoveWithAcceleration::Awake() {
    rb = GetComponent<engine::Rigidbody>();
}

void ObjectMoveWithAcceleration::FixedUpdate() {
    engine::Rigidbody* body = rb.Get();
    engine::Camera* cam = engine::Camera::main();
    if (!canMove || !body || !cam) return;
    const engine::Vector3 position = transform().GetPosition();
    // The pointer is in pixels and the body in the world: the pointer's point is taken at the
    // body's own distance from the camera, so the pull works in the world at any zoom.
    const float depth = cam->WorldToScreenPoint(position).z;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    const engine::Vector3 target = cam->ScreenToWorldPoint({pointer.x, pointer.y, depth});
    const engine::Vector3 toward = target - position;
    const float distance = glm::length(toward);
    const engine::Vector3 direction = distance < 0.00001f ? engine::Vector3(0, 0, 0) : toward / distance;
    body->MovePosition(position + direction * speed * engine::Time::FixedDeltaTime());
}
