#pragma once

#include <vector>

#include "crowd/person.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
}  // namespace engine
class BattleManager;
class EnemyController;
class EnemyInstancingManager;

// The enemy roster: lines the minions up facing the landing area, shows their
// total health, starts the chase when the rope phase ends and decides the battle.
class EnemyManagement : public engine::Behaviour {
public:
    static constexpr const char* ENEMY_TAG = "Enemy";

    std::vector<engine::Ref<engine::GameObject>> enemies;  // authored, then the tagged ones; live only
    std::vector<engine::Ref<EnemyController>> enemyControllers;
    bool won = false;
    bool gameEnd = false;
    engine::Ref<engine::TextMesh> enemyText;
    engine::Ref<engine::GameObject> winPlacement;  // authored
    engine::Ref<engine::GameObject> enemyBubble;   // authored
    engine::Vector3 startPosition{0, 0, 0};
    float Zdistance = 15;
    float MaxXdistance = 10;
    float MinXDistance = -8;
    float initialX = 0;
    float landTime = 0.2f;
    float rotTime = 0.2f;
    bool turnedRight = false;
    bool isAwake = false;
    engine::Ref<BattleManager> battleManager;
    bool cpiTesting = false;
    std::vector<Person*> instancedEnemies;  // the minions' records, for instanced drawing
    engine::Ref<EnemyInstancingManager> instancingManager;
    bool useRiggedMesh = false;
    float fullEnemyHealth = 0;
    int zDistanceOffset = 1;

    void Init(BattleManager* manager);
    void EnemyDeath(Person* p);
    void Recheck() { CheckIfGameDone(); }
    void UpdateEnemyBubble();
    void StartFighting();
    void CheckIfGameDone();
    void EnemiesWon();
    void ArrangeAllMinions();
    // A random number 1..count of enemies; 0 when none.
    int PlayerTarget() const;
    void RotateMesh(const engine::Vector3& current, const engine::Vector3& nextPos);
    void EnemyWonArrangement();
    int StandingCount() const;
    // The live enemy nearest to `from` in a straight line; of two as near, the earlier
    // in the list. Null when none is left.
    engine::Transform* NearestEnemy(const engine::Vector3& from) const;

protected:
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool subscribed = false;
};
