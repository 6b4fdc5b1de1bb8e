#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "publisher/ad_data.h"
#include "publisher/base_manager.h"
#include "services/ad_mediation.h"

struct QVConfig;
class AnalyticsManager;

// The game's door to advertisements: starts the attribution providers and the
// mediation SDK, keeps one interstitial and one rewarded ad loaded, paces
// interstitials, freezes game time while a full-screen ad is on screen and
// reports ad revenue.
class AdsManager : public BaseManager {
public:
    // Deployment settings (never logged).
    static std::string DATA_PRIVACY_URL;
    static std::string SDK_KEY;

    static constexpr const char* BANNER_PLACEMENT = "MY_BANNER_PLACEMENT";
    static constexpr double REVENUE_THRESHOLD = 0.0001;
    static constexpr float RETRY_DELAY = 2;
    static constexpr float LOADER_SPEED = -270;  // degrees per second

    // Authored: the overlay shown while an interstitial is about to appear,
    // its spinner, and the placeholder behind the banner.
    engine::Ref<engine::GameObject> iInterstitial;
    engine::Ref<engine::GameObject> iLoader;
    engine::Ref<engine::GameObject> iBanner;

    // When 0 or more, replaces the settings' InterstitialInterval.
    float delayInterstitialOverride = -1;

    // action runs when the player is done, or at once when no interstitial may
    // show. delai < 0: no overlay; 0: overlay and ad now; > 0: overlay now, ad
    // after delai seconds. force ignores the pacing delay.
    bool ShowInterstitial(std::function<void()> action, float delai, bool force);
    bool IsInterstitial(bool force) const;
    // action(true) when the reward was granted, action(false) otherwise.
    bool ShowRewarded(std::function<void(bool)> action);
    bool IsRewardBasedVideo() const;
    bool IsInterstitialOrRewardedVisible() const { return rewardedVisible || interstitialVisible; }
    void HideBanner(bool hide);
    void DisplayGDPR();
    // DisplayGDPR has something to open: the consent screen where consent
    // applies, or else an https privacy page.
    bool CanDisplayGDPR() const;
    float GetInterstitialDelay() const;
    void TimeScaleOff();
    void TimeScaleOn();
    std::string GetAppTrackingStatus() const { return ""; }
    AdData OnAdRevenuePaidEvent(const std::string& adUnitId, const services::AdInfo& adInfo) const;
    void InitializeBannerAds();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitConsentAndAds();
    std::string GetInterstitialKey() const;
    std::string GetRewardedKey() const;
    std::string GetBannerKey() const;

    bool RewardedVisible() const { return rewardedVisible; }
    bool InterstitialVisible() const { return interstitialVisible; }
    float DelayInterstitial() const { return delayInterstitial; }
    bool BannerHidden() const { return _bannerHide; }
    // A full-screen request was accepted and its ad has not closed yet.
    bool IsFullscreenPending() const { return interstitialPending || rewardedPending; }
    // The first launch's consent question is open; no ad is set up yet.
    bool AwaitingConsent() const { return awaitingConsent; }
    // A player who has not answered may yet be asked: the mediation SDK has
    // not said where the player is, or it said that a consent dialog applies.
    bool ConsentQuestionPending() const { return sdk && (!_sdkInitialized || _hasDataPrivacy); }
    // A full-screen ad has set the time scale to 0 and will give it back.
    bool HoldsTimeScale() const { return timeScaleOff; }
    const std::map<std::string, double>& TooSmallRevenues() const { return _tooSmallRevenuesKN; }

    void Awake() override;
    void Update() override;
    void OnDestroyNotQuitting() override;

private:
    const QVConfig* Config() const;
    void OnSdkInitialized(const services::SdkConfiguration& configuration);
    void ApplyConsent();
    void ApplyAnalyticsConsent();
    void InitializeAds();
    void LoadInterstitial();
    void LoadRewardedAd();
    void _ShowInterstitial();
    void FinishInterstitial();
    void FinishRewarded(bool rewarded);
    void KorrinRevenue(const services::AdInfo& adInfo);
    void AddAnalyticsEvent(const std::string& name);
    AnalyticsManager* Analytics() const;
    // The analytics session times frames with and without a full-screen ad.
    void TellAnalyticsVisible();
    void RecordImpression(AdKind kind, const std::string& adUnitId, const services::AdInfo& info);
    void PauseMusic();
    void UnPauseMusic();
    static void SetActive(const engine::Ref<engine::GameObject>& go, bool active);

    services::IAdMediation* sdk = nullptr;
    bool rewardedVisible = false;
    bool interstitialVisible = false;
    std::function<void(bool)> aRewarded;
    std::function<void()> aInterstitial;
    bool _finishRewarded = false;
    float delayInterstitial = 0;
    bool _isEnableRewarded = false;
    bool _isEnableInterstitial = false;
    bool _isEnableBanner = false;
    bool _bannerHide = true;
    bool _hasDataPrivacy = false;
    bool _sdkInitialized = false;
    bool _canDisplayInterstitial = false;
    services::SdkConfiguration _sdkConfiguration;
    float _onDisplayTimeScale = 1;
    bool timeScaleOff = false;
    bool interstitialPending = false;
    bool rewardedPending = false;
    bool awaitingConsent = false;  // the consent panel is open before the ads are set up
    std::map<std::string, double> _tooSmallRevenuesKN;
};
