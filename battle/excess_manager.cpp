#include "battle/excess_manager.h"

#include "battle/landing_manager.h"
#include "crowd/person_counter.h"
#include "crowd/person_path_follower.h"

engine::Ref<ExcessManager> ExcessManager::Instance;

void ExcessManager::Awake() {
    if (!Instance) Instance = this;
    excess.reserve(2000);  // the big pool's people, so that a fight of many falls allocates nothing
}

void ExcessManager::OnEnable() {
    PersonPathFollower::removedFromRope.Add(this, &ExcessManager::FellFromRope);
}

void ExcessManager::OnDisable() {
    PersonPathFollower::removedFromRope.Remove(this, &ExcessManager::FellFromRope);
}

void ExcessManager::FellFromRope(Person* p) {
    // The level's own manager keeps the list; one left over from another scene stays out of it.
    if (Instance == this) AddToExcess(p);
}

void ExcessManager::AddToExcess(Person* p) {
    if (!p) return;
    excess.push_back(p);
    if (isFighting) UseExcess();
}

void ExcessManager::UseExcess() {
    PersonCounter* counter = PersonCounter::Instance.Get();
    if (!counter || !LandingManager::Instance) return;
    // Newest first: the person who just fell comes back before those waiting from the rope.
    while (!excess.empty() && counter->currentPeopleCount < counter->targetPeopleCount) {
        Person* p = excess.back();
        excess.pop_back();
        counter->AddToCurrentPeopleCount();
        LandingManager::Instance->LandUndeadPerson(p);
    }
}
