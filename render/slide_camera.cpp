/*
 * Watches the game state and, the first time it finds people going on the rope, starts a move and
 * a turn of the main camera with the same duration and ease.
 */
#include "render/slide_camera.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "frame/game_state_manager.h"

void SlideCamera::LateUpdate() {
    if (moved || !slidePose) return;
    GameStateManager* state = GameStateManager::Instance.Get();
    if (!state || state->gameState != GameState::GoingOnRope) return;
    // Set before the camera is looked up, so the glide is tried only once.
    moved = true;
    engine::GameObject* cam = engine::GameObject::FindWithTag("MainCamera");
    if (!cam) return;
    engine::Transform& t = cam->transform();
    engine::Tweens::Move(t, slidePose->GetPosition(), moveTime)->SetEase(engine::Ease::InOutSine);
    engine::Tweens::Rotate(t, slidePose->GetRotation(), moveTime)->SetEase(engine::Ease::InOutSine);
}
