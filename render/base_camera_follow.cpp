#include "render/base_camera_follow.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/graphics/camera.h"

engine::Ref<BaseCameraFollow> BaseCameraFollow::Instance;

engine::Vector3 SmoothDamp(const engine::Vector3& current, const engine::Vector3& target, engine::Vector3& velocity,
                           float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const engine::Vector3 change = current - target;
    const engine::Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    engine::Vector3 output = target + (change + temp) * exp;
    // Never overshoot the target.
    if (glm::dot(target - current, output - target) > 0) {
        output = target;
        velocity = (output - target) / std::max(deltaTime, 1e-6f);
    }
    return output;
}

void BaseCameraFollow::Init(const engine::Vector3& target) {
    cam = GetComponent<engine::Camera>();
    offset = transform().GetPosition() - target;
}

void BaseCameraFollow::SetCam(float zPos) {
    desiredPos = offset + engine::Vector3(0, 0, zPos);
    SmoothStep();
}

void BaseCameraFollow::SetCam(float xPos, float zPos) {
    desiredPos = offset + engine::Vector3(xPos, 0, zPos);
    SmoothStep();
}

void BaseCameraFollow::SmoothStep() {
    transform().SetPosition(
        SmoothDamp(transform().GetPosition(), desiredPos, velocity, smoothTime, engine::Time::DeltaTime()));
}
