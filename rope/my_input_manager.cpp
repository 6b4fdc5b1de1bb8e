/*
 * Turns the state of mouse button 0 into tap and hold states and finds the tagged collider under
 * the pointer. UpdateInput builds on the state and timer left by its previous call, while the ray
 * cast uses neither and needs no call order.
 */
#include "rope/my_input_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/graphics/camera.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

void MyInputManager::UpdateInput() {
    prevState = input;
    if (engine::Input::GetMouseButtonUp(0)) {
        // Only a touch that never became a hold counts as a tap; the timer is cleared on the
        // next step without touch.
        input = prevState == State::DOWN ? State::TAP : State::NOSTATE;
    } else if (engine::Input::GetMouseButton(0)) {
        // The timer is tested before it grows. From a cleared timer and a delta of 0.03 it reads
        // 0, 0.03 and 0.06 on three DOWN steps, then 0.09 passes the 0.08 limit and the fourth is
        // TAPHOLD.
        if (timer >= tapAndHoldTime) {
            input = State::TAPHOLD;
        } else {
            timer += engine::Time::DeltaTime();
            input = State::DOWN;
        }
    } else {
        timer = 0;
        input = State::NOSTATE;
    }
}

bool MyInputManager::RayCastCheckCollider(int layerMask, std::string_view colliderTag,
                                          engine::Collider*& col) const {
    col = nullptr;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    engine::Vector3 pointer = engine::Input::mousePosition();
    engine::Ray ray = camera->ScreenPointToRay(engine::Vector2(pointer.x, pointer.y));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, 100.0f, layerMask)) return false;
    if (!hit.collider || !hit.collider->gameObject().CompareTag(colliderTag)) return false;
    col = hit.collider;
    return true;
}
