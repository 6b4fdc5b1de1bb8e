/*
 * Starts the publisher hub repeatedly in test worlds and checks what a start stores in PlayerPrefs
 * and what reaches the simulated ad, attribution and analytics providers. Stored prefs outlive a
 * PublisherLaunch, so building one after another plays successive launches of one installation,
 * while ResetPublisherWorld begins a new one. Prefs, clock, day and config have to be set before
 * the launch is built, because start-up reads them. Milestones found at start-up leave once the
 * providers have started, so tests run some frames or wait for the ads before they read the
 * events.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/publisher/sdk_hub_builder.h"
#include "engine/storage/player_prefs.h"
#include "publisher/ab_testing_manager.h"
#include "publisher/ads_manager.h"
#include "publisher/device_info.h"
#include "publisher/mmp_manager.h"
#include "publisher/qv_data_manager.h"
#include "publisher/qv_manager.h"
#include "publisher/sdk_clock.h"
#include "tests/support/publisher_fixture.h"

using namespace testing_support;

namespace {

TEST(SdkHub, FreshStartStoresLaunchFirstDayTimestampAndKeepsTheSample) {
    ResetPublisherWorld();
    // Beyond 2038: the first-run stamp must not wrap in 32 bits.
    const int64_t later = int64_t{5'000'000'000};
    // Start-up takes the first-run stamp from this clock, so it is set before the launch. Cut to
    // 32 bits, 5,000,000,000 would turn into 705,032,704, and both the first day and the stamp
    // below would show it.
    SdkClock::Set([later] { return later; });
    std::string sample;
    {
        // The braces end this launch before the later ones are built.
        PublisherLaunch run;
        EXPECT_TRUE(run.h.log.Contains("[Brevlin] QVManager : Initialize !"));
        EXPECT_EQ(engine::PlayerPrefs::GetInt("QV_PLAYER_LAUNCH_COUNT"), 1);
        EXPECT_TRUE(run.Hub().IsFirstTimeAppLaunched());
        EXPECT_EQ(engine::PlayerPrefs::GetString("QV_PLAYER_FIRST_DAY"), "2128-06-11");
        EXPECT_EQ(run.Hub().dataManager->GetStoredTimestamp(), later);
        sample = run.Hub().abTestingManager->GetPlayerSample();
        // The sample is drawn at random, so the test accepts any of the three and remembers which
        // one came.
        EXPECT_TRUE(sample == "1-control" || sample == "1-A" || sample == "1-B") << sample;
        ASSERT_TRUE(run.UntilAdsReady());
        // The providers are ready here, so the empty list means that a first launch on day 0
        // reaches no milestone, not that one is still waiting.
        EXPECT_TRUE(run.AttributionEvents().empty());
    }
    // A later launch with another random stream keeps both the stamp and the sample.
    SdkClock::Set([later] { return later + 500; });
    // Several seeds, because a single redraw could land on the same sample by chance and hide that
    // it was drawn again.
    for (uint64_t seed : {2u, 3u, 4u}) {
        PublisherLaunch run(PublisherConfig(), FastAdMediation(), seed);
        EXPECT_EQ(run.Hub().dataManager->GetStoredTimestamp(), later);
        EXPECT_EQ(run.Hub().dataManager->GetDiffTimestamp(), 500);
        EXPECT_EQ(run.Hub().abTestingManager->GetPlayerSample(), sample);
        EXPECT_FALSE(run.Hub().IsFirstTimeAppLaunched());
    }
}

// Launches on given days (offsets from the first day); the events the
// attribution provider receives at each launch once the providers start.
TEST(SdkHub, LaunchAndRetentionMilestonesAreQueuedOnce) {
    // expected runs parallel to days: expected[i] holds the events of launch i, so both lists need
    // the same length.
    struct Case {
        const char* name;
        int storedLaunches;
        std::vector<int64_t> days;  // one launch per entry
        std::vector<std::vector<std::string>> expected;
        int retentionFlagAfter;
    };
    // With 18 launches stored, the three starts become the 19th, 20th and 21st, and the middle one
    // alone sends an event. Retention needs a launch exactly one day after the first: day 2 sends
    // nothing and leaves the flag at 0, and a second launch on day 1 is silent because the flag is
    // already 1.
    const Case cases[] = {
        {"same day twice", 0, {0, 0}, {{}, {}}, 0},
        {"next day, then again that day", 0, {0, 1, 1}, {{}, {"retention_d1"}, {}}, 1},
        {"two days later", 0, {0, 2}, {{}, {}}, 0},
        {"19th, 20th and 21st launch", 18, {0, 0, 0}, {{}, {"20_game_launch"}, {}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetPublisherWorld();
        if (c.storedLaunches > 0) engine::PlayerPrefs::SetInt("QV_PLAYER_LAUNCH_COUNT", c.storedLaunches);
        for (size_t i = 0; i < c.days.size(); ++i) {
            SetPublisherDay(c.days[i]);
            PublisherLaunch run;
            run.h.Frames(2);
            EXPECT_EQ(run.AttributionEvents(), c.expected[i]) << "launch " << i;
        }
        EXPECT_EQ(engine::PlayerPrefs::GetInt("QV_PLAYER_RETENTION_D1"), c.retentionFlagAfter);
    }
}

TEST(SdkHub, WithoutAdUnitsTheProvidersNeverStartSoNoMilestoneLeaves) {
    ResetPublisherWorld();
    // This start is the 20th, which would send 20_game_launch if the providers ran.
    engine::PlayerPrefs::SetInt("QV_PLAYER_LAUNCH_COUNT", 19);
    auto config = PublisherConfig();
    config->AndroidInterstitial = config->AndroidRewarded = config->AndroidBanner = "";
    PublisherLaunch run(config);
    run.h.Frames(10);
    EXPECT_FALSE(run.Hub().mmpManager->IsInit());
    EXPECT_EQ(run.attribution->Recorder().Count("Connect"), 0);
    EXPECT_TRUE(run.AttributionEvents().empty());
    // The launch is counted whether or not the providers start.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("QV_PLAYER_LAUNCH_COUNT"), 20);
}

TEST(SdkHub, ADayOneMilestoneThatCouldNotLeaveIsSentByTheNextLaunchThatDay) {
    ResetPublisherWorld();
    { PublisherLaunch firstDay; }
    SetPublisherDay(1);
    {
        auto config = PublisherConfig();
        config->AndroidInterstitial = config->AndroidRewarded = config->AndroidBanner = "";
        PublisherLaunch noAdUnits(config);
        noAdUnits.h.Frames(10);
        EXPECT_TRUE(noAdUnits.AttributionEvents().empty());
        // The day-one flag marks an event that was sent, not one that came due. It stays 0 here,
        // and that is what lets the next launch on the same day send the event.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("QV_PLAYER_RETENTION_D1"), 0);
    }
    PublisherLaunch again;
    again.h.Frames(2);
    EXPECT_EQ(again.AttributionEvents(), (std::vector<std::string>{"retention_d1"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("QV_PLAYER_RETENTION_D1"), 1);
}

TEST(SdkHub, ReleaseBuildsDropDebugLogsEvenWhenTheRetentionCheckStopsEarly) {
    for (bool testBuild : {false, true}) {
        SCOPED_TRACE(testBuild ? "test build" : "release build");
        ResetPublisherWorld(1);
        // Set before the launch, since start-up decides from it whether the debug logs stay on.
        DeviceInfo::Current().testBuild = testBuild;
        // Day-1 flag already set: the milestone step has nothing left to do.
        engine::PlayerPrefs::SetInt("QV_PLAYER_RETENTION_D1", 1);
        auto config = PublisherConfig();
        config->activeLogs = QVLogCategories::BVRequests | QVLogCategories::ApplovinMax;
        config->ABDebugLog = true;
        PublisherLaunch run(config);
        run.h.Frames(2);
        // Start-up switches the logs off in the hub's config, so the test reads that one after the
        // launch.
        const QVConfig& live = *run.Hub().qvConfig;
        EXPECT_EQ(live.activeLogs == QVLogCategories::None, !testBuild);
        EXPECT_EQ(live.ABDebugLog, testBuild);
        bool sampleLogged = false;
        // rfind with position 0 matches at the start of the message alone, which makes this a
        // prefix test.
        for (const auto& e : run.h.log.Entries())
            sampleLogged |= e.message.rfind("[AB Testing] : 1-", 0) == 0;
        EXPECT_EQ(sampleLogged, testBuild);
        const auto verbose = run.mediation->Recorder().Calls("SetVerboseLogging");
        // The ad SDK is told its log level once in both builds, also when the answer is off.
        ASSERT_EQ(verbose.size(), 1u);
        EXPECT_EQ(verbose[0]["enabled"], testBuild);
    }
}

TEST(SdkHub, ALaterHubCopyRemovesItselfWithoutCountingALaunch) {
    ResetPublisherWorld();
    PublisherLaunch run;
    QVManager* first = QVManager::instance.Get();
    // The level scene brings a complete hub of its own, as a scene does when the hub is built into
    // it.
    run.h.world.RegisterScene("level", 1,
                              [](engine::Scene& scene) { BuildSdkHub(scene, PublisherConfig()); });
    engine::SceneManager::LoadScene("level");
    run.h.Frames(2);
    EXPECT_EQ(QVManager::instance.Get(), first);
    EXPECT_EQ(engine::FindObjectsOfType<QVManager>(true).size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<AdsManager>(true).size(), 1u);
    // Still 1: the copy has to go before it counts a launch or initializes the ad SDK a second
    // time.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("QV_PLAYER_LAUNCH_COUNT"), 1);
    EXPECT_EQ(run.mediation->Recorder().Count("Initialize"), 1);
}

TEST(SdkHub, GameReportsCountOneGamePerStartFinishPair) {
    ResetPublisherWorld();
    PublisherLaunch run;
    ASSERT_TRUE(run.UntilAdsReady());
    QVManager& hub = run.Hub();

    // Without a start before it, a finish changes no count.
    hub.OnGameFinished(true, 0);  // no start yet: ignored
    EXPECT_EQ(hub.dataManager->GetLevelPlayed(), 0);

    // The second start falls into a game that is already open, and the first finish closes that
    // game, so the second finish is ignored like the one above. Two starts and two finishes make
    // one game.
    hub.OnGameStarted(3);
    hub.OnGameStarted(3);
    EXPECT_TRUE(hub.HasGameStarted());
    hub.OnGameFinished(true, 0);
    hub.OnGameFinished(true, 0);
    EXPECT_FALSE(hub.HasGameStarted());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("QV_PLAYER_GAME_COUNT"), 1);
    EXPECT_EQ(hub.dataManager->GetLevelPlayed(), 1);
    EXPECT_EQ(hub.dataManager->GetLevelWon(), 1);
    const auto events = run.AttributionEvents();
    EXPECT_EQ(events, (std::vector<std::string>{"1_level_played", "level_finished"}));
    // Analytics receives the same events under names that begin with qv_.
    EXPECT_EQ(run.AnalyticsCount("qv_1_level_played"), 1);
    EXPECT_EQ(run.AnalyticsCount("qv_level_finished"), 1);
}

TEST(SdkHub, StartUpSurvivesADamagedStore) {
    ResetPublisherWorld();
    // Three kinds of damage: JSON cut short, a date in another format, and text where a number
    // belongs. The last one reads as 0.
    engine::PlayerPrefs::SetString("KORRIN_REVENUE1", "{\"interstitial\": 0.00");
    engine::PlayerPrefs::SetString("QV_PLAYER_FIRST_DAY", "31/12/2025");
    engine::PlayerPrefs::SetString("TIMESTAMP1", "yesterday");
    auto config = PublisherConfig();
    config->AndroidBanner = "";  // its paid loads would fill the revenue map
    PublisherLaunch run(config);
    ASSERT_TRUE(run.UntilAdsReady());
    EXPECT_TRUE(run.Ads().TooSmallRevenues().empty());
    EXPECT_TRUE(
        run.h.log.Contains("[Brevlin] stored value of KORRIN_REVENUE1 is not valid; the default is used"));
    EXPECT_TRUE(run.h.log.Contains(
        "[Brevlin] stored first day \"31/12/2025\" is not a date; no retention milestone"));
    EXPECT_EQ(run.Hub().dataManager->GetStoredTimestamp(), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("QV_PLAYER_RETENTION_D1"), 0);
}

TEST(SdkHub, AttributionProvidersStartOnceAndKeepTheirKeysOutOfLogs) {
    ResetPublisherWorld();
    // Makes this the 20th launch, so there is a milestone to show whether events leave once or
    // twice.
    engine::PlayerPrefs::SetInt("QV_PLAYER_LAUNCH_COUNT", 19);
    auto config = PublisherConfig();
    config->TenjinApiKey = "TENJINSECRETKEY0123456789ABCDEFG";
    config->MmpAdjustAppToken = "adjust-secret-token";
    PublisherLaunch run(config);
    ASSERT_TRUE(run.UntilAdsReady());  // the ad SDK has said that no consent question applies
    MmpManager& mmp = *run.Hub().mmpManager;
    int announced = 0;
    // The listener joins after the providers have started, so a count above 0 would mean that Init
    // ran its start again.
    mmp.OnMmpsInit.Add([&] { ++announced; });
    mmp.Init();
    EXPECT_EQ(announced, 0);  // started once already by the ads manager
    EXPECT_TRUE(run.install->IsStarted());
    EXPECT_TRUE(run.attribution->IsConnected());
    EXPECT_EQ(run.AttributionEvents(), (std::vector<std::string>{"20_game_launch"}));
    // Keys reach the providers but neither the log nor the record.
    for (const auto& e : run.h.log.Entries()) {
        EXPECT_EQ(e.message.find("TENJINSECRET"), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find("adjust-secret"), std::string::npos) << e.message;
    }
    // The records hold the length of a key in place of its text, here 32 and 19 characters, which
    // still shows that the complete key arrived.
    EXPECT_EQ(run.attribution->Recorder().Calls("Connect")[0]["keyLength"], 32);
    EXPECT_EQ(run.install->Recorder().Calls("Start")[0]["tokenLength"], 19);
    EXPECT_EQ(nlohmann::json(run.install->Recorder().Lines()).dump().find("adjust-secret"),
              std::string::npos);
}

TEST(SdkHub, MissingAppTokenLeavesTheInstallProviderUnstarted) {
    ResetPublisherWorld();
    auto config = PublisherConfig();
    config->MmpAdjustAppToken = "";
    PublisherLaunch run(config);
    run.h.Frames(2);
    EXPECT_TRUE(run.h.log.Contains("[ADJUST] you active adjust but you forget the AppToken"));
    // The missing token stops the install provider alone; the attribution provider connects as
    // usual.
    EXPECT_FALSE(run.install->IsStarted());
    EXPECT_TRUE(run.attribution->IsConnected());
}

}  // namespace
