#pragma once

#include "battle/move_with_joystick.h"
#include "engine/core/coroutine.h"

namespace engine {
class GameObject;
}
class BulletShooter;
class EnemyManagement;
class IntervalTimer;
class ToggleGameObjects;

// The giant of the giant shooting stage: one large figure for a crowd of
// numberOfPeople, steered with the stick while an enemy stands, firing one
// bullet every shootInterval seconds at the enemy nearest to it.
class PersonGiant : public MoveWithJoystick {
public:
    engine::Ref<EnemyManagement> enemyManagement;
    engine::Ref<engine::Transform> closestEnemy;
    engine::Ref<IntervalTimer> shootTimer;                 // authored
    engine::Ref<BulletShooter> bulletShooter;              // authored
    engine::Ref<engine::GameObject> personMeshGameObject;  // authored: the figure that is scaled
    float shootInterval = 3;
    engine::Ref<ToggleGameObjects> joystickGameObjectToggle;
    int numberOfPeople = 20;
    float sizeMultplierAfterOne = 0.1f;

    using MoveWithJoystick::Init;
    // Readies the giant for the stage: the enemy roster, its gun and its size.
    void Init();
    void StartJoystickControl();
    void Shoot();
    engine::Transform* FindClosestEnemy() const;
    void MoveAndShoot();
    void BeginShooting();
    void SetBulletShooterTarget();
    void StopShooting();
    void UpdatePersonScale();

private:
    engine::Coroutine TurnOnArmyWithJoystick();
};
