#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "crowd/person.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/template.h"

// The pool of every person of the run: made once, parked far above the level
// and switched off, handed out (switched on) in index order and put back at each
// level start.
class ObjectSpawner : public engine::Behaviour {
public:
    int pooledNumberOfObjects = 0;
    engine::Vector3 hiddenStartPosition{0, 500, 0};
    engine::Template personPrefab;  // authored
    int frameBatch = -1;

    void PopulatePeople(std::function<void()> allPeopleSpawned);
    Person* ActivateNextPerson();
    Person* ActivatePerson(int i);
    int GetLastActivated() const { return lastActivated; }
    void DeactivateNextObject();
    void DeactivateObject(int i) { lastDeactivated = i; }
    virtual void Reset();

    int PoolSize() const { return static_cast<int>(people.size()); }
    Person* GetPerson(int i) { return i >= 0 && i < PoolSize() ? people[i].get() : nullptr; }

protected:
    std::vector<std::unique_ptr<Person>> people;
    int lastActivated = -1;
    int lastDeactivated = -1;

private:
    engine::Coroutine Spawn();
    Person* HandOut(Person& person);
    void FillRecord(Person& person, engine::GameObject& object);

    std::function<void()> allPeopleSpawned;
    engine::Transform* parent = nullptr;
};
