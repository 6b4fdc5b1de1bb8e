/*
 * Wraps the spawner's pool so that callers get game objects instead of person records.
 */
#include "crowd/object_manager.h"

#include "engine/core/game_object.h"

engine::Ref<ObjectManager> ObjectManager::Instance;

void ObjectManager::Init(std::function<void()> allPeopleSpawned) {
    transform().SetParent(nullptr, true);
    PopulatePeople(std::move(allPeopleSpawned));
}

engine::GameObject* ObjectManager::ActivateNextObject() {
    Person* p = ActivateNextPerson();
    return p ? p->gameObject : nullptr;
}

// This also moves the shared cursor: after index 5, ActivateNextObject hands out 6. An index
// outside the pool gives null.
engine::GameObject* ObjectManager::ActivateObject(int i) {
    Person* p = ActivatePerson(i);
    return p ? p->gameObject : nullptr;
}
