/*
 * Runs the climb that fills the tower's floors. Init fits the authored lists together and comes
 * before BeginTowerSection, which counts the landed people and opens the tower to them. From then
 * on a trigger contact hands a person to TryJoin, Update steps the climbers' followers, and a
 * follower at the door calls GoInAtDoor, which leads to PersonReachedDoor. That method fills the
 * floors in order and moves the camera. EndPhase closes the phase when the last counted person is
 * in, the top floor is filled or there is nothing to climb.
 */
#include "battle/tower.h"

#include <algorithm>
#include <string>

#include "battle/landed_people.h"
#include "battle/person_tower_follower.h"
#include "battle/pose_groups.h"
#include "battle/tower_part.h"
#include "battle/tressure_chest.h"
#include "crowd/person_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/material.h"
#include "engine/physics/collider.h"
#include "engine/spline/spline.h"
#include "engine/tween/transform_tweens.h"
#include "frame/game_config.h"
#include "frame/interval_timer.h"
#include "meta/diamond_saver.h"
#include "meta/shop_option_setter.h"
#include "render/instancing_manager.h"

void Tower::Init() {
    instancingManager = InstancingManager::Instance;
    idlePeople.clear();
    runningPeople.clear();
    runningTowerPeople.clear();
    idlePeople.reserve(256);
    runningPeople.reserve(256);
    runningTowerPeople.reserve(256);

    // Empty references go first, because the Init calls below use the parts without a null test.
    std::erase_if(towerParts, [](const engine::Ref<TowerPart>& p) { return !p; });
    // A tower with fewer floors or health values than it claims uses what it has.
    const int floors = static_cast<int>(towerParts.size()) - 1;
    const int healths = static_cast<int>(healthList.size());
    if (floors < 0) {
        engine::Log::Warning("Tower has no floors; the tower phase ends as soon as it begins");
        totalLevels = 0;
    } else if (floors != totalLevels || healths != totalLevels) {
        // With nine parts and six health values, floors is 8 and usable is 6. The loop below then
        // erases the next-to-last part twice, which leaves six ordinary floors and the top floor.
        const int usable = std::max(0, std::min(floors, healths));
        engine::Log::Warning("Tower expects " + std::to_string(totalLevels) +
                             " floors and health values, has " + std::to_string(floors) + " and " +
                             std::to_string(healths) + "; using " + std::to_string(usable));
        totalLevels = usable;
        // The last authored floor stays the top floor; extra ordinary floors are dropped.
        while (static_cast<int>(towerParts.size()) > usable + 1)
            towerParts.erase(towerParts.end() - 2);
    }
    // One search of the scene for the wallet, not one per floor.
    DiamondSaver* wallet = towerParts.empty() ? nullptr : engine::FindObjectOfType<DiamondSaver>(true);
    // From here on a tower with parts has exactly totalLevels + 1 of them, so index totalLevels is
    // the top floor. Ordinary floors pay one diamond more each: index 0 pays 1, index 9 pays 10.
    for (int i = 0; i < totalLevels; ++i) {
        towerParts[static_cast<size_t>(i)]->Init(healthList[static_cast<size_t>(i)], i + 1, wallet);
    }
    // The top floor has health 0, so the first person to reach its door fills it.
    if (static_cast<int>(towerParts.size()) > totalLevels)
        towerParts[static_cast<size_t>(totalLevels)]->Init(0, 20, wallet);

    useRiggedMeshOnLand = GameConfig::USERIGGEDMESHONLAND;
    // People are drawn idle or running as they move between the two lists.
    if (!useRiggedMeshOnLand && instancingManager) {
        MovePoseGroup(idlePeople, nullptr, instancingManager->idlePeople);
        MovePoseGroup(runningPeople, nullptr, instancingManager->runPeople);
    }
    // The path's length table is built now, not by the first climber.
    if (const engine::Spline* path = splineComputer.Get()) path->Length();
    cam = engine::GameObject::FindWithTag("MainCamera");
    if (GameConfig::ITEMSHOP) {
        shopOptionSetter = GetComponent<ShopOptionSetter>();
        intervalTimer = GetComponent<IntervalTimer>();
        // The timer may fire after the tower is gone, so the callback holds a Ref and tests it
        // instead of using a bare this.
        engine::Ref<Tower> self = this;
        if (intervalTimer)
            intervalTimer->StartTimer(FLOOR_COLOURING_DELAY, [self]() {
                if (self) self->ColourFloors();
            });
    }
}

void Tower::ColourFloors() {
    if (!shopOptionSetter) return;
    const engine::MaterialPtr& skin = shopOptionSetter->GetCurrentItemDetail().itemMaterial;
    if (!skin) return;  // the default skin: the floors keep the theme's colour
    const engine::Color colour = skin->HasProperty("_Color") ? skin->color() : skin->GetColor("_StartColor");
    for (const engine::Ref<TowerPart>& part : towerParts) {
        // A floor without a mesh has no material and is passed over.
        engine::Material* m = part ? part->mat : nullptr;
        if (!m) continue;
        // A floor that fills up shows the colour in the part the people have filled.
        if (m->HasProperty("_FillColor")) {
            m->SetColor("_FillColor", colour);
        } else {
            m->SetMainColor(colour);
        }
    }
}

void Tower::OnDestroy() {
    // Each list may be in its climbing pose or, after EndPhase, in the dance pose, so both are
    // taken out of all three groups.
    if (InstancingManager* im = instancingManager.Get()) {
        DropPoseGroup(idlePeople, {im->idlePeople, im->runPeople, im->dancePeople});
        DropPoseGroup(runningPeople, {im->idlePeople, im->runPeople, im->dancePeople});
    }
}

// Gives null when the index is outside towerParts, as in a tower without floors, so callers need a
// fallback.
TowerPart* Tower::CurrentPart() const {
    if (currentTowerPartNumber < 0 || currentTowerPartNumber >= static_cast<int>(towerParts.size()))
        return nullptr;
    return towerParts[static_cast<size_t>(currentTowerPartNumber)].Get();
}

float Tower::GetCurrentTowerPartDoorHeight() const {
    const TowerPart* part = CurrentPart();
    // With no current part the door is at 0, the start of the path, so a climber goes in at the
    // next step.
    return part ? part->GetDoorHeight() : 0;
}

engine::Vector3 Tower::GetRandomPositionFromTowerPart() const {
    const TowerPart* part = CurrentPart();
    return part ? part->GetRandomPositionOnFloor() : transform().GetPosition();
}

void Tower::BeginTowerSection() {
    // Counted before anyone joins, because TryJoin takes people out of the landed list and a later
    // count would come out too low.
    totalNumberOfPeople =
        LandedPeople::Instance ? static_cast<int>(LandedPeople::Instance->people.size()) : 0;
    // Everyone who runs up is listed once: room for all of them now, not while they climb.
    const size_t climbers = static_cast<size_t>(totalNumberOfPeople);
    idlePeople.reserve(climbers);
    runningPeople.reserve(climbers);
    runningTowerPeople.reserve(climbers);
    MoveCameraToCurrentPart();
    // Two gates open together: towerRevealed lets TryJoin accept people, and isAwake lets Update
    // move them.
    isAwake = towerRevealed = true;
    // With nobody landed this is 0 >= 0, and the phase ends here instead of waiting for an arrival
    // that can't come.
    if (currentPersonNumber >= totalNumberOfPeople || towerParts.empty()) EndPhase();
}

void Tower::OnTriggerEnter(engine::Collider& other) {
    TryJoin(other.gameObject());
}

bool Tower::TryJoin(engine::GameObject& other) {
    // These cheap tests come first, so contacts with other objects, or outside the climb, never
    // search the landed people.
    if (!towerRevealed || isFullyFilled || gameOver || !other.CompareTag(GameConfig::PERSONTAG)) return false;
    LandedPeople* landed = LandedPeople::Instance.Get();
    Person* person = landed ? landed->FindPerson(other) : nullptr;
    if (!person) return false;
    PersonTowerFollower* follower = other.GetComponent<PersonTowerFollower>();
    if (!follower) {
        // Pooled people carry one; a person made without it still climbs.
        follower = &other.AddComponent<PersonTowerFollower>();
    }
    person->pTFollower = follower;
    // A follower still marked from an earlier level's tower starts afresh.
    if (follower->added && follower->tower.Get() != this) follower->Reset();
    // The person is already climbing this tower; taking them again would list them twice and
    // restart their run.
    if (follower->added) return false;
    if (person->controller) person->controller->movedToTower = true;
    follower->Init(splineComputer.Get(), person, this);
    // Entries stay here after their person has gone in. A finished follower's Move returns at
    // once, which lets Update walk the list without erasing from it.
    runningTowerPeople.emplace_back(follower);
    landed->RemovePersonFromList(person);
    runningPeople.push_back(person);
    return true;
}

void Tower::Update() {
    if (!isAwake || gameOver) return;
    // At 60 frames a second this is 60 / 60 = 1 path unit a frame, before the follower adds its
    // own speed-up.
    const float amount = RUN_SPEED * engine::Time::DeltaTime();
    // Going in at a door can end the phase; the list is not changed while walking it.
    for (size_t i = 0; i < runningTowerPeople.size() && !gameOver; ++i) {
        if (PersonTowerFollower* f = runningTowerPeople[i].Get()) f->Move(amount);
    }
}

void Tower::GoInAtDoor(Person& person) {
    // The spot is picked before the arrival is counted, because counting may advance the current
    // floor. The person who fills a floor thus still steps onto that floor.
    if (person.transform) engine::Tweens::Move(*person.transform, GetRandomPositionFromTowerPart(), 0.4f);
    PersonReachedDoor(&person);
}

void Tower::PersonReachedDoor(Person* person) {
    if (gameOver || !person) return;
    // The person changes lists before the floor is checked, so if this arrival ends the phase,
    // EndPhase finds them among the idle people.
    std::erase(runningPeople, person);
    idlePeople.push_back(person);
    ++currentPersonNumber;

    TowerPart* part = CurrentPart();
    // Only ordinary floors lose health; the top floor has index totalLevels and starts at 0.
    if (part && currentTowerPartNumber < totalLevels) part->ReduceHealth(1);
    // A floor with health 3 goes to 2, 1 and 0, so its third person fills it and the fourth counts
    // towards the next floor.
    if (part && currentTowerPartNumber <= totalLevels && !isFullyFilled && part->GetHealth() <= 0) {
        part->PartFilled();
        collectedDiamonds += part->diamondCount;
        ++currentTowerPartNumber;
        // With ten ordinary floors and a top floor there are 11 parts, so filling index 10 makes
        // the number 11 and completes the tower.
        if (currentTowerPartNumber == static_cast<int>(towerParts.size())) FullyFilled();
        MoveCameraToCurrentPart();
    }
    if (currentPersonNumber >= totalNumberOfPeople) EndPhase();
}

void Tower::FullyFilled() {
    if (tressureChest) tressureChest->OpenChest();
    EndPhase();
    isFullyFilled = true;
    // The index has just stepped past the last part. Moving it back to the top floor keeps
    // CurrentPart valid for the camera move that follows.
    currentTowerPartNumber = totalLevels;
}

void Tower::MoveCameraToCurrentPart() {
    TowerPart* part = CurrentPart();
    engine::Transform* pose = part ? part->GetCameraPosition() : nullptr;
    if (!cam || !pose) return;
    engine::Transform& t = cam->transform();
    // Floors can fill faster than the camera travels, so the moves towards the previous floor are
    // stopped before new ones start; otherwise both would drive the same transform.
    engine::TweenManager::Get().KillTarget(&t);
    engine::Tweens::Move(t, pose->GetPosition(), 2);
    engine::Tweens::Rotate(t, pose->GetRotation(), 3)->SetEase(engine::Ease::InOutQuint);
}

void Tower::EndPhase() {
    // Runs once: the last person in and the top floor's fill may both end it.
    if (ended) return;
    ended = true;
    // Set before the poses change and the event is raised, so no further person is taken, moved or
    // counted.
    gameOver = true;
    // Rigged people who have gone in are animated one by one. Instanced people change pose by
    // whole list, and those still on the path dance too.
    if (useRiggedMeshOnLand) {
        for (Person* p : idlePeople) {
            if (p->gameObject && p->controller) p->controller->SetAnimations(PersonAnimation::Win);
        }
    } else if (instancingManager) {
        MovePoseGroup(idlePeople, instancingManager->idlePeople, instancingManager->dancePeople);
        MovePoseGroup(runningPeople, instancingManager->runPeople, instancingManager->dancePeople);
    }
    // This is the count from BeginTowerSection, not the number who went in: if 30 landed and the
    // tower is full after 25, listeners get 30.
    phaseEnded.Invoke(totalNumberOfPeople);
}
