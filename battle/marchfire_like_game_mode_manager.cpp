#include "battle/marchfire_like_game_mode_manager.h"

#include "battle/army_joystick_mover.h"
#include "battle/marchfire_like_army.h"
#include "battle/move_with_joystick.h"
#include "crowd/person_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "frame/game_config.h"

void MarchfireLikeGameModeManager::Init(const std::vector<Person*>& landed) {
    FindStageObjects();
    landedPeople = &landed;
    if (marchfireLikeArmy) marchfireLikeArmy->Init(landed);
}

void MarchfireLikeGameModeManager::StartMarchfireStage() {
    RemoveCharacterControllers();
    if (marchfireLikeArmy) {
        marchfireLikeArmy->InitArmyControl();
        marchfireLikeArmy->BeginShooting();
    }
    hasTransitionedToMarchfireStage = true;
}

void MarchfireLikeGameModeManager::RemoveCharacterControllers() {
    if (!landedPeople) return;
    for (Person* p : *landedPeople) {
        if (p && p->controller) p->controller->RemoveCharacterController();
    }
}

void MarchfireLikeGameModeManager::DoUpdate() {
    if (!landedPeople) return;
    if (hasTransitionedToMarchfireStage) {
        JoyStickControlledArmyUpdate();
    } else if (marchfireStageStartPosition) {
        for (Person* p : *landedPeople) {
            if (p && p->controller) p->controller->MoveToTarget(*marchfireStageStartPosition);
        }
    }
    UpdateTopDownCamera();
}

void MarchfireLikeGameModeManager::JoyStickControlledArmyUpdate() {
    const bool uniform = GameConfig::UNIFORMARMY;
    ArmyJoystickMover* mover = marchfireLikeArmy ? marchfireLikeArmy->armyJoystickMover.Get() : nullptr;
    if (!mover) return;
    mover->Move();
    marchfireLikeArmy->TargetClosest();
    engine::GameObject* leader = mover->moverParent.Get();
    if (!uniform && leader) {
        for (Person* p : *landedPeople) {
            if (p && p->controller) p->controller->MoveToTarget(*leader);
        }
    }
    // A centred stick leaves the army facing as it was.
    const MoveWithJoystick* stick = mover->moveWithJoystick.Get();
    if (!stick || glm::dot(stick->targetDirection, stick->targetDirection) < 1e-10f) return;
    engine::Quaternion facing;
    if (!engine::Transform::LookRotation({0, 0, 0}, stick->targetDirection, {0, 1, 0}, facing)) return;
    for (Person* p : *landedPeople) {
        if (p && p->controller) p->controller->RotateTransform(facing);
    }
}

void MarchfireLikeGameModeManager::UpdateTopDownCamera() {
    // An army with nobody left has no centre: the camera stays where it is.
    engine::Vector2 centre;
    if (!marchfireLikeArmy || !marchfireLikeArmy->GetMiddleOfCrowd(centre)) return;
    FollowFromAbove(centre.x, centre.y);
}

void MarchfireLikeGameModeManager::StopMarchfireLikeGameplay() {
    if (marchfireLikeArmy) {
        marchfireLikeArmy->StopShooting();
        if (marchfireLikeArmy->armyJoystickMover) marchfireLikeArmy->armyJoystickMover->ReleaseLandedPeople();
    }
    RemoveCharacterControllers();
    EndStage();
}
