#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/game_systems.h"
#include "engine/audio/audio.h"
#include "engine/resources/resources.h"
#include "publisher/ads_manager.h"
#include "publisher/device_info.h"
#include "publisher/qv_data_manager.h"
#include "publisher/qv_manager.h"
#include "tests/support/game_launch.h"

// The game's main scene, headless, with the sounds and sprites made at build
// time, so the SDK's screens and services run as the player gets them.
class SdkScreens : public ::testing::Test {
protected:
    static inline const std::string GENERATED = std::string(ROPESLIDE_BINARY_DIR) + "/generated_assets";

    void SetUp() override {
        testing_support::GameLaunch::ResetRun();
        DeviceInfo::Reset();
        DeviceInfo::Current().testBuild = false;
    }
    void TearDown() override { engine::Resources::SetGeneratedRoot(""); }

    static std::unique_ptr<testing_support::GameLaunch> Launch() {
        GameSystemsOptions options;
        options.generatedAssets = GENERATED;
        auto launch = std::make_unique<testing_support::GameLaunch>(
            [](engine::World& w) { testing_support::GameLaunch::RegisterLevel(w, "1", R"({"name": "1"})"); },
            testing_support::GameLaunch::FastAds(), 1, options);
        launch->h.Frames(2);
        return launch;
    }

    static QVManager& Hub() { return *QVManager::instance; }
    static QVDataManager& Data() { return *Hub().dataManager; }
    static AdsManager& Ads() { return *Hub().adsManager; }
    static engine::NullAudioBackend& Heard() { return *engine::Audio::Current()->Null(); }

    // Shows one interstitial (the run's first request only arms the ads) and waits until it is on screen.
    static bool ShowAnInterstitial(testing_support::GameLaunch& run, int& done) {
        const std::string unit = Ads().GetInterstitialKey();
        if (!run.h.Until([&] { return run.mediation->IsInterstitialReady(unit); })) return false;
        if (!Ads().IsInterstitial(true)) Ads().ShowInterstitial(nullptr, -1, true);  // arms, shows nothing
        if (!Ads().ShowInterstitial([&done] { ++done; }, -1, true)) return false;
        return run.h.Until([] { return Ads().InterstitialVisible(); }, 600);
    }
};
