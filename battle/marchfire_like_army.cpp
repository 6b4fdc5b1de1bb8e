/*
 * Runs a repeating volley: Shoot gathers the guns again, aims them at the enemy nearest to the
 * mover and sets the timer that calls Shoot once more. Init comes first, since it finds the mover
 * and the enemy roster and keeps the landed list that the rest reads. InitArmyControl then places
 * the mover, from which BeginShooting measures distances.
 */
#include "battle/marchfire_like_army.h"

#include "battle/army_joystick_mover.h"
#include "battle/bullet_shooter.h"
#include "battle/enemy_management.h"
#include "crowd/person_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "frame/game_config.h"
#include "frame/interval_timer.h"

void MarchfireLikeArmy::Init(const std::vector<Person*>& landed) {
    armyJoystickMover = GetComponent<ArmyJoystickMover>();
    if (armyJoystickMover) armyJoystickMover->Init(landed);
    if (engine::GameObject* roster = engine::GameObject::FindWithTag("EnemyManager"))
        enemyManagement = roster->GetComponent<EnemyManagement>();
    // A pointer to the caller's list, not a copy, so later landings and losses show up here; the
    // list must outlive its use by this object.
    people = &landed;
}

void MarchfireLikeArmy::InitArmyControl() {
    if (!armyJoystickMover || !people) return;
    armyJoystickMover->BeginJoystickControl();
    if (GameConfig::UNIFORMARMY) {
        armyJoystickMover->ParentLandedPeople();
        return;
    }
    engine::Vector2 middle;
    if (people->empty() || !people->front()->transform || !GetMiddleOfCrowd(middle)) return;
    const engine::Vector3 first = people->front()->transform->GetPosition();
    // With people at (2, 0, 4) and (6, 0, 8) the middle is (4, 6), whose y is a world z, and the
    // mover goes to (2, 0, 6): x and height of the first person, mean z of the crowd.
    armyJoystickMover->SetMoverParentPosition({first.x, first.y, middle.y});
}

void MarchfireLikeArmy::GatherGuns() {
    allBulletShooters.clear();
    if (!people) return;
    // Only the living army shoots: the fallen leave the list, the revived join it.
    for (Person* p : *people) {
        PersonController* c = p ? p->controller : nullptr;
        if (!c || c->isDead || !c->bulletShooter) continue;
        c->bulletShooter->Init();
        allBulletShooters.emplace_back(c->bulletShooter);
    }
}

void MarchfireLikeArmy::BeginShooting() {
    if (people) allBulletShooters.reserve(people->size());
    GatherGuns();
    TargetClosest();
    Shoot();
}

void MarchfireLikeArmy::Shoot() {
    if (!shootTimer) return;
    shootTimer->ResetTimer();
    GatherGuns();
    TargetClosest();
    // No enemy to aim at: this volley is not fired, the next may be.
    if (target) {
        for (auto& gun : allBulletShooters) {
            if (!gun) continue;
            gun->target = target;
            gun->ShootWithDelay(engine::Random::Range(shootDelayRangeMin, shootDelayRangeMax));
        }
    }
    // Set again even when no enemy was found, or the volleys would end at the first gap between
    // enemies. With the default values a volley at 0 s has its guns fire between 0.1 s and 1 s,
    // well before the next at 3 s.
    shootTimer->StartTimer(shootInterval, [this] { Shoot(); });
}

// Ends the volley loop but leaves the guns alone; OnDestroy is what calls those off.
void MarchfireLikeArmy::StopShooting() {
    if (shootTimer) shootTimer->ResetTimer();
}

void MarchfireLikeArmy::OnDestroy() {
    for (auto& gun : allBulletShooters) {
        if (gun) gun->StopShooting();
    }
}

engine::Transform* MarchfireLikeArmy::FindClosestEnemy() const {
    engine::GameObject* mover = GetJoyStickMoverTransform();
    if (!enemyManagement || !mover) return nullptr;
    return enemyManagement->NearestEnemy(mover->transform().GetPosition());
}

void MarchfireLikeArmy::TargetClosest() {
    engine::Transform* nearest = FindClosestEnemy();
    // Emptied when no enemy is found, which is what makes Shoot hold the volley.
    target = nearest;
    if (!nearest) return;
    for (auto& gun : allBulletShooters) {
        if (gun) gun->target = nearest;
    }
}

bool MarchfireLikeArmy::GetMiddleOfCrowd(engine::Vector2& c) const {
    if (!people) return false;
    float x = 0, z = 0;
    int n = 0;
    for (Person* p : *people) {
        if (!p || !p->transform) continue;
        const engine::Vector3 at = p->transform->GetPosition();
        x += at.x;
        z += at.z;
        ++n;
    }
    if (n == 0) return false;
    c = {x / static_cast<float>(n), z / static_cast<float>(n)};
    return true;
}

engine::GameObject* MarchfireLikeArmy::GetJoyStickMoverTransform() const {
    return armyJoystickMover ? armyJoystickMover->moverParent.Get() : nullptr;
}
