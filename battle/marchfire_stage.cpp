/*
 * Times the move into the shooting stage and steers the camera for it. BeginMarchfireLikeGameplay
 * starts a timer whose callback starts the stage, while stageEnded, once set by EndStage, blocks
 * both for good. For the camera, FollowFromAbove first places the target, then eases the camera
 * toward it and blends the rotation.
 */
#include "battle/marchfire_stage.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "frame/base_game_manager.h"
#include "frame/interval_timer.h"
#include "frame/toggle_game_objects.h"

void MarchfireStage::OnEnable() {
    BaseGameManager::gameEnd.Add(this, &MarchfireStage::LevelEnded);
}

void MarchfireStage::OnDisable() {
    BaseGameManager::gameEnd.Remove(this, &MarchfireStage::LevelEnded);
}

void MarchfireStage::FindStageObjects() {
    mainCamera = engine::GameObject::FindWithTag("MainCamera");
    marchfireStageStartPosition = engine::GameObject::FindWithTag(START_TAG);
}

void MarchfireStage::BeginMarchfireLikeGameplay() {
    if (stageEnded || !transitionTimer) return;
    transitionTimer->StartTimer(startMarchfireStageTime, [this] {
        if (!stageEnded) StartMarchfireStage();
    });
    TransitionStarted();
}

bool MarchfireStage::InTransition() const {
    return transitionTimer && !transitionTimer->IsTimerDone();
}

void MarchfireStage::EndStage() {
    stageEnded = true;
    if (transitionTimer) transitionTimer->ResetTimer();
    if (ToggleGameObjects* stick = JoystickToggle()) stick->TurnOff();
}

ToggleGameObjects* MarchfireStage::JoystickToggle() {
    // A lookup that finds nothing is tried again at the next call.
    if (!joystickToggle) {
        if (engine::GameObject* stick = engine::GameObject::FindWithTag("Joystick"))
            joystickToggle = stick->GetComponent<ToggleGameObjects>();
    }
    return joystickToggle.Get();
}

void MarchfireStage::FollowFromAbove(float x, float z) {
    MoveCameraTargetTo(x, z);
    MoveCameraToTarget();
    if (rotateCamera) LerpCameraRotation();
}

void MarchfireStage::MoveCameraTargetTo(float x, float z) {
    // A followed point of (4, 6) puts the target at (24, 35, 6) with the default offset and
    // height.
    if (cameraTarget) cameraTarget->SetPosition({x + cameraXOffset, cameraHeight, z});
}

void MarchfireStage::MoveCameraToTarget() {
    if (!mainCamera || !cameraTarget) return;
    engine::Transform& cam = mainCamera->transform();
    // currentCameraVelocity carries over from frame to frame: SmoothDamp reads and updates it, and
    // clearing it in between would make the motion jerk.
    cam.SetPosition(engine::SmoothDamp(cam.GetPosition(), cameraTarget->GetPosition(), currentCameraVelocity,
                                       cameraMovementSmoothTime, engine::Time::DeltaTime()));
}

void MarchfireStage::LerpCameraRotation() {
    if (!mainCamera || !cameraTarget) return;
    engine::Transform& cam = mainCamera->transform();
    // The blend starts from the camera's present rotation, so the steps build on one another. With
    // the default speed the factor is 0 in the first frame and 0.1 after half a second, a tenth of
    // the turn still left.
    cam.SetRotation(engine::Lerp(cam.GetRotation(), cameraTarget->GetRotation(),
                                 cameraRotationTimeCount * cameraRotationSpeed));
    cameraRotationTimeCount += engine::Time::DeltaTime();
    // The camera settles once: after a second of blending it keeps its rotation for the level.
    if (cameraRotationTimeCount > 1) rotateCamera = false;
}
