// A fresh player's first three levels, played headless the way `ropeslide --headless` does.
#include <gtest/gtest.h>

#include <vector>

#include "content/game_systems.h"
#include "content/level_runner.h"
#include "content/level_scene.h"
#include "content/main_scene.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/storage/player_prefs.h"
#include "frame/game_config.h"
#include "frame/scene_information.h"
#include "frame/strings.h"
#include "publisher/ads_manager.h"
#include "publisher/qv_manager.h"
#include "services/simulated_ad_mediation.h"
#include "tests/support/game_launch.h"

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

// Between two levels the player looks at the win panel for as long as they like and an
// interstitial stops game time while it shows. Level 25's moving gate starts with the
// scene and the finger follows the solution: the level must play out the same whatever
// came before it.
TEST(HeadlessRun, ALevelPlaysTheSameWhateverCameBeforeIt) {
    testing_support::GameLaunch::ResetRun();
    engine::PlayerPrefs::SetInt(Strings::VALUESSET, 1);
    engine::PlayerPrefs::SetInt(Strings::LEVEL, 25);
    testing_support::GameLaunch launch(RegisterLevelScenes);
    engine::World& world = launch.h.world;
    services::SimulatedAdMediation* mediation = launch.mediation;
    LevelRunner runner(world);
    const LevelRunResult first = runner.PlayCurrentLevel();
    ASSERT_TRUE(first.won);
    ASSERT_EQ(first.scene, "25");

    ASSERT_TRUE(QVManager::instance && QVManager::instance->adsManager);
    // A run's first request only arms the ads.
    QVManager::instance->adsManager->ShowInterstitial(nullptr, -1, false);
    // Frames of 1/60 s against physics steps of 1/50 s: six extra frames on the win panel
    // give every way the next level's frames can fall against the steps.
    for (int extraFrames = 0; extraFrames < 6; ++extraFrames) {
        SCOPED_TRACE(std::to_string(extraFrames) + " more frames on the win panel");
        mediation->Settings().interstitial.showTime = 3.0f + extraFrames / 10.0f;
        const int shown = mediation->Recorder().Count("Displayed");
        for (int i = 0; i < extraFrames; ++i)
            world.StepFrame(1.0 / 60);
        engine::PlayerPrefs::SetInt(Strings::LEVEL, 25);
        runner.GoToNextLevel();
        const LevelRunResult again = runner.PlayCurrentLevel();
        EXPECT_EQ(mediation->Recorder().Count("Displayed"), shown + 1)
            << "no interstitial came before the level";
        EXPECT_TRUE(again.won);
        EXPECT_EQ(again.landed, first.landed);
        EXPECT_EQ(again.towerCount, first.towerCount);
    }
}

// The pool outlives every level: a shooting level's fight gives its people character
// controllers, and nothing of it may follow them onto a later level's rope. Level 12
// after level 9 plays as level 12 alone (it landed 92 instead of 96, and a 300-level
// run lost level 34).
TEST(HeadlessRun, ALevelPlaysTheSameAfterAShootingLevel) {
    engine::Log::SetConsoleEnabled(false);
    engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
    auto play = [](std::vector<int> levels) {
        engine::PlayerPrefs::SetStore(nullptr);
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetInt(Strings::VALUESSET, 1);
        GameConfig::ResetDefaults();
        SceneInformation::Reset();
        engine::Random::InitState(1);
        engine::World world;
        AddGameSystems(world, GameSystemsOptions{});
        RegisterGameScenes(world);
        engine::PlayerPrefs::SetInt(Strings::LEVEL, levels.front());
        engine::SceneManager::LoadScene("Main");
        LevelRunner runner(world);
        LevelRunResult r;
        for (size_t i = 0; i < levels.size(); ++i) {
            if (i > 0) {
                engine::PlayerPrefs::SetInt(Strings::LEVEL, levels[i]);
                runner.GoToNextLevel();
            }
            r = runner.PlayCurrentLevel();
            EXPECT_TRUE(r.won) << "level " << levels[i];
            EXPECT_EQ(r.scene, std::to_string(levels[i]));
        }
        return r;
    };
    const LevelRunResult alone = play({12});
    const LevelRunResult after = play({9, 12});
    EXPECT_EQ(after.landed, alone.landed);
    EXPECT_EQ(after.towerCount, alone.towerCount);
}
