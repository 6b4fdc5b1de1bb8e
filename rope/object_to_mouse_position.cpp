#include "rope/object_to_mouse_position.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/input/input_system.h"
#include "frame/game_config.h"

namespace {

// The x-y part, normalised; too short a part counts as no direction at all.
engine::Vector2 PlanarDirection(const engine::Vector3& v) {
    engine::Vector2 p(v.x, v.y);
    float len = glm::length(p);
    return len < 0.00001f ? engine::Vector2(0, 0) : p / len;
}

}  // namespace

engine::Vector3 ObjectToMousePosition::FingerWorldPoint() const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return transform().GetPosition();
    engine::Vector3 pointer = engine::Input::mousePosition();
    return camera->ScreenToWorldPoint(engine::Vector3(pointer.x, pointer.y, distance_to_screen));
}

void ObjectToMousePosition::GetMouseInitialPosition() {
    if (engine::Input::GetMouseButton(0)) {
        pos_init = transform().GetPosition();
        movable = true;
    } else if (movable) {
        pos_init = FingerWorldPoint();
    }
}

void ObjectToMousePosition::MoveToward(const engine::Vector3& target, float maxStep) {
    engine::Vector3 current = transform().GetPosition();
    engine::Vector3 delta = target - current;
    float distance = glm::length(delta);
    if (distance == 0.0f || (maxStep >= 0 && distance <= maxStep)) {
        transform().SetPosition(target);
        return;
    }
    transform().SetPosition(current + delta / distance * maxStep);
}

void ObjectToMousePosition::FasterMoveToMousePosition(bool ropeTooTense, float ropeTension) {
    if (!movable) return;
    pos_move = FingerWorldPoint();
    pos_offset = pos_move - pos_init;

    float slowdown = 1;
    if (ropeTooTense) slowdown = std::max(0.85f - ropeTension, 0.02f);
    const float step = engine::Time::DeltaTime() * std::min(slowdown * sensitivity, 10.0f) * 5.0f;

    if (ropeTooTense && GameConfig::LIMITEDROPE) {
        float d = glm::dot(PlanarDirection(prevMoveDir), PlanarDirection(pos_offset));
        // Only a move back, within about 37 degrees of straight against the last free move,
        // may follow the finger while the rope is at its limit.
        if (d > -0.8f) return;
        engine::Log::Info(std::to_string(d));
        MoveToward(pos_move, step);
        return;
    }

    MoveToward(pos_move, step);
    pos_init = transform().GetPosition();
    prevRopeTension = ropeTension;
    // A still finger must not wipe the direction: with a zero direction every later move would
    // count as sideways and the end would stay locked at the limit for good.
    if (PlanarDirection(pos_offset) != engine::Vector2(0, 0)) prevMoveDir = pos_offset;
}
