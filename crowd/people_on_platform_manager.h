#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/template.h"
#include "engine/tween/animation_curve.h"

namespace engine {
class TextMesh;
class GameObject;
}  // namespace engine
class PersonPlatformManager;

// The start ledge: a column of waiting figures that jump to the rope one after
// another, faster and faster, with the waiting count shown above them.
class PeopleOnPlatformManager : public engine::Behaviour {
public:
    std::function<void()> callback;
    float falltime = 0;
    int peopleLeft = 0;
    int initialPeopleCount = 0;
    engine::Transform* startTransform = nullptr;
    engine::Vector3 startPos{0, 0, 0};
    float yInterval = 2;
    std::vector<PersonPlatformManager*> proxies;
    engine::TextMesh* peopleOnLedgeDisplay = nullptr;
    std::vector<engine::GameObject*> proxyGameObjects;
    engine::AnimationCurve speedCurve;
    float minMoveTime = 0.05f;
    float moveTime = 0.2f;
    float yAxisRot = 30;
    engine::Template proxyPrefab;  // what the "More People" boost clones

    void Init(std::function<void()> cb);
    void Spawn();
    void ArrangePeople(int startIndex);
    void SpawnNewPerson();
    void CloneTenMorePeople();
    // The duration the next jump would take at the given fall time.
    float JumpDuration(float atFallTime) const;

    void Awake() override;

private:
    void FindProxies();
    void RefreshDisplay();
};
