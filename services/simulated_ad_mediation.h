#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "services/ad_mediation.h"
#include "services/ad_overlay.h"
#include "services/call_recorder.h"

namespace services {

struct SimulatedFormatSettings {
    float showTime = 5;    // seconds an ad stays on screen
    double revenue = 0;    // paid per impression
    int failLoads = 0;     // the next n loads fail
    int failDisplays = 0;  // the next n shows fail
};

// How the simulated mediation SDK behaves, from its JSON settings file.
struct AdMediationSettings {
    float initDelay = 0.2f;
    std::string countryCode = "US";
    bool consentDialogApplies = false;
    float fillRate = 1;  // share of loads that find an ad
    float loadDelay = 0.5f;
    bool rewardGranted = true;  // a rewarded ad watched to the end grants its reward
    std::string networkName = "SimNetwork";
    uint64_t seed = 1;
    std::string recordFile;  // "" = keep the record in memory only
    SimulatedFormatSettings banner{0, 0.00002, 0, 0};
    SimulatedFormatSettings interstitial{5, 0.004, 0, 0};
    SimulatedFormatSettings rewarded{15, 0.01, 0, 0};

    // Missing fields keep their defaults; a field of the wrong type is logged and ignored.
    static AdMediationSettings FromJson(const nlohmann::json& json);
};

// A stand-in for the ad-mediation SDK, stepped by the engine's frame on real
// (unscaled) time: loads finish after a delay, shown ads close through the
// overlay, and every call is recorded.
class SimulatedAdMediation : public IAdMediation, public engine::EngineSystem {
public:
    explicit SimulatedAdMediation(AdMediationSettings settings = {});

    // IAdMediation
    void SetSdkKey(const std::string& key) override;
    void SetUserId(const std::string& userId) override;
    void SetVerboseLogging(bool enabled) override;
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    const SdkConfiguration& Configuration() const override { return configuration; }
    void SetHasUserConsent(bool consent) override;
    void SetIsAgeRestrictedUser(bool restricted) override;
    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerPlacement(const std::string& adUnitId, const std::string& placement) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId) override;
    void ShowMediationDebugger() override;

    // EngineSystem
    void AfterUpdate(float scaledDt, float unscaledDt) override;

    // The window build puts its UI overlay here; headless keeps the default.
    void SetOverlay(std::unique_ptr<IAdOverlay> overlay);
    IAdOverlay& Overlay() { return *overlay; }

    // The player taps the ad on screen.
    void SimulateClick(AdFormat format);
    // The next n loads / shows of this format fail.
    void InjectLoadFailures(AdFormat format, int n) { State(format).loadsLeftToFail = n; }
    void InjectDisplayFailures(AdFormat format, int n) { State(format).displaysLeftToFail = n; }

    AdMediationSettings& Settings() { return settings; }
    const CallRecorder& Recorder() const { return recorder; }
    CallRecorder& Recorder() { return recorder; }
    bool HasUserConsent() const { return hasUserConsent; }
    bool BannerShown() const { return bannerShown; }

private:
    struct FormatState {
        std::string adUnitId;
        bool loading = false;
        bool ready = false;
        bool showing = false;
        int loadsLeftToFail = 0;
        int displaysLeftToFail = 0;
    };
    struct Pending {
        double due;
        std::function<void()> fn;
    };

    FormatState& State(AdFormat format);
    const FormatState& State(AdFormat format) const;
    SimulatedFormatSettings& FormatSettings(AdFormat format);
    FullscreenAdEvents& Events(AdFormat format);
    AdInfo MakeInfo(AdFormat format, const std::string& adUnitId) const;
    void Load(AdFormat format, const std::string& adUnitId);
    void Show(AdFormat format, const std::string& adUnitId);
    void After(double seconds, std::function<void()> fn);
    void RecordEvent(const char* name, AdFormat format, const std::string& adUnitId);

    AdMediationSettings settings;
    SdkConfiguration configuration;
    CallRecorder recorder;
    engine::RandomGenerator random;
    std::unique_ptr<IAdOverlay> overlay;
    FormatState banner, interstitial, rewarded;
    std::string bannerPlacement;
    bool bannerShown = false;
    bool initialized_ = false;
    bool initializing = false;
    bool hasUserConsent = false;
    double now = 0;
    int impressions = 0;
    std::vector<Pending> pending;
    std::vector<Pending> due;
};

}  // namespace services
