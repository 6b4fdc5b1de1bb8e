/*
 * Steers the main camera during a battle. Each LateUpdate checks the game state, averages the x of
 * both crowds, and eases the camera toward the pose with its x replaced by the clamped midpoint.
 * The camera and roster lookups are cached in references that are checked again on every use, and
 * the smoothing velocity carries over from frame to frame.
 */
#include "render/fight_camera.h"

#include "battle/battle_manager.h"
#include "battle/enemy_management.h"

#include <cmath>
#include "battle/landed_people.h"
#include "crowd/person.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "frame/game_config.h"
#include "frame/game_state_manager.h"

// Averages over the living alone, so the fallen don't hold the view back. With nobody alive it
// returns false and leaves x untouched, which also avoids dividing by zero.
bool FightCamera::ArmyCentre(float& x) const {
    LandedPeople* landed = LandedPeople::Instance.Get();
    if (!landed) return false;
    float sum = 0;
    int n = 0;
    for (size_t i = 0; i < landed->people.size(); ++i) {
        if (!landed->IsAlive(i)) continue;
        sum += landed->people[i]->transform->GetPosition().x;
        ++n;
    }
    if (n == 0) return false;
    x = sum / static_cast<float>(n);
    return true;
}

engine::Transform* FightCamera::Pose() const {
    BattleManager* director = battle.Get();
    if (!director) return nullptr;
    return GameConfig::SETPLAYERPOSITIONSIDESORIGIN ? director->battleCamTransformEnemiesOnLeft.Get()
                                                    : director->battleCamTransformEnemiesOnRight.Get();
}

engine::GameObject* FightCamera::MainCamera() {
    engine::GameObject* cam = mainCamera.Get();
    // A cached camera that was switched off or lost its tag counts as gone, so the search moves on
    // to whichever object now carries the tag.
    if (!cam || cam->IsPendingDestroy() || !cam->ActiveInHierarchy() || !cam->CompareTag("MainCamera")) {
        cam = engine::GameObject::FindWithTag("MainCamera");
        mainCamera = cam;
    }
    return cam;
}

EnemyManagement* FightCamera::Roster() {
    EnemyManagement* r = roster.Get();
    // A disabled roster is looked up again too. While none is found the cache stays null and the
    // search repeats on the next call.
    if (!r || r->IsPendingDestroy() || r->gameObject().IsPendingDestroy() || !r->IsActiveAndEnabled()) {
        r = engine::FindObjectOfType<EnemyManagement>();
        roster = r;
    }
    return r;
}

bool FightCamera::EnemyCentre(float& x) {
    EnemyManagement* enemies = Roster();
    if (!enemies) return false;
    float sum = 0;
    int n = 0;
    for (const auto& e : enemies->enemies) {
        if (!e || !e->ActiveInHierarchy()) continue;
        sum += e->transform().GetPosition().x;
        ++n;
    }
    if (n == 0) return false;
    x = sum / static_cast<float>(n);
    return true;
}

void FightCamera::LateUpdate() {
    GameStateManager* state = GameStateManager::Instance.Get();
    BattleManager* director = battle.Get();
    // A shooting stage takes the camera up above the stage itself.
    if (!state || state->gameState != GameState::Battle || !director || director->BattleWon() ||
        director->gameEnded || GameConfig::MARCHFIRELEVEL)
        return;
    engine::GameObject* cam = MainCamera();
    float centre = 0;
    if (!cam || !ArmyCentre(centre)) return;
    engine::Transform& t = cam->transform();
    engine::Transform* pose = Pose();
    const float dt = engine::Time::DeltaTime();
    // Without a pose the camera keeps its own height and depth and slides in x alone.
    engine::Vector3 target = pose ? pose->GetPosition() : t.GetPosition();
    float enemies = 0;
    // Army at -2 and enemies at 4 give 1; with no active enemy the army's centre is used. A middle
    // of -8 is held at -6 by the default limits.
    const float middle = EnemyCentre(enemies) ? (centre + enemies) * 0.5f : centre;
    target.x = engine::Mathf::Clamp(middle, xLimits.x, xLimits.y);
    t.SetPosition(engine::SmoothDamp(t.GetPosition(), target, velocity, smoothTime, dt));
    // The exponential makes the turn independent of frame rate: at rate 5 a 0.02 s frame covers
    // about 9.5% of what remains, and two such frames equal one of 0.04 s.
    if (pose) t.SetRotation(glm::slerp(t.GetRotation(), pose->GetRotation(), 1 - std::exp(-turnRate * dt)));
}
