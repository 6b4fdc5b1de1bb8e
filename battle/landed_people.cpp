/*
 * Keeps the list of landed people, the people-left number and the bubble that shows it. Init
 * empties the lists, landings add to them, and RemoveDeadPerson takes the fallen out. people and
 * peopleGameObjects are parallel: index i in both means the same person, so each change must touch
 * both. peopleLeft is separate from the list size, because UseCounterTarget may set it higher than
 * the number of people present.
 */
#include "battle/landed_people.h"

#include <algorithm>
#include <string>

#include "battle/follow_group.h"
#include "battle/pose_groups.h"
#include "crowd/object_manager.h"
#include "crowd/person_controller.h"
#include "crowd/person_counter.h"
#include "crowd/person_path_follower.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/graphics/text_mesh.h"
#include "engine/physics/collider.h"
#include "render/instancing_manager.h"

engine::Ref<LandedPeople> LandedPeople::Instance;

void LandedPeople::Awake() {
    if (!Instance) Instance = this;
}

void LandedPeople::OnDestroy() {
    // The pose groups hold the list by address; it must not outlive this component there.
    if (InstancingManager* im = InstancingManager::Instance.Get())
        DropPoseGroup(people, {im->idlePeople, im->runPeople, im->dancePeople});
}

void LandedPeople::Init() {
    people.clear();
    peopleGameObjects.clear();
    caught.clear();
    // Everyone who lands is listed: room for the whole pool.
    const ObjectManager* pool = ObjectManager::Instance.Get();
    // At least 256 places, more if the pool is bigger: a pool of 2000 reserves 2000, no pool
    // reserves 256.
    const size_t most = std::max<size_t>(256, pool ? static_cast<size_t>(pool->GetMaxNumberOfSpawnablePeople()) : 0);
    people.reserve(most);
    peopleGameObjects.reserve(most);
    caught.reserve(64);
    if (playerBubble) landedPeopleDisplay = playerBubble->GetComponentInChildren<engine::TextMesh>(true);
}

void LandedPeople::UpdateLandedPeopleDisplay(int count) {
    // Shows the bubble on the first update only. Once DeactivateBubble or the last death has
    // hidden it, later counts change the text but do not bring it back.
    if (!bubbleActivated && playerBubble) {
        playerBubble->SetActive(true);
        if (auto* follow = playerBubble->GetComponent<FollowPlayerGroup>()) follow->SetEnabled(true);
        bubbleActivated = true;
    }
    if (landedPeopleDisplay) landedPeopleDisplay->text = std::to_string(count);
}

void LandedPeople::AddPersonToList(Person* p) {
    if (!p) return;
    people.push_back(p);
    peopleGameObjects.emplace_back(p->gameObject);
}

bool LandedPeople::RemovePersonFromList(Person* person) {
    for (size_t i = 0; i < people.size(); ++i) {
        if (people[i] != person) continue;
        people.erase(people.begin() + static_cast<std::ptrdiff_t>(i));
        // Erased at the same index to keep both lists aligned.
        peopleGameObjects.erase(peopleGameObjects.begin() + static_cast<std::ptrdiff_t>(i));
        // A revived person must not come back still marked as caught.
        std::erase(caught, person);
        --peopleLeft;
        UpdateLandedPeopleDisplay(peopleLeft);
        return true;
    }
    return false;
}

// Switches off the collider even for someone not on the list, then removes the person. If the
// removal finds nobody, it stops there, so a second report of the same death does not lower the
// count twice.
void LandedPeople::RemoveDeadPerson(Person* deadPerson) {
    if (!deadPerson) return;
    // The fallen person's collider goes off so that no enemy or the tower touches it again.
    if (deadPerson->pPFollower) {
        deadPerson->pPFollower->Dead();
    } else if (deadPerson->gameObject) {
        if (auto* collider = deadPerson->gameObject->GetComponent<engine::Collider>())
            collider->SetEnabled(false);
    }
    if (!RemovePersonFromList(deadPerson)) return;
    if (peopleLeft <= 0 && playerBubble) playerBubble->SetActive(false);
}

// Starts the countdown from the logical head count, which can exceed the people on the field;
// without a counter, the list size serves.
void LandedPeople::UseCounterTarget() {
    peopleLeft = PersonCounter::Instance ? PersonCounter::Instance->targetPeopleCount
                                         : static_cast<int>(people.size());
    UpdateLandedPeopleDisplay(peopleLeft);
}

void LandedPeople::DeactivateBubble() {
    if (playerBubble) playerBubble->SetActive(false);
}

int LandedPeople::EnemyTarget() const {
    if (people.empty()) return 0;
    // The upper bound is exclusive: three people give 1 to 3, leaving 0 to mean nobody.
    return engine::Random::Range(1, static_cast<int>(people.size()) + 1);
}

void LandedPeople::Catch(const Person& person) {
    // Listed once at most, however often it is caught.
    if (!IsCaught(person)) caught.push_back(&person);
}

bool LandedPeople::IsCaught(const Person& person) const {
    return std::find(caught.begin(), caught.end(), &person) != caught.end();
}

Person* LandedPeople::FindPerson(const engine::GameObject& object) const {
    for (size_t i = 0; i < people.size(); ++i) {
        if (peopleGameObjects[i].Get() == &object) return people[i];
    }
    return nullptr;
}

// An index past the end or a destroyed object counts as not alive. A person without a controller
// has no death flag and counts as alive while the object exists.
bool LandedPeople::IsAlive(size_t i) const {
    if (i >= people.size() || !peopleGameObjects[i]) return false;
    return !(people[i]->controller && people[i]->controller->isDead);
}

int LandedPeople::LivingCount() const {
    int n = 0;
    for (size_t i = 0; i < people.size(); ++i)
        n += IsAlive(i) ? 1 : 0;
    return n;
}
