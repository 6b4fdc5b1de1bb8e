#include "battle/boss_controller.h"

#include "battle/landed_people.h"
#include "engine/core/game_object.h"
#include "engine/graphics/animator.h"

void BossController::Init(SendPerson callback, std::function<void()> recheck, std::function<void()> bubble) {
    isBoss = true;
    // The people its strike reaches are noted until the strike lands; room for a full army's front.
    peopleContacted.reserve(256);
    EnemyController::Init(std::move(callback), std::move(recheck), std::move(bubble));
    if (anim && !hitHandlerAdded) {
        anim->AddEventHandler(
            HIT_EVENT, [this] { Hit(); }, this);
        hitHandlerAdded = true;
    }
}

void BossController::DamagePlayer(Person& person) {
    peopleContacted.push_back(&person);
    if (LandedPeople* landed = LandedPeople::Instance.Get()) landed->Catch(person);
}

void BossController::Hit() {
    if (StrikeCaught() && recheckCallback) recheckCallback();
}

bool BossController::StrikeCaught() {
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
    return anyFell;
}

void BossController::Update() {
    // The attack plays while anyone is caught, so its blow lands on them.
    if (isDead || !anim) return;
    if (!peopleContacted.empty()) PlayState(ATTACK_STATE);
}
