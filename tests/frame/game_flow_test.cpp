#include <gtest/gtest.h>

#include <cmath>

#include "content/level_scene.h"
#include "content/main_scene.h"
#include "crowd/object_manager.h"
#include "engine/core/time.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frame/game_config.h"
#include "frame/game_controller.h"
#include "frame/game_state_manager.h"
#include "frame/level_progress_bar.h"
#include "frame/my_scene_manager.h"
#include "frame/scene_information.h"
#include "tests/frame/frame_fixture.h"

using engine::PlayerPrefs;
using testing_support::GameLaunch;

namespace {

class GameFlow : public ::testing::Test {
protected:
    void SetUp() override { GameLaunch::ResetRun(); }

    static void Levels(engine::World& w) { RegisterPlainLevels(w, {"1", "2", "3", "7", "8"}); }

    static TestOutcome& Outcome() { return *engine::FindObjectOfType<TestOutcome>(); }
    static engine::GameObject* Find(const char* name) { return engine::GameObject::Find(name); }
};

TEST_F(GameFlow, FirstRunWritesTheDefaultsOnceAndALaterStartWritesNothing) {
    {
        GameLaunch launch(Levels);
        EXPECT_EQ(PlayerPrefs::GetInt("valuesSet"), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
        EXPECT_TRUE(PlayerPrefs::HasKey("skinsBoughtWithDiamonds"));
        EXPECT_TRUE(PlayerPrefs::HasKey("isUsingVibrations"));
        EXPECT_EQ(PlayerPrefs::GetInt("isUsingVibrations", -1), 0);
    }
    PlayerPrefs::SetInt("level", 7);
    PlayerPrefs::SetInt("isUsingVibrations", 1);
    GameLaunch again(Levels);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("isUsingVibrations"), 1);
}

TEST_F(GameFlow, FirstLevelWaitsForOnePressAndStartsOnce) {
    GameLaunch launch(Levels);
    EventLog events;
    ASSERT_TRUE(launch.h.Until([] { return Find("PlayButtonPressDetector") != nullptr; }));
    launch.h.Frames(30);
    EXPECT_EQ(Outcome().starts, 0);
    EXPECT_EQ(Outcome().inits, 1);

    launch.Controller().CallBeginGameAfterInterstitial();
    launch.Controller().CallBeginGameAfterInterstitial();  // a second press before play
    launch.h.Frames(5);
    EXPECT_EQ(Outcome().starts, 1);
    EXPECT_EQ(events.names, (std::vector<std::string>{"initialize", "gameStart"}));
    EXPECT_EQ(Find("PlayButtonPressDetector"), nullptr);  // deactivated once play began
}

TEST_F(GameFlow, LaterLevelsStartWhenLoadedAndTheHintHidesAfterTwoRealSeconds) {
    PlayerPrefs::SetInt("valuesSet", 1);
    PlayerPrefs::SetInt("level", 2);
    GameLaunch launch(Levels);
    ASSERT_TRUE(launch.UntilPlaying());
    engine::GameObject* hint = Find("FingerParent");
    ASSERT_NE(hint, nullptr);
    // The hint's timer runs in real time: at time scale 0 (as while an
    // advertisement shows) it still fires after 2 s, and its fade-out plays
    // once the game runs again.
    engine::Time::SetTimeScale(0);
    launch.h.Seconds(2.1);
    engine::Time::SetTimeScale(1);
    launch.h.Seconds(0.4);
    EXPECT_EQ(Find("FingerParent"), nullptr);
}

TEST_F(GameFlow, WinAtLevelSevenAdvancesTheLevelAndShowsTheCompletePanelInTime) {
    PlayerPrefs::SetInt("valuesSet", 1);
    PlayerPrefs::SetInt("level", 7);
    GameConfig::LEVELENDPREDICTION = false;
    GameLaunch launch(Levels);
    ASSERT_TRUE(launch.UntilPlaying());
    EventLog events;
    const int played = LevelsPlayed(), won = LevelsWon();

    Outcome().Win(5);
    EXPECT_EQ(events.names, (std::vector<std::string>{"gameWon", "gameEnd"}));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 8);
    EXPECT_EQ(LevelsPlayed(), played + 1);
    EXPECT_EQ(LevelsWon(), won + 1);
    auto* title = Find("LevelComplete");
    EXPECT_EQ(title, nullptr);  // shown only after 0.3 s
    auto& bar = *engine::FindObjectOfType<LevelProgressBar>();

    launch.h.Seconds(0.34);
    title = Find("LevelComplete");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::Text>()->GetText(), "Level 7 Complete");
    EXPECT_NEAR(bar.progress->GetFillAmount(), 0.6f, 0.06f);
    EXPECT_EQ(Find("NextButton"), nullptr);
    launch.h.Seconds(0.55);
    EXPECT_NEAR(bar.progress->GetFillAmount(), 0.7f, 1e-4f);
    EXPECT_NE(Find("NextButton"), nullptr);
    EXPECT_NE(Find("WinPanel"), nullptr);
    // Both were put back in place while the panel was shrunk to nothing; they
    // must still sit inside it on screen.
    const engine::UIRect panel = Find("WinPanel")->GetComponent<engine::RectTransform>()->GetScreenRect();
    for (const char* name : {"NextButton", "LevelComplete"}) {
        const engine::UIRect r = Find(name)->GetComponent<engine::RectTransform>()->GetScreenRect();
        EXPECT_TRUE(std::isfinite(r.min.x) && std::isfinite(r.min.y) && std::isfinite(r.max.x) &&
                    std::isfinite(r.max.y))
            << name;
        EXPECT_GE(r.min.x, panel.min.x) << name;
        EXPECT_GE(r.min.y, panel.min.y) << name;
        EXPECT_LE(r.max.x, panel.max.x) << name;
        EXPECT_LE(r.max.y, panel.max.y) << name;
    }

    // A later outcome in the same level changes nothing.
    Outcome().Loose(-3);
    Outcome().Win(5);
    EXPECT_EQ(events.names.size(), 2u);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 8);
    EXPECT_EQ(SceneInformation::levelLostCount, 0);
    EXPECT_EQ(LevelsPlayed(), played + 1);

    // The next button leads to level 8 (through the interstitial step).
    launch.Levels().NextScene();
    ASSERT_TRUE(launch.UntilPlaying());
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "8");
    EXPECT_EQ(Find("WinPanel"), nullptr);  // panels back to their start-up state
}

TEST_F(GameFlow, ALossShowsTheLosePanelAndTheSkipOfferAndScoreZeroWinIsNotCompleted) {
    PlayerPrefs::SetInt("valuesSet", 1);
    PlayerPrefs::SetInt("level", 2);
    GameLaunch launch(Levels);
    ASSERT_TRUE(launch.UntilPlaying());
    EventLog events;
    Outcome().Loose(-3);
    EXPECT_EQ(events.names, (std::vector<std::string>{"gameLost", "gameEnd"}));
    EXPECT_EQ(SceneInformation::levelLostCount, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
    launch.h.Seconds(0.5);
    EXPECT_NE(Find("LosePanel"), nullptr);
    EXPECT_NE(Find("SkipLevelPanel"), nullptr);

    // Restart: same level, panels hidden again, a win with score 0 still advances.
    launch.Levels().RestartGame();
    ASSERT_TRUE(launch.UntilPlaying());
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "2");
    EXPECT_EQ(Find("LosePanel"), nullptr);
    const int won = LevelsWon();
    Outcome().Win(0);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
    EXPECT_EQ(LevelsWon(), won);  // not a completed level for the SDK
}

TEST_F(GameFlow, SkippingALostLevelCostsAWatchedRewardedAd) {
    struct Case {
        const char* name;
        std::function<void(services::AdMediationSettings&)> ads;
        bool adShown, skipped;
    };
    const Case cases[] = {
        {"reward earned", [](services::AdMediationSettings&) {}, true, true},
        {"reward not earned", [](services::AdMediationSettings& s) { s.rewardGranted = false; }, true, false},
        {"no ad ready", [](services::AdMediationSettings& s) { s.fillRate = 0; }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameLaunch::ResetRun();
        PlayerPrefs::SetInt("valuesSet", 1);
        PlayerPrefs::SetInt("level", 2);
        services::AdMediationSettings ads = GameLaunch::FastAds();
        c.ads(ads);
        GameLaunch launch(Levels, ads);
        ASSERT_TRUE(launch.UntilPlaying());
        launch.h.Seconds(1);  // the rewarded ad has loaded, where one can
        Outcome().Loose(-3);
        launch.h.Seconds(0.5);
        ASSERT_NE(Find("SkipLevelPanel"), nullptr);

        EventLog events;
        launch.Levels().SkipLevel();
        EXPECT_EQ(launch.mediation->Recorder().Count("ShowRewardedAd"), c.adShown ? 1 : 0);
        launch.h.Seconds(5);  // the ad runs its course
        const std::vector<std::string> started{"initialize", "gameStart"};
        EXPECT_EQ(events.names, c.skipped ? started : std::vector<std::string>{});
        if (c.skipped) {
            EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "3");
            EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
            EXPECT_EQ(SceneInformation::levelLostCount, 0);
        } else {
            EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "2");
            EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
            EXPECT_EQ(SceneInformation::levelLostCount, 1);
            EXPECT_NE(Find("SkipLevelPanel"), nullptr);  // the offer stays
        }
    }
}

TEST_F(GameFlow, WithTransitionsEachLevelReloadsTheMainSceneAndTheFirstControllerPlaysOn) {
    PlayerPrefs::SetInt("valuesSet", 1);
    PlayerPrefs::SetInt("level", 7);
    GameConfig::LEVELENDPREDICTION = false;  // the plain win panel
    GameLaunch launch([](engine::World& w) {
        Levels(w);
        w.RegisterScene("Main", 0, [](engine::Scene& s) {
            BuildMainScene(s);
            engine::FindObjectOfType<GameController>(true)->haveTransitions = true;
        });
    });
    ASSERT_TRUE(launch.UntilPlaying());
    GameController* first = &launch.Controller();
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "7");
    EXPECT_NE(engine::SceneManager::GetSceneByName("Main"), nullptr);  // the level came on top of it

    // Next level: the main scene is built again, with a second controller and
    // pool; the persistent controller carries on and plays level 8.
    Outcome().Win(5);
    launch.Levels().NextScene();
    ASSERT_TRUE(launch.UntilPlaying());
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "8");
    EXPECT_EQ(&launch.Controller(), first);
    EXPECT_EQ(engine::FindObjectsOfType<GameController>(true).size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<ObjectManager>(true).size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<TestOutcome>(true).size(), 1u);  // level 7 went with the reload

    // A restart takes the same way.
    Outcome().Loose(-1);
    launch.Levels().RestartGame();
    ASSERT_TRUE(launch.UntilPlaying());
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "8");
    EXPECT_EQ(Find("LosePanel"), nullptr);
    Outcome().Win(5);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 9);
    launch.h.Seconds(0.5);
    EXPECT_NE(Find("WinPanel"), nullptr);  // the persistent screens still answer
}

// Once the rope is drawn the player has no say; a level that then never ends is lost
// after its bound, and one whose file was refused is lost at once: either way the
// player gets the retry and the skip of a lost level.
TEST_F(GameFlow, ALevelThatReachesNoOutcomeIsLostAfterItsBound) {
    PlayerPrefs::SetInt("valuesSet", 1);
    PlayerPrefs::SetInt("level", 2);
    GameLaunch launch([](engine::World& w) {
        GameLaunch::RegisterLevel(w, "2", R"({"name": "2"})", [](engine::Scene& s) {
            s.CreateObject("State").AddComponent<GameStateManager>();
        });
        w.RegisterScene("3", -1, [](engine::Scene& s) { BuildLevelScene(s, "no-such-level"); });
    });
    ASSERT_TRUE(launch.UntilPlaying());
    EventLog events;
    launch.h.Seconds(200);  // a player may take their time over the rope
    EXPECT_TRUE(events.names.empty());
    GameStateManager::Instance->gameState = GameState::DrawnRope;
    launch.h.Seconds(110);
    EXPECT_TRUE(events.names.empty());
    launch.h.Seconds(11);
    EXPECT_EQ(events.names, (std::vector<std::string>{"gameLost", "gameEnd"}));
    EXPECT_TRUE(launch.h.log.Contains("reached no outcome 120 s after the rope was drawn"));
    launch.h.Seconds(0.5);
    EXPECT_NE(Find("LosePanel"), nullptr);
    EXPECT_NE(Find("SkipLevelPanel"), nullptr);

    PlayerPrefs::SetInt("level", 3);
    events.names.clear();
    launch.Levels().NextScene();
    ASSERT_TRUE(launch.UntilPlaying());
    EXPECT_EQ(events.names, (std::vector<std::string>{"initialize", "gameStart", "gameLost", "gameEnd"}));
    launch.h.Seconds(0.5);
    EXPECT_NE(Find("LosePanel"), nullptr);
}

TEST_F(GameFlow, ALevelWithoutAGameManagerIsLoggedAndPlayWaits) {
    PlayerPrefs::SetInt("valuesSet", 1);
    PlayerPrefs::SetInt("level", 2);
    GameLaunch launch([](engine::World& w) { w.RegisterScene("2", -1, [](engine::Scene&) {}); });
    launch.h.Frames(10);
    EXPECT_TRUE(launch.h.log.Contains("BaseGameManager is not Found"));
}

}  // namespace
