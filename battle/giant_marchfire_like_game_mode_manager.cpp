/*
 * Runs the giant's shooting stage: StartMarchfireStage places and arms the giant, DoUpdate then
 * moves it and the camera, and StopMarchfireLikeGameplay ends both shooting and stage.
 */
#include "battle/giant_marchfire_like_game_mode_manager.h"

#include "battle/person_giant.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

void GiantMarchfireLikeGameModeManager::Init() {
    FindStageObjects();
}

void GiantMarchfireLikeGameModeManager::StartMarchfireStage() {
    if (!giant) return;
    // Without an authored start object the giant begins where it stands.
    if (marchfireStageStartPosition)
        giant->transform().SetPosition(marchfireStageStartPosition->transform().GetPosition());
    giant->Init();
    giant->StartJoystickControl();
    giant->BeginShooting();
    hasTransitionedToMarchfireStage = true;
}

void GiantMarchfireLikeGameModeManager::DoUpdate() {
    // Before the transition is complete the giant holds still, but the camera already follows it.
    if (hasTransitionedToMarchfireStage && giant) giant->MoveAndShoot();
    UpdateTopDownCamera();
}

void GiantMarchfireLikeGameModeManager::UpdateTopDownCamera() {
    if (!giant) return;
    const engine::Vector3 at = giant->transform().GetPosition();
    FollowFromAbove(at.x, at.z);
}

void GiantMarchfireLikeGameModeManager::StopMarchfireLikeGameplay() {
    if (giant) giant->StopShooting();
    EndStage();
}
