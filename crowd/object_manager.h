#pragma once

#include "crowd/object_spawner.h"
#include "engine/core/ref.h"

class ObjectManager : public ObjectSpawner {
public:
    static engine::Ref<ObjectManager> Instance;

    // Detaches the pool to the root and fills it; calls back once when full.
    void Init(std::function<void()> allPeopleSpawned);
    engine::GameObject* ActivateNextObject();
    engine::GameObject* ActivateObject(int i);
    int GetMaxNumberOfSpawnablePeople() const { return pooledNumberOfObjects; }

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
};
