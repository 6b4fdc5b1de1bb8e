/*
 * Moves the camera toward a target position plus a fixed offset. Init has to run first, because it
 * measures the offset from where the camera stands; each SetCam call then advances the glide by
 * one step only, so it is called every frame.
 */
#include "render/base_camera_follow.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/graphics/camera.h"

engine::Ref<BaseCameraFollow> BaseCameraFollow::Instance;

void BaseCameraFollow::Init(const engine::Vector3& target) {
    cam = GetComponent<engine::Camera>();
    offset = transform().GetPosition() - target;
}

void BaseCameraFollow::SetCam(float zPos) {
    // With an offset of (0, 5, -8), a zPos of 20 gives the goal (0, 5, 12); x and y stay at the
    // offset's values.
    desiredPos = offset + engine::Vector3(0, 0, zPos);
    SmoothStep();
}

void BaseCameraFollow::SetCam(float xPos, float zPos) {
    desiredPos = offset + engine::Vector3(xPos, 0, zPos);
    SmoothStep();
}

void BaseCameraFollow::SmoothStep() {
    transform().SetPosition(
        engine::SmoothDamp(transform().GetPosition(), desiredPos, velocity, smoothTime, engine::Time::DeltaTime()));
}
