/*
 * Checks how the SDK's settings are read and what of them reaches a running hub. The first test
 * builds the hub from the shipped asset in a bare world and watches the log while it starts. The
 * others parse small JSON values to pin down defaults, wrongly typed fields and keys taken from
 * the environment, and the last one carries its parsed config on into a full launch. Static keys
 * and environment variables outlive a test, so the variables are removed as soon as they have been
 * read.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/publisher/sdk_hub_builder.h"
#include "engine/core/world.h"
#include "publisher/ads_manager.h"
#include "publisher/qv_config.h"
#include "publisher/qv_manager.h"
#include "publisher/tenjin_manager.h"
#include "services/sdk_services.h"
#include "services/simulated_ad_mediation.h"
#include "tests/support/publisher_fixture.h"

using namespace testing_support;

namespace {

TEST(SdkSettings, TheGameAssetStartsTheHubWithItsValues) {
    ResetPublisherWorld();
    Harness h;
    h.world.RegisterScene("main", 0, [](engine::Scene& scene) { BuildSdkHub(scene); });
    engine::SceneManager::LoadScene("main");
    // The shipped asset leaves the app token to the deployment's environment
    // and has no social network application.
    for (const auto& e : h.log.Entries()) {
        // Both exemptions compare the whole message, so any other entry at warning level or above
        // still fails the test.
        if (e.message == "[ADJUST] you active adjust but you forget the AppToken") continue;
        if (e.message == "[Brevlin][CONFIG][Facebook] not init") continue;
        EXPECT_LT(e.level, engine::LogLevel::Warning) << e.message;
    }
    QVManager& hub = *QVManager::instance;
    const QVConfig& config = *hub.qvConfig;
    EXPECT_TRUE(config.SoundEffect && config.SoundMusic && config.Vibration);
    EXPECT_FALSE(config.AndroidInterstitial.empty() || config.AndroidRewarded.empty() ||
                 config.AndroidBanner.empty());
    EXPECT_FLOAT_EQ(hub.adsManager->GetInterstitialDelay(), 20);
    // The game controller's start-up value, set before the SDK reports itself ready.
    hub.qvConfig->InterstitialInterval = 10;

    auto* sdk = h.world.GetSystem<services::SimulatedAdMediation>();
    ASSERT_NE(sdk, nullptr);
    ASSERT_TRUE(h.Until([&] { return hub.adsManager->IsRewardBasedVideo(); }));
    // A remaining delay between 9 and 10 shows that the new interval of 10 is in force instead of
    // the asset's 20, and that less than a second of it has passed. A range is needed because
    // frames ran during the wait.
    EXPECT_GT(hub.adsManager->DelayInterstitial(), 9);
    EXPECT_LE(hub.adsManager->DelayInterstitial(), 10);
    EXPECT_NE(services::Find<services::IAnalyticsSdk>(), nullptr);
}

TEST(SdkSettings, NewAssetDefaultsAndBadFields) {
    Harness h;
    // A null JSON value has no fields at all, so what comes back is the defaults alone.
    const QVConfig fresh = QVConfig::FromJson(nlohmann::json());
    EXPECT_FLOAT_EQ(fresh.InterstitialInterval, 20);
    EXPECT_TRUE(fresh.ABDebugLog && fresh.MmpAdjust && fresh.MmpTenjin && fresh.BannerDisplayOnInit);
    EXPECT_EQ(fresh.ABVersion, 1);
    EXPECT_STREQ(QVConfig::VERSION, "1.33.1");

    const QVConfig c = QVConfig::FromJson(nlohmann::json::parse(
        R"({"InterstitialInterval": "often", "ABSamples": [" A ", 3, "B"], "activeLogs": 6, "AndroidBanner": "b"})"));
    EXPECT_FLOAT_EQ(c.InterstitialInterval, 20);
    EXPECT_TRUE(
        h.log.Contains("settings/qv_config.json: the setting \"InterstitialInterval\" has the wrong type; "
                       "its default is used"));
    // A wrong element costs only itself: the number 3 is dropped, and the strings around it are
    // kept in order with their spaces.
    EXPECT_EQ(c.ABSamples, (std::vector<std::string>{" A ", "B"}));
    // The value 6 is a bit mask, 2 + 4, so two categories are on and the third one checked is off.
    EXPECT_TRUE(HasLogCategory(c.activeLogs, QVLogCategories::BVRequests));
    EXPECT_TRUE(HasLogCategory(c.activeLogs, QVLogCategories::ApplovinMax));
    EXPECT_FALSE(HasLogCategory(c.activeLogs, QVLogCategories::BVResourceLoad));
    EXPECT_EQ(c.AndroidBanner, "b");
}

TEST(SdkSettings, KeysComeFromTheEnvironmentOverTheFile) {
    ResetPublisherWorld();
    setenv("QV_SDK_KEY", "env-sdk-key", 1);
    setenv("QV_TENJIN_API_KEY", "ENVAPIKEY", 1);
    setenv("QV_ADJUST_APP_TOKEN", "", 1);  // empty: the file's value stays
    // The environment is read during this call and the values are copied into the config, so the
    // variables can go right after it. The launch further down then gets its keys from the config
    // alone.
    const QVConfig c = QVConfig::FromJson(nlohmann::json::parse(
        R"({"SdkKey": "file-key", "TenjinApiKey": "FILEKEY", "MmpAdjustAppToken": "file-token"})"));
    unsetenv("QV_SDK_KEY");
    unsetenv("QV_TENJIN_API_KEY");
    unsetenv("QV_ADJUST_APP_TOKEN");
    EXPECT_EQ(c.SdkKey, "env-sdk-key");
    EXPECT_EQ(c.TenjinApiKey, "ENVAPIKEY");
    EXPECT_EQ(c.MmpAdjustAppToken, "file-token");

    auto config = std::make_shared<QVConfig>(c);
    config->AndroidInterstitial = "i";
    PublisherLaunch run(config);
    EXPECT_EQ(AdsManager::SDK_KEY, "env-sdk-key");
    EXPECT_EQ(TenjinManager::API_KEY, "ENVAPIKEY");
    // The recorder holds the key's length, not its text: "env-sdk-key" has 11 characters.
    EXPECT_EQ(run.mediation->Recorder().Calls("SetSdkKey")[0]["length"], 11);
}

}  // namespace
