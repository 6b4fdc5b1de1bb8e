#include "battle/excess_manager.h"

#include "battle/landing_manager.h"
#include "crowd/person_counter.h"

engine::Ref<ExcessManager> ExcessManager::Instance;

void ExcessManager::Awake() {
    if (!Instance) Instance = this;
    excess.reserve(256);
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
