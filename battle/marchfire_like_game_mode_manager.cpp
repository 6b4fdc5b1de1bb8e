/*
 * Moves the landed army through two phases, chosen in DoUpdate by hasTransitionedToMarchfireStage:
 * first it walks to the start position, then it goes with the mover. Init has to run first,
 * because the landed list it keeps drives both. At the start of each phase people get a formation
 * offset from an anchor, so that MoveInFormation can be given one common point for the whole army.
 * StopMarchfireLikeGameplay ends the volleys, lets go of the people and closes the stage.
 */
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

void MarchfireLikeGameModeManager::TransitionStarted() {
    // The army walks to the stage's start itself: with a character controller each
    // person would head for the fight's one fixed gathering point instead.
    RemoveCharacterControllers();
    engine::Vector2 centre;
    if (marchfireLikeArmy && marchfireLikeArmy->GetMiddleOfCrowd(centre))
        TakeFormation({centre.x, 0, centre.y});
}

void MarchfireLikeGameModeManager::StartMarchfireStage() {
    // Done again here because the landed list is live: someone who joined it during the transition
    // may still have a controller.
    RemoveCharacterControllers();
    if (marchfireLikeArmy) {
        // Comes before the formation is taken, as it can shift the mover; offsets from the mover's
        // earlier place would displace the army.
        marchfireLikeArmy->InitArmyControl();
        // From here on the army keeps its places around the mover.
        if (engine::GameObject* mover = marchfireLikeArmy->GetJoyStickMoverTransform())
            TakeFormation(mover->transform().GetPosition());
        marchfireLikeArmy->BeginShooting();
    }
    hasTransitionedToMarchfireStage = true;
}

void MarchfireLikeGameModeManager::TakeFormation(const engine::Vector3& anchor) {
    if (!landedPeople) return;
    for (Person* p : *landedPeople) {
        if (!p || !p->controller || !p->transform) continue;
        engine::Vector3 offset = p->transform->GetPosition() - anchor;
        // Height is left out, so the offset is a place on the ground: a person at (2, 1, 4) with
        // the anchor at (4, 0, 6) gets (-2, 0, -2).
        offset.y = 0;
        p->controller->formationOffset = offset;
    }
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
        const engine::Vector3 start = marchfireStageStartPosition->transform().GetPosition();
        for (Person* p : *landedPeople) {
            if (p && p->controller) p->controller->MoveInFormation(start);
        }
    }
    UpdateTopDownCamera();
}

void MarchfireLikeGameModeManager::JoyStickControlledArmyUpdate() {
    const bool uniform = GameConfig::UNIFORMARMY;
    ArmyJoystickMover* mover = marchfireLikeArmy ? marchfireLikeArmy->armyJoystickMover.Get() : nullptr;
    if (!mover) return;
    // The mover steps before the guns are aimed and the people are sent, since both use its
    // position.
    mover->Move();
    marchfireLikeArmy->TargetClosest();
    engine::GameObject* leader = mover->moverParent.Get();
    // A uniform army was parented to the mover in InitArmyControl, so its people are not sent one
    // by one.
    if (!uniform && leader) {
        const engine::Vector3 at = leader->transform().GetPosition();
        for (Person* p : *landedPeople) {
            if (p && p->controller) p->controller->MoveInFormation(at);
        }
    }
    // A centred stick leaves the army facing as it was.
    const MoveWithJoystick* stick = mover->moveWithJoystick.Get();
    // The dot product is a squared length, so a direction shorter than 0.00001 counts as none and
    // LookRotation is not asked to face along a zero vector.
    if (!stick || glm::dot(stick->targetDirection, stick->targetDirection) < 1e-10f) return;
    engine::Quaternion facing;
    if (!engine::Transform::LookRotation({0, 0, 0}, stick->targetDirection, {0, 1, 0}, facing)) return;
    for (Person* p : *landedPeople) {
        if (p && p->controller) p->controller->RotateTransform(facing);
    }
}

void MarchfireLikeGameModeManager::UpdateJoystickArmy() {
    UpdateJoystickTransform();
    if (marchfireLikeArmy) marchfireLikeArmy->TargetClosest();
}

void MarchfireLikeGameModeManager::UpdateJoystickTransform() {
    if (marchfireLikeArmy && marchfireLikeArmy->armyJoystickMover)
        marchfireLikeArmy->armyJoystickMover->Move();
}

void MarchfireLikeGameModeManager::UpdateTopDownCamera() {
    // An army with nobody left has no centre: the camera stays where it is.
    engine::Vector2 centre;
    if (!marchfireLikeArmy || !marchfireLikeArmy->GetMiddleOfCrowd(centre)) return;
    FollowFromAbove(centre.x, centre.y);
}

// May also come during the transition, before a volley was fired; EndStage then keeps the pending
// start from going through.
void MarchfireLikeGameModeManager::StopMarchfireLikeGameplay() {
    if (marchfireLikeArmy) {
        marchfireLikeArmy->StopShooting();
        if (marchfireLikeArmy->armyJoystickMover) marchfireLikeArmy->armyJoystickMover->ReleaseLandedPeople();
    }
    RemoveCharacterControllers();
    EndStage();
}
