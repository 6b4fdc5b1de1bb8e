#include "crowd/object_spawner.h"

#include "crowd/crowd_layers.h"
#include "crowd/person_controller.h"
#include "crowd/person_mesh_manager.h"
#include "crowd/person_path_follower.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tween_manager.h"
#include "frame/game_config.h"

void ObjectSpawner::PopulatePeople(std::function<void()> callback) {
    crowd_layers::Register();
    allPeopleSpawned = std::move(callback);
    pooledNumberOfObjects = GameConfig::TIKTOKVERSION ? 2000 : 200;
    parent = &transform();
    people.clear();
    people.reserve(pooledNumberOfObjects);
    // A person has a few tweens going at once (its pop-in, its brightness, its moves): the tween
    // pool is grown for the whole crowd now, not a tween at a time while the level plays.
    engine::TweenManager::Get().Reserve(pooledNumberOfObjects * 4);
    StartCoroutine(Spawn());
}

engine::Coroutine ObjectSpawner::Spawn() {
    if (frameBatch == -1) frameBatch = pooledNumberOfObjects;
    if (frameBatch < 1) frameBatch = 1;
    while (PoolSize() < pooledNumberOfObjects) {
        for (int n = 0; n < frameBatch && PoolSize() < pooledNumberOfObjects; ++n) {
            engine::GameObject& object = engine::Instantiate(personPrefab, hiddenStartPosition,
                                                             engine::Quaternion(1, 0, 0, 0), parent);
            auto person = std::make_unique<Person>();
            FillRecord(*person, object);
            people.push_back(std::move(person));
        }
        co_await engine::NextFrame{};
    }
    // Everyone has had a frame to start: now the parked people wait switched off, so
    // that until they are handed out no search of the scene has to look through them.
    for (auto& p : people)
        p->gameObject->SetActive(false);
    // Handed out by a gate, the whole crowd may pop in at once: room for as many routines.
    if (engine::World* world = engine::World::Current())
        world->Coroutines().Reserve(pooledNumberOfObjects + 64);
    if (!people.empty() && people.front()->pMManager)
        people.front()->pMManager->ReservePopIns(pooledNumberOfObjects);
    // Parked people take no part in physics; the first time each is handed out its colliders
    // join. Room for all of them now, not a slot at a time as a gate multiplies a group.
    if (engine::PhysicsWorld* physics = engine::PhysicsWorld::Get(); physics && !people.empty()) {
        const size_t each = people.front()->gameObject->GetComponentsInChildren<engine::Collider>(true).size();
        // And a margin for what joins with them (each jump's group brings its detector).
        physics->ReserveColliders(static_cast<int>(each) * pooledNumberOfObjects + 256);
    }
    if (allPeopleSpawned) {
        auto cb = std::move(allPeopleSpawned);
        allPeopleSpawned = nullptr;
        cb();
    }
}

void ObjectSpawner::FillRecord(Person& person, engine::GameObject& object) {
    person.gameObject = &object;
    person.pPFollower = object.GetComponent<PersonPathFollower>();
    person.pMManager = object.GetComponent<PersonMeshManager>();
    // The tower follower comes with the tower; until then the record leaves it empty.
    person.pTFollower = nullptr;
    person.controller = object.GetComponent<PersonController>();
    person.transform = &object.transform();
    person.meshTransform = person.pMManager && person.pMManager->meshTransform
                               ? person.pMManager->meshTransform
                               : &object.transform();
    if (!person.pPFollower || !person.controller || !person.pMManager)
        engine::Log::Error("Person template lacks its rope follower, controller or mesh manager");
}

Person* ObjectSpawner::ActivateNextPerson() {
    int index = lastActivated + 1;
    if (index >= PoolSize()) return nullptr;
    lastActivated = index;
    return HandOut(*people[index]);
}

Person* ObjectSpawner::ActivatePerson(int i) {
    if (i < 0 || i >= PoolSize()) return nullptr;
    lastActivated = i;
    return HandOut(*people[i]);
}

Person* ObjectSpawner::HandOut(Person& person) {
    person.gameObject->SetActive(true);
    return &person;
}

void ObjectSpawner::DeactivateNextObject() {
    if (lastDeactivated < lastActivated) ++lastDeactivated;
}

void ObjectSpawner::Reset() {
    engine::TweenManager& tweens = engine::TweenManager::Get();
    for (auto& p : people) {
        engine::Transform& t = *p->transform;
        // Whatever a person was doing last level (a landing move, a pop-in) must not
        // finish into this one: its tweens and routines go, its marks are cleared.
        tweens.KillTarget(&t);
        if (p->pPFollower) {
            p->pPFollower->StopAllCoroutines();
            p->pPFollower->Reset();
            // Parked people overlap each other at one point; their colliders wait switched off.
            if (p->pPFollower->collider) p->pPFollower->collider->SetEnabled(false);
        }
        if (p->controller) {
            p->controller->StopAllCoroutines();
            p->controller->Reset();
        }
        if (p->pMManager) p->pMManager->ResetEffects();
        t.SetParent(parent, true);
        t.SetPositionAndRotation(hiddenStartPosition, engine::Quaternion(1, 0, 0, 0));
        p->gameObject->SetActive(false);
    }
    lastActivated = -1;
    lastDeactivated = -1;
}
