#include "battle/boss_controller.h"

#include <algorithm>

#include "battle/landed_people.h"
#include "engine/core/game_object.h"
#include "engine/graphics/animator.h"

void BossController::Init(SendPerson callback, std::function<void()> recheck, std::function<void()> bubble) {
    isBoss = true;
    EnemyController::Init(std::move(callback), std::move(recheck), std::move(bubble));
    if (anim && !hitHandlerAdded) {
        anim->AddEventHandler(
            HIT_EVENT, [this] { Hit(); }, this);
        hitHandlerAdded = true;
    }
}

bool BossController::CountsContact(const Person& person) const {
    return std::find(peopleContacted.begin(), peopleContacted.end(), &person) == peopleContacted.end();
}

void BossController::DamagePlayer(Person& person) {
    peopleContacted.push_back(&person);
}

void BossController::Hit() {
    LandedPeople* landed = LandedPeople::Instance.Get();
    bool anyFell = false;
    for (Person* p : peopleContacted) {
        // Only people still standing in the army fall; one already gone is not counted again.
        if (!landed || !p->gameObject || !landed->FindPerson(*p->gameObject)) continue;
        if (p->controller && p->controller->isDead) continue;
        KillLandedPerson(*p);
        anyFell = true;
    }
    peopleContacted.clear();
    if (anyFell && recheckCallback) recheckCallback();
}

void BossController::Update() {
    // The attack plays while anyone is caught, so its blow lands on them.
    if (isDead || !anim) return;
    if (!peopleContacted.empty()) PlayState(ATTACK_STATE);
}
