#include "crowd/person_counter.h"

#include <algorithm>

#include "crowd/object_manager.h"

engine::Ref<PersonCounter> PersonCounter::Instance;

void PersonCounter::Awake() {
    if (!Instance) Instance = this;
}

void PersonCounter::AddPeopleOnRope(int count) {
    targetPeopleCount += count;
    Clamp();
}

void PersonCounter::RemovePeopleFromRope(int count) {
    targetPeopleCount -= count;
    Clamp();
}

void PersonCounter::Clamp() {
    // Without a pool there is nobody to show, whatever the head count says.
    const int pool = ObjectManager::Instance ? ObjectManager::Instance->GetMaxNumberOfSpawnablePeople() : 0;
    currentPeopleCount = std::min(targetPeopleCount, pool);
}
