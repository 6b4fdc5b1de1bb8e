/*
 * Receives people on the landing area, gives them slots and drives them through the fight, the
 * tower run and the final dance. Entry points call EnsureInit, so whichever comes first sets up
 * the level. PersonLand fills the shared landed list, StartFighting sets isAwake, and Update then
 * moves everyone by the current mode: shooting stage, charge or tower run. gameOver ends that
 * movement for good, whether set by GameLost or StartDancing.
 */
#include "battle/landing_manager.h"

#include <string>

#include "battle/army_on_land_organizer.h"
#include "battle/enemy_management.h"
#include "battle/giant_marchfire_like_game_mode_manager.h"
#include "battle/landed_people.h"
#include "battle/marchfire_like_game_mode_manager.h"
#include "battle/pose_groups.h"
#include "crowd/path_manager.h"
#include "crowd/person_controller.h"
#include "crowd/person_path_follower.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/haptics/haptics.h"
#include "engine/physics/collider.h"
#include "frame/game_config.h"
#include "frame/game_manager.h"
#include "render/instancing_manager.h"

engine::Ref<LandingManager> LandingManager::Instance;

LandingManager::LandingManager() : rankedPeople(GameConfig::RANKEDPEOPLE) {}

void LandingManager::Awake() {
    if (!Instance) Instance = this;
    if (!Current) Current = this;
}

void LandingManager::OnEnable() {
    // Subscribed on enable, before the level initialises, so the people-left
    // counter is set before the enemy roster's own check on the same event.
    GameManager::whenDone.Add(this, &LandingManager::StartFighting);
    GameManager::whenDone.Add(this, &LandingManager::UpdateBubbleWhenOverMaxNumberOfPeople);
}

void LandingManager::OnDisable() {
    GameManager::whenDone.Remove(this, &LandingManager::StartFighting);
    GameManager::whenDone.Remove(this, &LandingManager::UpdateBubbleWhenOverMaxNumberOfPeople);
}

void LandingManager::Init() {
    // Set before the rest, so that a call to EnsureInit during setup does not start it again.
    initialised = true;
    instancingManager = InstancingManager::Instance;
    if (engine::GameObject* land = engine::GameObject::FindWithTag("LandPosition")) {
        startPosition = land->transform().GetPosition();
    } else {
        startPosition = PathManager::landPosition;
    }
    useRiggedMeshOnLand = GameConfig::USERIGGEDMESHONLAND;
    useCharacterController = GameConfig::MARCHFIRELEVEL;
    armyOnLandOrganizer = GetComponent<ArmyOnLandOrganizer>();
    if (!armyOnLandOrganizer) armyOnLandOrganizer = &gameObject().AddComponent<ArmyOnLandOrganizer>();
    // The authored choice holds only in a marchfire level; runAtEnemies below is the reverse and
    // is dropped there.
    manualControlArmy = manualControlArmy && GameConfig::MARCHFIRELEVEL;

    landedPeople = LandedPeople::Instance;
    if (!landedPeople) {
        engine::Log::Warning("No LandedPeople in the level; the landing area keeps its own list");
        landedPeople = &gameObject().AddComponent<LandedPeople>();
    }
    // Clears the landed lists, so it must run before the shooting stage and the pose group are
    // handed the list.
    landedPeople->Init();

    if (manualControlArmy) {
        if (MarchfireStage* stage = ShootingStage()) stage->InitStage(landedPeople->people);
    }
    armyOnLandOrganizer->Init(startPosition);
    cpiTesting = GameConfig::CPITESTING;
    runAtEnemies = runAtEnemies && !GameConfig::MARCHFIRELEVEL;

    if (engine::GameObject* em = engine::GameObject::FindWithTag("EnemyManager")) {
        enemyManagement = em->GetComponent<EnemyManagement>();
    }
    // Falls back to a search by type when the tagged object is missing or lacks the component.
    if (!enemyManagement) enemyManagement = engine::FindObjectOfType<EnemyManagement>();
    // From now on everyone in the landed list is drawn in the idle pose.
    if (!useRiggedMeshOnLand && instancingManager)
        MovePoseGroup(landedPeople->people, nullptr, instancingManager->idlePeople);
    // Everyone chooses an enemy afresh in this level's fight.
    for (Person* p : landedPeople->people)
        if (p && p->controller) p->controller->fightTarget = nullptr;
}

void LandingManager::EnsureInit() {
    if (!initialised) Init();
}

// Lists the person and returns the slot to stand on. With ranking on and nextLevelNumber at 3,
// starting from index and pass 0, the first three people are appended, the next three replace them
// at indices 0 to 2, and from the seventh on each is hidden and raises the rank of the person at
// its index instead. Without ranking, everyone is appended.
engine::Vector3 LandingManager::PersonLand(Person* p) {
    EnsureInit();
    if (pass >= 2) {
        engine::Log::Info(std::to_string(index));
        if (p && p->gameObject) p->gameObject->SetActive(false);
        if (index < static_cast<int>(landedPeople->people.size())) {
            Person* ranked = landedPeople->people[index];
            if (ranked && ranked->controller) ranked->controller->IncreaseRank();
        }
    } else if (p) {
        if (p->controller) {
            p->controller->CanShowAnimations(useRiggedMeshOnLand);
            p->controller->SetAnimations(PersonAnimation::Idle);
        }
        if (rankedPeople && index < static_cast<int>(landedPeople->people.size())) {
            // Both lists are overwritten at the same index, since they must describe the same
            // person.
            landedPeople->people[index] = p;
            landedPeople->peopleGameObjects[index] = p->gameObject;
        } else {
            landedPeople->AddPersonToList(p);
        }
    }

    ++index;
    // Each full round restarts the index and moves to the next pass; the person who completes the
    // round still gets a slot of their own below.
    if (rankedPeople && index >= nextLevelNumber) {
        index = 0;
        ++pass;
    } else if (index > MAX_SLOTS) {
        // Past the last slot everyone shares it: the grid would run off the ground.
        return prevPersonPosition;
    }
    // Remembered because everyone who lands after the last slot is given this same position.
    prevPersonPosition = GameConfig::MARCHFIRELEVEL ? armyOnLandOrganizer->GetPositionIncreasingRows()
                                                    : armyOnLandOrganizer->GetPositionIncreasingColumns();
    return prevPersonPosition;
}

void LandingManager::UpdateBubbleWhenUnderMaxNumberOfPeople() {
    EnsureInit();
    landedPeople->UpdateLandedPeopleDisplay(static_cast<int>(landedPeople->people.size()));
}

// Runs on the whenDone event after StartFighting and replaces the displayed list size with the
// counter's target.
void LandingManager::UpdateBubbleWhenOverMaxNumberOfPeople() {
    EnsureInit();
    landedPeople->UseCounterTarget();
}

int LandingManager::LandedCount() const {
    return landedPeople ? static_cast<int>(landedPeople->people.size()) : 0;
}

// Puts a fallen person back into the battle. PersonLand lists them again and supplies the slot,
// and they are moved there before UnDead or the collider makes them touchable, so they do not come
// back to life where they fell.
void LandingManager::LandUndeadPerson(Person* deadPerson) {
    if (!deadPerson || !deadPerson->gameObject) return;
    const engine::Vector3 slot = PersonLand(deadPerson);
    if (deadPerson->transform) deadPerson->transform->SetPosition(slot);
    // Mirrors LandedPeople::RemoveDeadPerson: the path follower undoes the death if there is one,
    // otherwise the collider is switched on directly.
    if (deadPerson->pPFollower) {
        deadPerson->pPFollower->UnDead();
    } else if (auto* collider = deadPerson->gameObject->GetComponent<engine::Collider>()) {
        collider->SetEnabled(true);
    }
    if (deadPerson->controller) {
        deadPerson->controller->UnDead();
        // A revived fighter joins the charge instead of standing idle on its slot.
        if (isAwake && useRiggedMeshOnLand) deadPerson->controller->SetAnimations(PersonAnimation::Run);
    }
    // The old target belongs to the life before; cleared, it makes MoveAtEnemy choose again.
    if (deadPerson->controller) deadPerson->controller->fightTarget = nullptr;
}

void LandingManager::StartFighting() {
    EnsureInit();
    for (size_t i = 0; i < landedPeople->people.size(); ++i) {
        Person* p = landedPeople->people[i];
        // The record outlives its object, so the parallel object list is what tells whether this
        // person still exists.
        if (!landedPeople->peopleGameObjects[i] || !p->controller) continue;
        if (useRiggedMeshOnLand) {
            p->controller->SetAnimations(PersonAnimation::Run);
        } else if (cpiTesting) {
            p->controller->AddCharacterController();
        }
        if (useCharacterController) p->controller->AddCharacterController();
    }
    // Instanced people change pose as a group, so the loop above sets no animation for them.
    if (!useRiggedMeshOnLand && instancingManager)
        MovePoseGroup(landedPeople->people, instancingManager->idlePeople, instancingManager->runPeople);
    engine::Haptics::Play(engine::HapticTypes::Selection);
    if (manualControlArmy) {
        if (MarchfireStage* stage = ShootingStage()) stage->BeginMarchfireLikeGameplay();
    }
    isAwake = true;
}

engine::GameObject* LandingManager::PickEnemy() {
    if (!enemyManagement) return nullptr;
    const auto& enemies = enemyManagement->enemies;
    if (enemies.empty()) return nullptr;
    // The upper bound is exclusive, so the index stays in range. The chosen reference may be
    // empty; MoveAtEnemy then finds no target and picks again next frame.
    return enemies[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(enemies.size())))].Get();
}

void LandingManager::MoveAtEnemy(Person& p) {
    PersonController* c = p.controller;
    if (!c || c->isDead) return;
    // Kept with the person: a lookup per person and frame, and no allocation for a newcomer.
    engine::Ref<engine::GameObject>& target = c->fightTarget;
    if (target) {
        c->MoveToTarget(*target);
        return;
    }
    // The enemy fell: choose another; the run toward it starts next frame.
    target = PickEnemy();
}

// Picks one mode per frame. The shooting stage applies only when runAtEnemies is off and manual
// control is on; otherwise everyone charges the enemies, or heads for the tower once runAtEnemies
// is off.
void LandingManager::Update() {
    if (!isAwake || gameOver || !landedPeople) return;
    if (!runAtEnemies && manualControlArmy) {
        // The shooting stage drives the army (or only its giant) itself.
        if (MarchfireStage* stage = ShootingStage()) stage->DoUpdate();
        return;
    }
    auto& people = landedPeople->people;
    for (size_t i = 0; i < people.size(); ++i) {
        if (!landedPeople->peopleGameObjects[i] || !people[i]->controller) continue;
        if (runAtEnemies) {
            MoveAtEnemy(*people[i]);
        } else {
            people[i]->controller->MoveToTower();
        }
    }
}

// Clearing both flags is what makes Update fall through to MoveToTower. The stage is stopped as
// well, so that it no longer steers or shoots, and the character controllers added for the fight
// come off.
void LandingManager::StartRunningToTower() {
    runAtEnemies = false;
    manualControlArmy = false;
    if (MarchfireStage* stage = GameConfig::MARCHFIRELEVEL ? ShootingStage() : nullptr)
        stage->StopMarchfireLikeGameplay();
    RemoveCharacterControllers();
}

void LandingManager::GameLost() {
    // Stops Update and also makes a later StartDancing return at once, so a lost army does not
    // dance.
    gameOver = true;
    if (MarchfireStage* stage = GameConfig::MARCHFIRELEVEL ? ShootingStage() : nullptr)
        stage->StopMarchfireLikeGameplay();
}

// The result is null when the level has no such stage, so callers test it before use.
MarchfireStage* LandingManager::ShootingStage() const {
    if (GameConfig::GIANTMARCHFIREVERSION) return giantMarchfireLikeGameModeManager.Get();
    return marchfireLikeGameModeManager.Get();
}

void LandingManager::RemoveCharacterControllers() {
    if (!landedPeople) return;
    for (Person* p : landedPeople->people) {
        if (p && p->controller) p->controller->RemoveCharacterController();
    }
}

void LandingManager::StartDancing() {
    // Guards against a second call, which would move the people out of the run group again.
    if (gameOver) return;
    gameOver = true;
    if (!landedPeople) return;
    if (!useRiggedMeshOnLand) {
        if (instancingManager)
            MovePoseGroup(landedPeople->people, instancingManager->runPeople, instancingManager->dancePeople);
        // Instanced people dance through their group; the loop below is for rigged models only.
        return;
    }
    for (size_t i = 0; i < landedPeople->people.size(); ++i) {
        Person* p = landedPeople->people[i];
        if (landedPeople->peopleGameObjects[i] && p->controller)
            p->controller->SetAnimations(PersonAnimation::Win);
    }
}
