/*
 * Sets up a repeatable world for publisher tests and reads back what the simulated SDKs recorded.
 * A test resets the process-wide state first, then constructs a launch, which adds the SDKs to its
 * own world and loads the scene that builds the hub. Hub and ads manager are reached through a
 * static instance, while the event queries read the recorders of that launch's own SDKs.
 */
#include "tests/support/publisher_fixture.h"

#include "content/publisher/sdk_hub_builder.h"
#include "engine/core/time.h"
#include "engine/resources/resources.h"
#include "engine/storage/player_prefs.h"
#include "publisher/ads_manager.h"
#include "publisher/device_info.h"
#include "publisher/qv_manager.h"
#include "publisher/sdk_clock.h"

namespace testing_support {

std::shared_ptr<QVConfig> PublisherConfig() {
    auto config = std::make_shared<QVConfig>();
    config->AndroidInterstitial = "test-interstitial";
    config->AndroidRewarded = "test-rewarded";
    config->AndroidBanner = "test-banner";
    config->MmpAdjustAppToken = "test-app-token";
    config->InterstitialInterval = 10;
    config->ABSamples = {"A", "B"};
    return config;
}

services::AdMediationSettings FastAdMediation() {
    services::AdMediationSettings s;
    s.initDelay = 0.1f;
    s.loadDelay = 0.2f;
    s.interstitial.showTime = 3;
    s.rewarded.showTime = 4;
    return s;
}

void SetPublisherDay(int64_t dayOffset) {
    // One hour past midnight UTC: dayOffset 1 gives 1772323200 + 86400 + 3600 = 1772413200.
    const int64_t now = DAY_ZERO + dayOffset * DAY + 3600;
    // The lambda holds a copy of the time, so the clock stands still until the next Set, however
    // many frames are stepped.
    SdkClock::Set([now] { return now; });
}

void ResetPublisherWorld(int64_t dayOffset) {
    // The store is switched before the wipe, so DeleteAll doesn't act on one that an earlier test
    // had set.
    engine::PlayerPrefs::SetStore(nullptr);
    engine::PlayerPrefs::DeleteAll();
    DeviceInfo::Reset();
    DeviceInfo::Current().testBuild = false;
    engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
    SetPublisherDay(dayOffset);
    AdsManager::SDK_KEY.clear();
    engine::Time::SetTimeScale(1);
}

PublisherLaunch::PublisherLaunch(std::shared_ptr<QVConfig> config, services::AdMediationSettings adSettings,
                                 uint64_t seed)
    : h(seed) {
    // The SDKs join the world before the scene loads, so they are already there when BuildSdkHub
    // runs.
    mediation = &h.world.AddSystem<services::SimulatedAdMediation>(std::move(adSettings));
    attribution = &h.world.AddSystem<services::SimulatedAttributionSdk>();
    install = &h.world.AddSystem<services::SimulatedInstallAttributionSdk>();
    analytics = &h.world.AddSystem<services::SimulatedAnalyticsSdk>();
    social = &h.world.AddSystem<services::SimulatedSocialSdk>();
    // Capturing the shared_ptr by value keeps the config alive for later scene builds, which all
    // share that one object.
    h.world.RegisterScene("main", 0, [config](engine::Scene& scene) { BuildSdkHub(scene, config); });
    engine::SceneManager::LoadScene("main");
}

// Needs a live hub, since the instance is dereferenced without a null check.
QVManager& PublisherLaunch::Hub() const {
    return *QVManager::instance;
}

AdsManager& PublisherLaunch::Ads() const {
    return *QVManager::instance->adsManager;
}

bool PublisherLaunch::UntilAdsReady() {
    return h.Until([this] {
        AdsManager& ads = Ads();
        return mediation->IsInitialized() && mediation->IsInterstitialReady(ads.GetInterstitialKey()) &&
               ads.IsRewardBasedVideo();
    });
}

std::vector<std::string> PublisherLaunch::AttributionEvents() const {
    std::vector<std::string> out;
    for (const auto& line : attribution->Recorder().Calls("SendEvent"))
        out.push_back(line["name"]);
    return out;
}

int PublisherLaunch::AnalyticsCount(const std::string& name) const {
    int n = 0;
    // Names must match exactly, including case; a name never logged gives 0.
    for (const auto& line : analytics->Recorder().Calls("LogEvent"))
        n += line["name"] == name ? 1 : 0;
    return n;
}

}  // namespace testing_support
