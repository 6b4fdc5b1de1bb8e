#pragma once

#include <vector>

#include "crowd/person.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class IntervalTimer;
class ToggleGameObjects;

// What the two shooting stages share: the transition of startMarchfireStageTime
// seconds before the stick takes over, and the high camera that follows the
// stage from cameraXOffset units to +x at cameraHeight, turning once to the
// camera target's authored rotation.
class MarchfireStage : public engine::Behaviour {
public:
    static constexpr const char* START_TAG = "MarchfireGroundStart";

    engine::Ref<engine::GameObject> mainCamera;
    engine::Ref<engine::Transform> cameraTarget;  // authored: its rotation is the stage's view
    float cameraHeight = 35;
    engine::Vector3 currentCameraVelocity{0, 0, 0};
    float cameraMovementSmoothTime = 0.3f;
    bool rotateCamera = true;
    float cameraRotationSpeed = 0.2f;
    float cameraRotationTimeCount = 0;
    float cameraXOffset = 20;
    bool hasTransitionedToMarchfireStage = false;
    float startMarchfireStageTime = 4;
    engine::Ref<engine::GameObject> marchfireStageStartPosition;
    engine::Ref<IntervalTimer> transitionTimer;  // authored

    // What the landing area calls: set-up with the landed list, the start of the
    // transition when the fight begins, one frame of the stage, and the stop.
    virtual void InitStage(const std::vector<Person*>& landed) = 0;
    // Starts the transition; the stage begins when it runs out.
    void BeginMarchfireLikeGameplay();
    virtual void DoUpdate() = 0;
    bool InTransition() const;
    // The battle was decided (also by any other end of the level): the shooting stops
    // and a transition still running never starts the stage.
    virtual void StopMarchfireLikeGameplay() = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The camera and the gathering point.
    void FindStageObjects();
    virtual void StartMarchfireStage() = 0;
    // The transition has begun.
    virtual void TransitionStarted() {}
    // The transition is called off for good and the stick goes.
    void EndStage();

    // One frame of the camera, following the point (x, z).
    void FollowFromAbove(float x, float z);
    void MoveCameraTargetTo(float x, float z);
    void MoveCameraToTarget();
    void LerpCameraRotation();

    // The stick's objects on screen (the object tagged "Joystick"), found once.
    ToggleGameObjects* JoystickToggle();

private:
    void LevelEnded() { StopMarchfireLikeGameplay(); }
    engine::Ref<ToggleGameObjects> joystickToggle;
    bool stageEnded = false;
};
