/*
 * Carries one person along the tower's path by stepping an engine spline follower. Init ties the
 * person and tower to it and starts the path, then the tower calls Move once a frame until the
 * door is reached and control passes back through Tower::GoInAtDoor. Reset clears those ties, so
 * the same follower can be taken on by another tower.
 */
#include "battle/person_tower_follower.h"

#include "battle/tower.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/spline/spline.h"
#include "engine/spline/spline_follower.h"

void PersonTowerFollower::Awake() {
    EnsureFollower();
}

void PersonTowerFollower::EnsureFollower() {
    if (splineFollower) return;
    splineFollower = GetComponent<engine::SplineFollower>();
    if (!splineFollower) splineFollower = &gameObject().AddComponent<engine::SplineFollower>();
    splineFollower->follow = false;
}

void PersonTowerFollower::Init(engine::Spline* spline, Person* p, Tower* t) {
    tower = t;
    person = p;
    added = true;
    ActivateSpline(spline);
}

void PersonTowerFollower::ActivateSpline(engine::Spline* spline) {
    EnsureFollower();
    splineFollower->SetSpline(spline);
    splineFollower->follow = true;
    splineFollower->SetEnabled(true);
    splineFollower->Restart(0);
}

void PersonTowerFollower::Move(float distance) {
    if (disabled || !splineFollower) return;
    // Without a path there is nothing to climb: the person is at the door at once.
    const float at = splineFollower->spline ? splineFollower->GetPercent() : 1.0f;
    // The door is read anew at each step: a person at 0.32 goes in at a door at 0.3, but runs on
    // if that floor has just filled and the next door is at 0.5.
    if (tower && at >= tower->GetCurrentTowerPartDoorHeight()) {
        splineFollower->follow = false;
        splineFollower->SetEnabled(false);
        // Set before the hand-over, so later Move calls return early and the person is counted
        // once.
        disabled = true;
        if (person) tower->GoInAtDoor(*person);
        return;
    }
    splineFollower->Move(speedUp + distance);
    speedUp += speedUpAmount * engine::Time::DeltaTime();
}

void PersonTowerFollower::Reset() {
    if (splineFollower) {
        splineFollower->SetSpline(nullptr);
        splineFollower->follow = false;
        splineFollower->SetEnabled(false);
    }
    speedUp = 0;
    disabled = added = false;
    person = nullptr;
    tower = nullptr;
}
