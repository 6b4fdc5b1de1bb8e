/*
 * Runs a column of waiting figures. Init finds them by tag, prepares each one and stacks them;
 * each Spawn then makes the front figure jump and lowers the rest. A figure reports back through
 * SpawnNewPerson, which calls the owner's callback and redraws the count. The order of
 * proxyGameObjects and proxies is the order of jumping.
 */
#include "crowd/people_on_platform_manager.h"

#include <algorithm>
#include <string>

#include "crowd/person_platform_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/text_mesh.h"

void PeopleOnPlatformManager::Awake() {
    FindProxies();
    RefreshDisplay();
}

void PeopleOnPlatformManager::FindProxies() {
    proxyGameObjects = engine::GameObject::FindGameObjectsWithTag("ProxyPlayer");
    peopleLeft = initialPeopleCount = static_cast<int>(proxyGameObjects.size());
}

void PeopleOnPlatformManager::Init(std::function<void()> cb) {
    callback = std::move(cb);
    proxies.clear();
    // Counted again here, so tagged figures added since Awake are included.
    FindProxies();
    RefreshDisplay();
    for (engine::GameObject* go : proxyGameObjects) {
        go->transform().SetRotation(engine::EulerDegrees({0, yAxisRot, 0}));
        PersonPlatformManager* proxy = go->GetComponent<PersonPlatformManager>();
        if (!proxy) proxy = &go->AddComponent<PersonPlatformManager>();
        // The figure's callback captures this manager, which must therefore outlive any use of it.
        proxy->Init([this] { SpawnNewPerson(); });
        proxies.push_back(proxy);
    }
    // Has to precede ArrangePeople, which measures each place from startPos.
    if (startTransform) startPos = startTransform->GetPosition();
    ArrangePeople(0);
    if (!proxies.empty()) moveTime = proxies.front()->moveTime;
}

// The figure at startIndex takes the start point and the others stack above it: ArrangePeople(3)
// with a yInterval of 2 puts figure 3 at height 0, figure 4 at 2 and figure 5 at 4.
void PeopleOnPlatformManager::ArrangePeople(int startIndex) {
    const int count = std::min(initialPeopleCount, static_cast<int>(proxies.size()));
    for (int i = std::max(0, startIndex); i < count; ++i)
        proxies[i]->FallTo(startPos + engine::Vector3{0, static_cast<float>(i - startIndex) * yInterval, 0});
}

// While the fall time is below moveTime, the curve is read at their ratio: 0.1 of 0.2 reads it at
// 0.5. After that the jump takes minMoveTime.
float PeopleOnPlatformManager::JumpDuration(float atFallTime) const {
    float d = minMoveTime;
    if (atFallTime < moveTime && moveTime > 0)
        d = speedCurve.Length() > 0 ? speedCurve.Evaluate(atFallTime / moveTime) : moveTime;
    d = std::min(d, moveTime);
    // Applied last, so minMoveTime wins even if moveTime is smaller.
    return std::max(d, minMoveTime);
}

void PeopleOnPlatformManager::Spawn() {
    // Adds one fixed step per call, even when nobody is left to jump.
    falltime += engine::Time::FixedDeltaTime();
    if (peopleLeft < 1) return;
    // With 10 at the start and 7 left, the index is 3, the fourth figure.
    const int index = initialPeopleCount - peopleLeft;
    if (index < 0 || index >= static_cast<int>(proxies.size())) return;
    proxies[index]->Jump(JumpDuration(falltime));
    ArrangePeople(index + 1);
}

void PeopleOnPlatformManager::SpawnNewPerson() {
    // The callback goes first so that any change it makes to peopleLeft is in the number shown.
    if (callback) callback();
    RefreshDisplay();
}

// Copies start at the first figure's position and are not yet in the column; a later Init counts
// and stacks those that carry the tag.
void PeopleOnPlatformManager::CloneTenMorePeople() {
    if (proxyGameObjects.empty()) return;
    engine::GameObject* first = proxyGameObjects.front();
    for (int i = 0; i < 10; ++i) {
        const engine::Quaternion rot = engine::EulerDegrees({0, yAxisRot, 0});
        engine::Transform* parent = first->transform().GetParent();
        if (proxyPrefab.IsSet()) {
            engine::Instantiate(proxyPrefab, first->transform().GetPosition(), rot, parent);
            continue;
        }
        engine::GameObject& copy = engine::CreateGameObject(first->name, parent);
        // FindProxies searches by tag, so without it the copy would never be counted.
        copy.tag = first->tag;
        copy.transform().SetPositionAndRotation(first->transform().GetPosition(), rot);
        copy.AddComponent<PersonPlatformManager>();
    }
}

void PeopleOnPlatformManager::RefreshDisplay() {
    if (!peopleOnLedgeDisplay) return;
    if (peopleLeft <= 0) {
        peopleOnLedgeDisplay->gameObject().SetActive(false);
        return;
    }
    peopleOnLedgeDisplay->text = std::to_string(peopleLeft);
}
