#include <gtest/gtest.h>

#include "battle/tower.h"
#include "content/level_runner.h"
#include "content/level_scene.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "frame/base_game_manager.h"
#include "rope/collectable.h"
#include "rope/player_manager.h"
#include "tests/support/game_launch.h"

using testing_support::GameLaunch;

namespace {

// A won diamond level: the count of the level's diamonds holds the tower
// floors' rewards as well as what the rope picked up.
TEST(CollectedDiamonds, CountTheTowerFloorsAndTheRopePickups) {
    GameLaunch::ResetRun();
    engine::PlayerPrefs::SetInt("valuesSet", 1);
    engine::PlayerPrefs::SetInt("level", 5);
    GameLaunch launch(RegisterLevelScenes);
    // The level's solution takes the rope through the two diamonds on its good line.
    int collected = -1, towerDiamonds = -1, pickups = 0;
    auto atEnd = BaseGameManager::gameEnd.Add([&] {
        collected = engine::FindObjectOfType<PlayerManager>()->GetCollectedDiamonds();
        towerDiamonds = engine::FindObjectOfType<Tower>()->GetCollectedDiamonds();
        for (const Collectable* c : engine::FindObjectsOfType<Collectable>(true))
            pickups += c->IsCollected() ? 1 : 0;
    });
    LevelRunner runner(launch.h.world);
    const LevelRunResult result = runner.PlayCurrentLevel();
    BaseGameManager::gameEnd.Remove(atEnd);
    ASSERT_TRUE(result.won);
    EXPECT_GT(towerDiamonds, 0);
    EXPECT_EQ(pickups, 2);
    EXPECT_EQ(collected, towerDiamonds + pickups);
}

}  // namespace
