#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "publisher/qv_config.h"
#include "services/simulated_ad_mediation.h"
#include "services/simulated_analytics_sdk.h"
#include "services/simulated_attribution_sdk.h"
#include "services/simulated_social_sdk.h"
#include "tests/support/harness.h"

class QVManager;
class AdsManager;

namespace testing_support {

// 2026-03-01 00:00 UTC and one calendar day, for posing as another day.
inline constexpr int64_t DAY_ZERO = 1772323200;
inline constexpr int64_t DAY = 86400;

// Settings with every ad unit set and the game's 10 s pacing.
std::shared_ptr<QVConfig> PublisherConfig();
// Quick loads, short shows, no injected failures.
services::AdMediationSettings FastAdMediation();

// A clean device for a test: empty store, default device (a release build),
// the SDK clock at DAY_ZERO + dayOffset, assets from the source tree.
void ResetPublisherWorld(int64_t dayOffset = 0);
void SetPublisherDay(int64_t dayOffset);

// One launch of the application: a headless world with the simulated SDKs and
// a main scene holding the SDK hub. The store (PlayerPrefs) outlives it, so
// consecutive launches see each other's data.
class PublisherLaunch {
public:
    explicit PublisherLaunch(std::shared_ptr<QVConfig> config = PublisherConfig(),
                             services::AdMediationSettings adSettings = FastAdMediation(), uint64_t seed = 1);

    Harness h;
    services::SimulatedAdMediation* mediation = nullptr;
    services::SimulatedAttributionSdk* attribution = nullptr;
    services::SimulatedInstallAttributionSdk* install = nullptr;
    services::SimulatedAnalyticsSdk* analytics = nullptr;
    services::SimulatedSocialSdk* social = nullptr;

    QVManager& Hub() const;
    AdsManager& Ads() const;

    // Steps until the SDK reported itself initialised and both full-screen ads are loaded.
    bool UntilAdsReady();
    // Attribution events the event provider received, in order.
    std::vector<std::string> AttributionEvents() const;
    // Analytics-SDK events by name.
    int AnalyticsCount(const std::string& name) const;
};

}  // namespace testing_support
