#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
}
class BattleManager;
class EnemyManagement;
namespace engine {
class GameObject;
}

// Keeps the fight in frame: from the moment the battle begins, the main camera
// makes for the fight pose and then slides sideways to keep both crowds in view
// (halfway between the army's mean x and the enemies'), within authored limits,
// until the battle has an outcome. A fight is over in a second or two, so the camera gets there
// sooner than the battle director's own glide would take it.
class FightCamera : public engine::Behaviour {
public:
    engine::Vector2 xLimits{-6, 4};  // authored: the camera's x stays within these
    float smoothTime = 0.45f;
    float turnRate = 5;                 // per second, of the remaining turn toward the pose
    engine::Ref<BattleManager> battle;  // authored; its fight pose is the one the camera makes for

protected:
    void LateUpdate() override;

private:
    bool ArmyCentre(float& x) const;
    bool EnemyCentre(float& x);
    // The main camera and the enemy roster, found once and again only when they go.
    engine::GameObject* MainCamera();
    EnemyManagement* Roster();
    // The battle director's pose for the level's side.
    engine::Transform* Pose() const;
    engine::Vector3 velocity{0, 0, 0};
    engine::Ref<engine::GameObject> mainCamera;
    engine::Ref<EnemyManagement> roster;
};
