// The rating prompt after the number of completed games its package's
// settings name, never twice; the no-internet screen while the publisher's
// service is away; push notifications that do nothing.
#include "publisher/no_internet_manager.h"
#include "publisher/push_notification_manager.h"
#include "publisher/qv_config.h"
#include "publisher/rate_manager.h"
#include "publisher/request_manager.h"
#include "services/sdk_services.h"
#include "services/simulated_rate_prompt.h"
#include "engine/storage/player_prefs.h"
#include "frame/my_scene_manager.h"
#include "tests/frame/frame_fixture.h"
#include "tests/publisher/sdk_screens_fixture.h"
#include "tests/support/harness_local_server.h"
#include "tests/support/publisher_fixture.h"

namespace {

// The hub as the game carries it, with the prompt allowed by the settings (the shipped ones leave it off).
class RatePromptTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::ResetPublisherWorld(); }

    static std::unique_ptr<testing_support::PublisherLaunch> Launch(bool allowed = true) {
        auto config = testing_support::PublisherConfig();
        config->RateBoxShow = allowed;
        config->appleId = "1234567890";
        auto run = std::make_unique<testing_support::PublisherLaunch>(config);
        run->h.Frames(2);
        return run;
    }
    static QVManager& Hub() { return *QVManager::instance; }
    static services::SimulatedRatePrompt& Prompt() {
        return *services::Find<services::SimulatedRatePrompt>();
    }
    static void PlayAGame(bool won) {
        Hub().OnGameStarted(1);
        Hub().OnGameFinished(won, 0);
    }
};

TEST_F(RatePromptTest, ShowsAfterTheSetNumberOfWonGamesAndNeverTwice) {
    const int needed = 3;
    {
        auto run = Launch();
        ASSERT_EQ(Prompt().Settings().requestsBeforePrompt, needed) << "settings/sim_rate_prompt.json";
        const auto ids = Prompt().Recorder().Calls("SetStoreIds");
        ASSERT_EQ(ids.size(), 1u);
        EXPECT_EQ(ids[0]["iosAppId"], "1234567890");
        EXPECT_EQ(ids[0]["googlePlayBundleId"], DeviceInfo::Current().appId);

        PlayAGame(false);  // a lost game asks for nothing
        for (int i = 1; i < needed; ++i)
            PlayAGame(true);
        EXPECT_FALSE(Hub().rateManager->IsShow());
        PlayAGame(true);
        EXPECT_TRUE(Hub().rateManager->IsShow());
        // No interstitial over the prompt.
        ASSERT_TRUE(run->UntilAdsReady());
        Hub().adsManager->ShowInterstitial(nullptr, -1, true);  // the run's first request only arms the ads
        EXPECT_FALSE(Hub().adsManager->IsInterstitial(true));
        ASSERT_TRUE(run->h.Until([] { return !Hub().rateManager->IsShow(); }));  // the player answers later
        EXPECT_TRUE(Hub().adsManager->IsInterstitial(true));

        for (int i = 0; i < 2 * needed; ++i)
            PlayAGame(true);
        EXPECT_EQ(Prompt().Recorder().Count("PromptShown"), 1);
    }
    auto again = Launch();
    for (int i = 0; i < 2 * needed; ++i)
        PlayAGame(true);
    EXPECT_EQ(Prompt().Recorder().Count("PromptShown"), 0) << "not in a later run either";
}

TEST_F(RatePromptTest, WithThePromptSwitchedOffInTheSettingsNothingIsAsked) {
    auto run = Launch(false);
    EXPECT_EQ(Prompt().Recorder().Count("SetStoreIds"), 0) << "the package is left unconfigured";
    for (int i = 0; i < 10; ++i)
        PlayAGame(true);
    EXPECT_EQ(Prompt().Recorder().Count("Show"), 0);
    EXPECT_FALSE(Hub().rateManager->IsShow());
    Hub().rateManager->Show(true);  // a forced request still reaches the package
    EXPECT_TRUE(Hub().rateManager->IsShow());
}

TEST_F(RatePromptTest, PushNotificationsDoNothing) {
    auto run = Launch();
    PushNotificationManager& push = *Hub().pushNotificationManager;
    EXPECT_EQ(push.GetStatus(), "");
    push.DeleteNotification("daily");
    EXPECT_EQ(push.GetStatus(), "");
}

// The game's own level ends in its main scene reach the prompt: its wins count, its losses do not.
class RatePromptInTheGame : public SdkScreens {};

TEST_F(RatePromptInTheGame, TheGamesWinsBringThePromptOnceAndItsLossesNever) {
    engine::PlayerPrefs::SetInt("valuesSet", 1);
    engine::PlayerPrefs::SetInt("level", 2);
    testing_support::GameLaunch run(
        [](engine::World& w) { RegisterPlainLevels(w, {"2", "3", "4", "5", "6", "7", "8", "9"}); });
    ASSERT_TRUE(run.UntilPlaying());
    Hub().qvConfig->RateBoxShow = true;
    auto& prompt = *services::Find<services::SimulatedRatePrompt>();
    const int needed = prompt.Settings().requestsBeforePrompt;
    auto outcome = [] { return engine::FindObjectOfType<TestOutcome>(); };

    for (int i = 0; i < 2; ++i) {
        outcome()->Loose(-3);
        run.Levels().RestartGame();
        ASSERT_TRUE(run.UntilPlaying());
    }
    for (int won = 1; won <= 2 * needed; ++won) {
        SCOPED_TRACE(won);
        outcome()->Win(5);
        EXPECT_EQ(Hub().rateManager->IsShow(), won == needed);
        if (won == needed) {
            ASSERT_TRUE(run.h.Until([] { return !Hub().rateManager->IsShow(); }));  // answered later
        }
        run.Levels().NextScene();
        ASSERT_TRUE(run.UntilPlaying());
    }
    EXPECT_EQ(prompt.Recorder().Count("PromptShown"), 1);
}

class NoInternetTest : public SdkScreens {
protected:
    void TearDown() override {
        RequestManager::URL_PROD.clear();
        SdkScreens::TearDown();
    }
    static NoInternetManager& Screen() { return *Hub().noInternetManager; }
};

TEST_F(NoInternetTest, WithoutAnAddressTheGameCountsAsOnlineAndAsksNothing) {
    auto run = Launch();
    ASSERT_FALSE(RequestManager::IsConfigured());
    run->h.Seconds(70);
    EXPECT_TRUE(Screen().IsInternetReachable());
    EXPECT_FALSE(Screen().IsShown());
    EXPECT_EQ(Hub().requestManager->Pending(), 0u);
}

TEST_F(NoInternetTest, TheScreenBlocksWhileTheServiceIsAwayAndGoesWhenItIsBack) {
    testing_support::LocalPublisherServer server;
    ASSERT_TRUE(server.Running());
    auto run = Launch();
    RequestManager::URL_PROD = server.ApiBase();
    run->h.Seconds(4);  // the first question, answered
    ASSERT_TRUE(run->h.UntilRealTime([] { return Hub().requestManager->Pending() == 0; }));
    EXPECT_FALSE(Screen().IsShown());

    server.Kill();
    run->h.Seconds(31);
    ASSERT_TRUE(run->h.UntilRealTime([] { return Screen().IsShown(); }, 60, 0.1));
    EXPECT_FALSE(Screen().IsInternetReachable());

    ASSERT_TRUE(server.Restart());
    ASSERT_TRUE(run->h.UntilRealTime([] { return !Screen().IsShown(); }, 60, 0.1));

    // While a full-screen ad shows, the connection is not looked at: the screen
    // keeps its state until the ad has gone.
    server.Kill();
    run->h.Seconds(31);
    ASSERT_TRUE(run->h.UntilRealTime([] { return Screen().IsShown(); }, 60, 0.1));
    int done = 0;
    ASSERT_TRUE(ShowAnInterstitial(*run, done));
    ASSERT_TRUE(server.Restart());
    run->h.Seconds(2.5);
    EXPECT_TRUE(Ads().InterstitialVisible());
    EXPECT_TRUE(Screen().IsShown());
    ASSERT_TRUE(run->h.Until([&] { return done == 1; }));
    ASSERT_TRUE(run->h.UntilRealTime([] { return !Screen().IsShown(); }, 60, 0.1));
}

}  // namespace
