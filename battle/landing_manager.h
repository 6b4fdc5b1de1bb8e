#pragma once

#include "crowd/landing_area.h"
#include "crowd/person.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}
class ArmyOnLandOrganizer;
class EnemyManagement;
class GiantMarchfireLikeGameModeManager;
class MarchfireStage;
class InstancingManager;
class LandedPeople;
class MarchfireLikeGameModeManager;

// The landing area: takes each person off the rope to its ground slot and, once
// the rope phase is over, drives the landed army at the enemies and then to the tower.
class LandingManager : public LandingArea {
public:
    static engine::Ref<LandingManager> Instance;
    static constexpr int MAX_SLOTS = 200;

    int nextLevelNumber = 100;
    float MaxXdistance = 8;
    float MinXDistance = -8;
    engine::Vector3 startPosition{0, 0, 0};
    bool isAwake = false;
    int index = 0;
    int pass = 1;
    bool rankedPeople = false;
    bool cpiTesting = false;
    bool runAtEnemies = true;
    bool manualControlArmy = true;
    bool gameOver = false;
    bool useRiggedMeshOnLand = false;
    bool useCharacterController = false;
    engine::Ref<ArmyOnLandOrganizer> armyOnLandOrganizer;
    engine::Ref<LandedPeople> landedPeople;
    engine::Ref<InstancingManager> instancingManager;
    engine::Ref<MarchfireLikeGameModeManager> marchfireLikeGameModeManager;            // authored
    engine::Ref<GiantMarchfireLikeGameModeManager> giantMarchfireLikeGameModeManager;  // authored
    engine::Vector3 prevPersonPosition{0, 0, 0};

    LandingManager();

    virtual void Init();
    // Takes the person in and returns where it is to stand.
    engine::Vector3 PersonLand(Person* p) override;
    void UpdateBubbleWhenUnderMaxNumberOfPeople() override;
    void UpdateBubbleWhenOverMaxNumberOfPeople();
    void LandUndeadPerson(Person* deadPerson);
    void StartFighting();
    void StartRunningToTower();
    void GameLost();
    void StartDancing();
    int LandedCount() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void MoveAtEnemy(Person& p);
    // The shooting stage of the variant that runs: the giant's or the army's.
    MarchfireStage* ShootingStage() const;
    // People who leave for the tower walk to it: a character controller would keep
    // taking them to the fight's fixed gathering point instead.
    void RemoveCharacterControllers();
    engine::GameObject* PickEnemy();
    void EnsureInit();

    bool initialised = false;
    engine::Ref<EnemyManagement> enemyManagement;
};
