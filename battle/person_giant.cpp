/*
 * Aims, moves and fires the giant along two separate paths: MoveAndShoot picks the nearest enemy,
 * hands it to the gun and moves, while Shoot repeats on its own timer and uses the target last
 * set. Movement has no effect until the coroutine started by StartJoystickControl has called the
 * base Init.
 */
#include "battle/person_giant.h"

#include "battle/bullet_shooter.h"
#include "battle/enemy_management.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/joystick.h"
#include "frame/interval_timer.h"
#include "frame/toggle_game_objects.h"

void PersonGiant::Init() {
    if (engine::GameObject* roster = engine::GameObject::FindWithTag("EnemyManager"))
        enemyManagement = roster->GetComponent<EnemyManagement>();
    if (bulletShooter) bulletShooter->Init();
    UpdatePersonScale();
}

void PersonGiant::UpdatePersonScale() {
    if (!personMeshGameObject) return;
    // The default 20 people give 1 + 0.1 * 19 = 2.9, and one person gives 1, the plain size.
    const float scale = 1 + sizeMultplierAfterOne * static_cast<float>(numberOfPeople - 1);
    personMeshGameObject->transform().SetLocalScale({scale, scale, scale});
}

void PersonGiant::StartJoystickControl() {
    StartCoroutine(TurnOnArmyWithJoystick());
}

engine::Coroutine PersonGiant::TurnOnArmyWithJoystick() {
    if (engine::GameObject* stick = engine::GameObject::FindWithTag("Joystick"))
        joystickGameObjectToggle = stick->GetComponent<ToggleGameObjects>();
    if (joystickGameObjectToggle) joystickGameObjectToggle->TurnOn();
    // The stick's objects wake this frame; it answers from the next.
    co_await engine::NextFrame{};
    engine::Joystick* stick = joystickGameObjectToggle
                                  ? joystickGameObjectToggle->GetComponentInChildren<engine::Joystick>()
                                  : nullptr;
    // Runs even without a stick: Move then has its transform but reads both axes as 0, so the
    // giant stands still.
    MoveWithJoystick::Init(stick);
}

engine::Transform* PersonGiant::FindClosestEnemy() const {
    if (!enemyManagement) return nullptr;
    return enemyManagement->NearestEnemy(transform().GetPosition());
}

void PersonGiant::SetBulletShooterTarget() {
    if (bulletShooter) bulletShooter->target = closestEnemy;
}

void PersonGiant::MoveAndShoot() {
    closestEnemy = FindClosestEnemy();
    // The gun follows the nearest enemy and holds no fallen one.
    SetBulletShooterTarget();
    if (!closestEnemy) return;
    Move();
}

void PersonGiant::BeginShooting() {
    closestEnemy = FindClosestEnemy();
    // Aimed before the first shot, as Shoot does not choose a target itself.
    SetBulletShooterTarget();
    Shoot();
}

void PersonGiant::Shoot() {
    if (!shootTimer) return;
    // Clears a pending round first, so a direct call starts the interval afresh.
    shootTimer->ResetTimer();
    if (bulletShooter) bulletShooter->ShootWithDelay(0);
    shootTimer->StartTimer(shootInterval, [this] { Shoot(); });
}

void PersonGiant::StopShooting() {
    if (shootTimer) shootTimer->ResetTimer();
}
