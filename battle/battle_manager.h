#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "frame/game_manager_controlled_object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class EnemyManagement;

// Where the level's battle meets its outcome: starts the fight when the rope
// phase ends, sends the winners to the tower, and reports the level won or lost.
class BattleManager : public GameManagerControlledObject {
public:
    engine::Ref<EnemyManagement> enemyManagement;
    engine::Ref<engine::GameObject> winConfetti;
    engine::Ref<engine::Transform> battleCamTransformEnemiesOnLeft;   // authored
    engine::Ref<engine::Transform> battleCamTransformEnemiesOnRight;  // authored
    std::vector<std::string> clutterStrings{"Peg", "GoodEffector", "Platform"};

    void Init() override;
    void StartFightScene();
    void GameWinCall();
    void GameLostCall(float negativeScore);
    void GameEndCall(int score);
    void MoveCameraToFightScene();

    bool BattleWon() const { return battleWon; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool battleWon = false;
};
