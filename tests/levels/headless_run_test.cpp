// A fresh player's first three levels, played headless the way `ropeslide --headless` does.
#include <gtest/gtest.h>

#include "content/game_systems.h"
#include "content/level_runner.h"
#include "content/main_scene.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/storage/player_prefs.h"
#include "frame/game_config.h"
#include "frame/scene_information.h"

TEST(HeadlessRun, LevelsOneToThreeFromAFreshStoreLeaveLevelFour) {
    engine::Log::SetConsoleEnabled(false);
    engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
    engine::PlayerPrefs::SetStore(nullptr);
    engine::PlayerPrefs::DeleteAll();
    GameConfig::ResetDefaults();
    SceneInformation::Reset();
    engine::Random::InitState(1);

    engine::World world;
    AddGameSystems(world, GameSystemsOptions{});
    RegisterGameScenes(world);
    engine::SceneManager::LoadScene("Main");
    LevelRunner runner(world);
    for (int level = 1; level <= 3; ++level) {
        LevelRunResult r = runner.PlayCurrentLevel();
        ASSERT_TRUE(r.won) << "level " << level;
        EXPECT_EQ(r.scene, std::to_string(level));
        EXPECT_GT(r.landed, 0);
        EXPECT_GT(r.towerCount, 0);
        runner.GoToNextLevel();
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt("level"), 4);
    EXPECT_GT(engine::PlayerPrefs::GetInt("diamonds"), 0);
}
