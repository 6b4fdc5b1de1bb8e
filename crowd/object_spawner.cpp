#include "crowd/object_spawner.h"

#include "engine/core/world.h"
#include "frame/game_config.h"

void ObjectSpawner::PopulatePeople(std::function<void()> callback) {
    allPeopleSpawned = std::move(callback);
    pooledNumberOfObjects = GameConfig::TIKTOKVERSION ? 2000 : 200;
    parent = &transform();
    people.clear();
    people.reserve(pooledNumberOfObjects);
    StartCoroutine(Spawn());
}

engine::Coroutine ObjectSpawner::Spawn() {
    if (frameBatch == -1) frameBatch = pooledNumberOfObjects;
    if (frameBatch < 1) frameBatch = 1;
    while (PoolSize() < pooledNumberOfObjects) {
        for (int n = 0; n < frameBatch && PoolSize() < pooledNumberOfObjects; ++n) {
            engine::GameObject& object =
                engine::Instantiate(personPrefab, hiddenStartPosition, engine::Quaternion(1, 0, 0, 0), parent);
            auto person = std::make_unique<Person>();
            FillRecord(*person, object);
            people.push_back(std::move(person));
        }
        co_await engine::NextFrame{};
    }
    if (allPeopleSpawned) {
        auto cb = std::move(allPeopleSpawned);
        allPeopleSpawned = nullptr;
        cb();
    }
}

void ObjectSpawner::FillRecord(Person& person, engine::GameObject& object) {
    person.gameObject = &object;
    person.transform = &object.transform();
    person.meshTransform = &object.transform();
}

Person* ObjectSpawner::ActivateNextPerson() {
    int index = lastActivated + 1;
    if (index >= PoolSize()) return nullptr;
    lastActivated = index;
    return people[index].get();
}

Person* ObjectSpawner::ActivatePerson(int i) {
    if (i < 0 || i >= PoolSize()) return nullptr;
    lastActivated = i;
    return people[i].get();
}

void ObjectSpawner::DeactivateNextObject() {
    if (lastDeactivated < lastActivated) ++lastDeactivated;
}

void ObjectSpawner::Reset() {
    for (auto& p : people) {
        engine::Transform& t = *p->transform;
        t.SetParent(parent, true);
        t.SetPositionAndRotation(hiddenStartPosition, engine::Quaternion(1, 0, 0, 0));
        p->gameObject->SetActive(true);
    }
    lastActivated = -1;
    lastDeactivated = -1;
}
