#include "crowd/group_manager.h"

#include <algorithm>

#include "crowd/object_manager.h"
#include "crowd/path_follower.h"
#include "crowd/path_manager.h"
#include "crowd/person_mesh_manager.h"
#include "crowd/person_path_follower.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/graphics/renderer.h"
#include "frame/game_config.h"
#include "render/instancing_group.h"
#include "render/instancing_manager.h"

void GroupManager::Awake() {
    useRiggedMeshOnRope = GameConfig::USERIGGEDMESHONROPE;
    reachedEnd = [this](Person* p) { PersonReachedEnd(p); };
}

void GroupManager::Init(std::function<void()> allPeopleProcessedCallback) {
    peopleProcessed = std::move(allPeopleProcessedCallback);
    peopleInGroup.clear();
    ReserveMembers();  // now, not on the way down
    processedPeople = 0;
    totalPeople = 0;
    processedReported = false;
    if (PathManager::PathCount() == 0) {
        engine::Log::Warning("Group started without a rope path");
        return;
    }
    if (spawnPoint) spawnPoint->Reset(0);
    startPoint = PathManager::PathPoint(0);
    if (detector) {
        detector->transform().SetPosition(startPoint);
        detector->Reset(0);
    }
    if (!useRiggedMeshOnRope && InstancingManager::Instance && InstancingManager::Instance->swingPeople) {
        swingRenderering = InstancingManager::Instance->swingPeople;
        swingRenderering->AddGroup(peopleInGroup);
    }
}

void GroupManager::ReserveMembers() {
    const ObjectManager* pool = ObjectManager::Instance.Get();
    peopleInGroup.reserve(pool ? static_cast<size_t>(std::max({16, pool->PoolSize(), pool->pooledNumberOfObjects})) : 16);
}

void GroupManager::StopDrawing() {
    if (swingRenderering) swingRenderering->RemoveGroup(peopleInGroup);
    swingRenderering = nullptr;
}

void GroupManager::OnDestroy() {
    // The drawing group holds the member list by address; it must not outlive it.
    StopDrawing();
}

void GroupManager::AddPersonOnTop(Person* p) {
    AddAtPoint(p, true, 0);
}

void GroupManager::AddNewPeople(const std::vector<Person*>& newPeople) {
    float delay = 0;
    for (size_t i = 0; i < newPeople.size(); ++i) {
        delay += 1.0f / (bobSpeed + bobSpeed * 0.02f * static_cast<float>(i));
        AddAtPoint(newPeople[i], false, delay);
    }
}

void GroupManager::AddAtPoint(Person* p, bool fromStart, float delay) {
    if (!p || !p->pPFollower || PathManager::PathCount() == 0) return;
    ++totalPeople;
    PersonPathFollower& follower = *p->pPFollower;
    // On the rope a person is a root object: moving a child would pay for its
    // parent's inverse on every step. The pool reset parents it back.
    if (p->transform->GetParent()) p->transform->SetParent(nullptr, true);
    follower.Init(this, p, reachedEnd);
    // The plain renderer goes off only once something else draws the member.
    if (swingRenderering && p->pMManager && p->pMManager->mesh) p->pMManager->mesh->SetEnabled(false);
    if (fromStart || !spawnPoint) {
        p->transform->SetPosition(startPoint);
        follower.Reset(0);
    } else {
        // Each added person takes the marker's point and the marker steps five
        // points back, so that people added together hang five points apart.
        const int at = spawnPoint->GetStandingIndex();
        p->transform->SetPosition(spawnPoint->transform().GetPosition());
        follower.Reset(at);
        spawnPoint->Reset(at < 6 ? 0 : at - 5);
    }
    if (delay > 0) follower.BobIn(delay);
    peopleInGroup.push_back(p);
    if (detector && !detector->gameObject().ActiveSelf()) ResetDetector();
}

void GroupManager::CountProcessed() {
    ++processedPeople;
    if (processedPeople >= totalPeople && !processedReported) {
        processedReported = true;
        if (peopleProcessed) peopleProcessed();
        if (!useRiggedMeshOnRope) StopDrawing();
    }
}

void GroupManager::SubractPeople(int count) {
    // A member in the jump to its landing slot has a place in the army already:
    // taking it would leave a dead fighter there.
    for (size_t i = 0; i < peopleInGroup.size() && count > 0;) {
        if (!peopleInGroup[i]->pPFollower->onRope) {
            ++i;
            continue;
        }
        RemoveMember(i);
        --count;
    }
    ResetDetector();
}

int GroupManager::OnRopeCount() const {
    int n = 0;
    for (const Person* p : peopleInGroup)
        n += p->pPFollower->onRope ? 1 : 0;
    return n;
}

void GroupManager::SubtractPerson(PersonPathFollower* follower) {
    if (!follower) return;
    auto it = std::find(peopleInGroup.begin(), peopleInGroup.end(), follower->myPerson);
    // Someone already removed or landed is not a member any more and must not be counted again.
    if (it != peopleInGroup.end()) RemoveMember(static_cast<size_t>(it - peopleInGroup.begin()));
    ResetDetector();
}

void GroupManager::RemoveMember(size_t index) {
    Person* p = peopleInGroup[index];
    if (p->pPFollower) p->pPFollower->BobOut(0);
    CountProcessed();
    peopleInGroup.erase(peopleInGroup.begin() + static_cast<std::ptrdiff_t>(index));
}

void GroupManager::ResetDetector() {
    if (!detector) return;
    if (peopleInGroup.empty()) {
        detector->gameObject().SetActive(false);
        return;
    }
    detector->gameObject().SetActive(true);
    PersonPathFollower* front = peopleInGroup.front()->pPFollower;
    if (front->attachedPoint) detector->transform().SetPosition(front->attachedPoint->GetPosition());
    // The front member may already be past the end; the reset keeps the index on the path.
    detector->Reset(front->nextIndex);
}

void GroupManager::PersonReachedEnd(Person* p) {
    auto it = std::find(peopleInGroup.begin(), peopleInGroup.end(), p);
    if (it == peopleInGroup.end()) return;
    CountProcessed();
    // CountProcessed may have run the owner's callback; the list is untouched by it.
    it = std::find(peopleInGroup.begin(), peopleInGroup.end(), p);
    if (it != peopleInGroup.end()) peopleInGroup.erase(it);
}

bool GroupManager::IsMember(const Person* p) const {
    return std::find(peopleInGroup.begin(), peopleInGroup.end(), p) != peopleInGroup.end();
}

void GroupManager::ColorEachPerson() {
    for (Person* p : peopleInGroup)
        if (p->pPFollower) p->pPFollower->ChangeColorTo(myColor);
}

void GroupManager::SetMyColor(ColorTypes c) {
    myColor = c;
    ColorEachPerson();
}

void GroupManager::AddOldPeople(const std::vector<Person*>& people) {
    peopleInGroup.insert(peopleInGroup.end(), people.begin(), people.end());
}

void GroupManager::SendPersonToStart(Person* p) {
    if (!p || !p->pPFollower) return;
    p->transform->SetPosition(startPoint);
    p->pPFollower->Reset(0);
}

void GroupManager::MovePoint(engine::Transform& obj, bool increase) {
    engine::Vector3 lp = obj.GetLocalPosition();
    lp.y += increase ? interval : -interval;
    obj.SetLocalPosition(lp);
}

void GroupManager::FixedUpdate() {
    if (PathManager::PathCount() == 0) return;
    if (spawnPoint) spawnPoint->NormalMove();
    if (detector && detector->gameObject().ActiveSelf()) detector->NormalMove();
    for (Person* p : peopleInGroup)
        p->pPFollower->NormalMove();
}
