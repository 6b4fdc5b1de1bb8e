#pragma once

#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace services {

enum class AdFormat { Banner, Interstitial, Rewarded };

// The format's name as the mediation SDK reports it in an ad's information.
std::string_view AdFormatName(AdFormat format);

// What the mediation SDK tells about one ad (an impression, a load, a click).
struct AdInfo {
    std::string adUnitId;
    std::string adFormat;  // AdFormatName of its format
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeId;
    double revenue = 0;  // USD for this impression
};

struct AdError {
    int code = 0;
    std::string message;
};

enum class ConsentDialogState { Unknown, Applies, DoesNotApply };

// Handed over when the SDK reports that it is initialised.
struct SdkConfiguration {
    ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
    std::string countryCode;
};

enum class BannerPosition { BottomCenter, TopCenter };

struct FullscreenAdEvents {
    engine::Event<const std::string&, const AdInfo&> loaded;
    engine::Event<const std::string&, const AdError&> loadFailed;
    engine::Event<const std::string&, const AdError&, const AdInfo&> displayFailed;
    engine::Event<const std::string&, const AdInfo&> displayed;
    engine::Event<const std::string&, const AdInfo&> clicked;
    engine::Event<const std::string&, const AdInfo&> hidden;
    engine::Event<const std::string&, const AdInfo&> revenuePaid;
    engine::Event<const std::string&, const AdInfo&> rewardReceived;  // rewarded ads only
};

struct BannerEvents {
    engine::Event<const std::string&, const AdInfo&> loaded;
    engine::Event<const std::string&, const AdError&> loadFailed;
    engine::Event<const std::string&, const AdInfo&> clicked;
    engine::Event<const std::string&, const AdInfo&> revenuePaid;
};

// An ad-mediation SDK: banner, interstitial and rewarded ads behind one
// initialisation, with consent flags and per-format callbacks. Callbacks come
// on the engine's main thread, never from inside the call that caused them.
class IAdMediation {
public:
    virtual ~IAdMediation() = default;

    engine::Event<const SdkConfiguration&> initialized;
    BannerEvents bannerEvents;
    FullscreenAdEvents interstitialEvents;
    FullscreenAdEvents rewardedEvents;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetVerboseLogging(bool enabled) = 0;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual const SdkConfiguration& Configuration() const = 0;

    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;

    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerPlacement(const std::string& adUnitId, const std::string& placement) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

    virtual void ShowMediationDebugger() = 0;
};

}  // namespace services
