/*
 * Runs the banner, interstitial and rewarded ads of the mediation SDK. Awake starts the SDK, whose
 * answer reaches OnSdkInitialized; that asks for consent where needed and only then sets the
 * formats up. From there SDK events drive the work: they load the next ad, freeze the time scale
 * and record impressions and revenue. A full-screen request parks its completion in aInterstitial
 * or aRewarded, and the matching Finish method, called on close or failed display, restores time
 * and music before running it.
 */
#include "publisher/ads_manager.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "publisher/analytics_manager.h"
#include "publisher/device_info.h"
#include "publisher/fb_manager.h"
#include "publisher/firebase_manager.h"
#include "publisher/gdpr_manager.h"
#include "publisher/mmp_manager.h"
#include "publisher/qv_config.h"
#include "publisher/qv_data_manager.h"
#include "publisher/qv_manager.h"
#include "publisher/rate_manager.h"
#include "publisher/sound_manager.h"
#include "services/analytics_sdk.h"
#include "services/sdk_services.h"

std::string AdsManager::DATA_PRIVACY_URL;
std::string AdsManager::SDK_KEY;

namespace {

constexpr const char* NOT_INIT = "[Ads] not init";

}  // namespace

// Null without a hub or settings. The key getters turn that into an empty key, which the set-up
// methods take as a format that is not used.
const QVConfig* AdsManager::Config() const {
    QVManager* hub = qvManager();
    return hub && hub->qvConfig ? hub->qvConfig.get() : nullptr;
}

std::string AdsManager::GetInterstitialKey() const {
    return Config() ? Config()->AndroidInterstitial : "";
}
std::string AdsManager::GetRewardedKey() const {
    return Config() ? Config()->AndroidRewarded : "";
}
std::string AdsManager::GetBannerKey() const {
    return Config() ? Config()->AndroidBanner : "";
}

float AdsManager::GetInterstitialDelay() const {
    // An override of 0 means no wait at all; only a negative one leaves the interval to the
    // settings.
    if (delayInterstitialOverride >= 0) return delayInterstitialOverride;
    return Config() ? Config()->InterstitialInterval : 0;
}

// ---- start-up -------------------------------------------------------------

void AdsManager::Awake() {
    BaseManager::Awake();
    SetActive(iBanner, false);
    SetActive(iInterstitial, false);

    if (GetInterstitialKey().empty() && GetRewardedKey().empty() && GetBannerKey().empty()) {
        QVConfig::LogWarning(NOT_INIT);
        return;
    }
    // The SDK is found before the attribution providers start: until it says
    // where the player is, a player who never answered is not reported.
    sdk = services::Find<services::IAdMediation>();
    // The attribution providers start even when no mediation SDK was found, which is why the test
    // for it comes after this block.
    if (QVManager* hub = qvManager()) {
        if (MmpManager* mmp = hub->mmpManager.Get()) mmp->Init();
    }
    if (!sdk) {
        QVConfig::LogWarning("[Ads] no mediation SDK in this run");
        return;
    }
    // Subscribed before Initialize, so that an SDK answering within that call is still heard.
    sdk->initialized.Add([this](const services::SdkConfiguration& c) { OnSdkInitialized(c); }, this);
    sdk->SetSdkKey(SDK_KEY);
    sdk->SetUserId(QVConfig::deviceKey());
    // Config cannot be null here: without settings all three keys are empty and Awake has already
    // returned.
    sdk->SetVerboseLogging(HasLogCategory(Config()->activeLogs, QVLogCategories::ApplovinMax));
    sdk->Initialize();
}

void AdsManager::OnSdkInitialized(const services::SdkConfiguration& configuration) {
    _sdkConfiguration = configuration;
    _hasDataPrivacy = configuration.consentDialogState == services::ConsentDialogState::Applies;
    _sdkInitialized = true;
    // Where a consent dialog applies, a player who never answered is asked
    // before any advertisement is set up, and the ads wait for the answer.
    QVManager* hub = qvManager();
    QVDataManager* data = hub ? hub->dataManager.Get() : nullptr;
    GdprManager* gdpr = hub ? hub->gdprManager.Get() : nullptr;
    if (_hasDataPrivacy && gdpr && data && !data->HasGdprAnswer()) {
        // Raised before the dialog opens, so that DisplayGDPR does not open a second one over it;
        // the completion lowers it first.
        awaitingConsent = true;
        // The player may answer after this manager is gone, so the completion holds a Ref and does
        // nothing once it is empty.
        engine::Ref<AdsManager> self = this;
        gdpr->Show([self] {
            if (AdsManager* ads = self.Get()) {
                ads->awaitingConsent = false;
                ads->ApplyAnalyticsConsent();
                ads->InitConsentAndAds();
            }
        });
        return;
    }
    // Nothing to ask: analytics and attribution follow the stored answer or its default.
    ApplyAnalyticsConsent();
    InitConsentAndAds();
}

void AdsManager::InitConsentAndAds() {
    // The consent flags reach the SDK before InitializeAds makes the first load requests.
    ApplyConsent();
    InitializeAds();
}

void AdsManager::ApplyConsent() {
    if (!sdk) return;
    QVManager* hub = qvManager();
    QVDataManager* data = hub ? hub->dataManager.Get() : nullptr;
    sdk->SetHasUserConsent(data ? data->GetGdprAds() : true);
    sdk->SetIsAgeRestrictedUser(false);
}

void AdsManager::InitializeAds() {
    QVManager* hub = qvManager();
    QVDataManager* data = hub ? hub->dataManager.Get() : nullptr;
    // Read before any revenue handler is added: KorrinRevenue writes the whole map back on each
    // payment and would otherwise replace the sums kept from earlier with a nearly empty map.
    _tooSmallRevenuesKN = data ? data->GetKorrinRevenue() : std::map<std::string, double>{};
    InitializeBannerAds();
    InitializeInterstitialAds();
    InitializeRewardedAds();
}

void AdsManager::InitializeBannerAds() {
    const std::string unit = GetBannerKey();
    // The enable flag also stops a second set-up, which would add the handlers again and count
    // each event twice.
    if (!sdk || unit.empty() || _isEnableBanner) return;
    _isEnableBanner = true;
    sdk->CreateBanner(unit, services::BannerPosition::BottomCenter);
    sdk->SetBannerPlacement(unit, BANNER_PLACEMENT);
    auto& events = sdk->bannerEvents;
    events.clicked.Add(
        [this](const std::string&, const services::AdInfo&) { AddAnalyticsEvent("banner_click"); }, this);
    events.loaded.Add(
        [this](const std::string&, const services::AdInfo&) { AddAnalyticsEvent("banner_show"); }, this);
    events.revenuePaid.Add(
        [this](const std::string& adUnitId, const services::AdInfo& info) {
            RecordImpression(AdKind::Banner, adUnitId, info);
            KorrinRevenue(info);
        },
        this);
    // Only now, as HideBanner refuses to work until _isEnableBanner is set and the banner has been
    // created.
    if (Config() && Config()->BannerDisplayOnInit) HideBanner(false);
}

void AdsManager::InitializeInterstitialAds() {
    if (!sdk || GetInterstitialKey().empty() || _isEnableInterstitial) return;
    _isEnableInterstitial = true;
    // The first interstitial waits out the interval too, counted from this set-up.
    delayInterstitial = GetInterstitialDelay();
    auto& events = sdk->interstitialEvents;
    events.loadFailed.Add(
        [this](const std::string&, const services::AdError&) {
            // Waiting before the next try keeps a load that fails at once, as it may without a
            // network, from turning into a tight loop.
            Invoke([this] { LoadInterstitial(); }, RETRY_DELAY);
        },
        this);
    events.displayFailed.Add(
        [this](const std::string&, const services::AdError&, const services::AdInfo&) {
            // A failed display frees the waiting caller as a close would.
            FinishInterstitial();
            LoadInterstitial();
        },
        this);
    events.displayed.Add(
        [this](const std::string&, const services::AdInfo&) {
            interstitialVisible = true;
            TellAnalyticsVisible();
            TimeScaleOff();
            AddAnalyticsEvent("interstitial_show");
            if (QVManager* hub = qvManager()) {
                if (QVDataManager* data = hub->dataManager.Get()) data->IncrementInterstitialsNb();
            }
        },
        this);
    events.clicked.Add(
        [this](const std::string&, const services::AdInfo&) { AddAnalyticsEvent("interstitial_click"); },
        this);
    events.hidden.Add(
        [this](const std::string&, const services::AdInfo&) {
            LoadInterstitial();
            // Restarted before the completion runs, so a completion that asks for another
            // interstitial meets the full interval unless it forces the ad.
            delayInterstitial = GetInterstitialDelay();
            FinishInterstitial();
        },
        this);
    events.revenuePaid.Add(
        [this](const std::string& adUnitId, const services::AdInfo& info) {
            // The payment is used twice: whole in the analytics session's impression, and as part
            // of the running sum in KorrinRevenue.
            RecordImpression(AdKind::Interstitial, adUnitId, info);
            KorrinRevenue(info);
        },
        this);
    LoadInterstitial();
}

void AdsManager::InitializeRewardedAds() {
    if (!sdk || GetRewardedKey().empty() || _isEnableRewarded) return;
    _isEnableRewarded = true;
    auto& events = sdk->rewardedEvents;
    // The reward only raises a flag here. The caller hears of it when the ad is hidden, and an ad
    // closed without this event answers false.
    events.rewardReceived.Add([this](const std::string&, const services::AdInfo&) { _finishRewarded = true; },
                              this);
    events.hidden.Add(
        [this](const std::string&, const services::AdInfo&) {
            LoadRewardedAd();
            // Passed by value, so FinishRewarded can clear the flag and still hand the result to
            // the completion.
            FinishRewarded(_finishRewarded);
        },
        this);
    events.loadFailed.Add(
        [this](const std::string&, const services::AdError&) {
            Invoke([this] { LoadRewardedAd(); }, RETRY_DELAY);
        },
        this);
    events.displayFailed.Add(
        [this](const std::string&, const services::AdError&, const services::AdInfo&) {
            // An ad that could not be displayed gives no reward, so the caller gets false instead
            // of waiting for a close that may not come.
            FinishRewarded(false);
            LoadRewardedAd();
        },
        this);
    events.displayed.Add(
        [this](const std::string&, const services::AdInfo&) {
            rewardedVisible = true;
            TellAnalyticsVisible();
            TimeScaleOff();
            AddAnalyticsEvent("rewarded_show");
            if (QVManager* hub = qvManager()) {
                if (QVDataManager* data = hub->dataManager.Get()) data->IncrementRewardedsNb();
            }
        },
        this);
    events.clicked.Add(
        [this](const std::string&, const services::AdInfo&) { AddAnalyticsEvent("rewarded_click"); }, this);
    events.revenuePaid.Add(
        [this](const std::string& adUnitId, const services::AdInfo& info) {
            RecordImpression(AdKind::Rewarded, adUnitId, info);
            KorrinRevenue(info);
        },
        this);
    LoadRewardedAd();
}

void AdsManager::LoadInterstitial() {
    if (sdk) sdk->LoadInterstitial(GetInterstitialKey());
}

void AdsManager::LoadRewardedAd() {
    if (sdk) sdk->LoadRewardedAd(GetRewardedKey());
}

// ---- requests ---------------------------------------------------------------

bool AdsManager::IsInterstitial(bool force) const {
    if (!_canDisplayInterstitial) return false;
    if (!_isEnableInterstitial) return false;
    // Force skips the interval and nothing else: the rating dialog, a pending ad and the SDK's
    // readiness still refuse the request.
    if (delayInterstitial > 0 && !force) return false;
    if (QVManager* hub = qvManager()) {
        if (RateManager* rate = hub->rateManager.Get(); rate && rate->IsShow()) return false;
    }
    // One full-screen ad at a time: a second would save the frozen time scale as the game's.
    if (IsFullscreenPending()) return false;
    return sdk && sdk->IsInterstitialReady(GetInterstitialKey());
}

bool AdsManager::ShowInterstitial(std::function<void()> action, float delai, bool force) {
    if (!IsInterstitial(force)) {
        // A refusal sets this flag again, so switching it off holds back a single request; the
        // next one is judged by the other conditions.
        _canDisplayInterstitial = true;
        // A refused request runs its completion at once, so the caller can put its next step there
        // and need not branch on the result.
        if (action) action();
        return false;
    }
    // A delay of 2 shows this object for two seconds before the ad, 0 shows it and the ad
    // together, and a negative delay shows the ad without it.
    SetActive(iInterstitial, delai >= 0);
    PauseMusic();
    aInterstitial = std::move(action);
    // Raised already for the wait before the ad, not only while it is on screen;
    // FinishInterstitial lowers it.
    interstitialPending = true;
    if (delai <= 0) {
        _ShowInterstitial();
    } else {
        Invoke([this] { _ShowInterstitial(); }, delai);
    }
    return true;
}

void AdsManager::_ShowInterstitial() {
    if (sdk) sdk->ShowInterstitial(GetInterstitialKey());
}

bool AdsManager::IsRewardBasedVideo() const {
    return _isEnableRewarded && sdk && sdk->IsRewardedAdReady(GetRewardedKey());
}

bool AdsManager::ShowRewarded(std::function<void(bool)> action) {
    // The pending ad keeps its own completion; this request is simply not served.
    if (IsFullscreenPending() || !IsRewardBasedVideo()) {
        if (action) action(false);
        return false;
    }
    aRewarded = std::move(action);
    rewardedPending = true;
    PauseMusic();
    // Cleared for each ad, so that a reward left from an earlier one cannot count for this one.
    _finishRewarded = false;
    // Comes last, with the completion and flags in place, in case the SDK reports a failure within
    // the call.
    sdk->ShowRewardedAd(GetRewardedKey());
    return true;
}

void AdsManager::FinishInterstitial() {
    interstitialVisible = false;
    TellAnalyticsVisible();
    TimeScaleOn();
    UnPauseMusic();
    SetActive(iInterstitial, false);
    interstitialPending = false;
    // Moved out first so the completion runs once even if it asks for another ad.
    std::function<void()> action = std::move(aInterstitial);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    aInterstitial = nullptr;
    if (action) action();
}

// Resets all state before running the completion. A completion that calls ShowRewarded fills these
// fields anew, and clearing them afterwards would lose its request.
void AdsManager::FinishRewarded(bool rewarded) {
    rewardedVisible = false;
    TellAnalyticsVisible();
    TimeScaleOn();
    UnPauseMusic();
    rewardedPending = false;
    std::function<void(bool)> action = std::move(aRewarded);
    aRewarded = nullptr;
    _finishRewarded = false;
    if (action) action(rewarded);
}

// ---- time scale, music, banner ---------------------------------------------

void AdsManager::TimeScaleOff() {
    // A second call while frozen would save the 0 set by the first, and TimeScaleOn would then
    // leave the game stopped.
    if (timeScaleOff) return;
    timeScaleOff = true;
    _onDisplayTimeScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0);
}

void AdsManager::TimeScaleOn() {
    // The Finish methods also run for ads that failed before they froze anything; without this
    // test they would write back an outdated scale. A game running at 0.5 gets 0.5 back, not 1.
    if (!timeScaleOff) return;
    timeScaleOff = false;
    engine::Time::SetTimeScale(_onDisplayTimeScale);
}

void AdsManager::PauseMusic() {
    QVManager* hub = qvManager();
    if (SoundManager* sound = hub ? hub->soundManager.Get() : nullptr) sound->PauseMusic();
}

void AdsManager::UnPauseMusic() {
    QVManager* hub = qvManager();
    if (SoundManager* sound = hub ? hub->soundManager.Get() : nullptr) sound->UnPauseMusic();
}

void AdsManager::HideBanner(bool hide) {
    if (!_isEnableBanner || !sdk) {
        QVConfig::LogWarning(NOT_INIT);
        return;
    }
    // Remembered so that DisplayGDPR can tell whether a banner has to come back after the dialog.
    _bannerHide = hide;
    if (hide) {
        sdk->HideBanner(GetBannerKey());
    } else {
        sdk->ShowBanner(GetBannerKey());
    }
    SetActive(iBanner, !hide);
}

bool AdsManager::CanDisplayGDPR() const {
    return _hasDataPrivacy || DATA_PRIVACY_URL.rfind("https://", 0) == 0;
}

// Where no consent dialog applies this opens the privacy page; otherwise it shows the dialog
// again, so that the player can change the answer.
void AdsManager::DisplayGDPR() {
    if (!_hasDataPrivacy) {
        // Only an https page is opened; the address is a deployment setting.
        if (CanDisplayGDPR()) {
            DeviceInfo::Current().OpenUrl(DATA_PRIVACY_URL);
        } else {
            QVConfig::LogWarning("[Ads] no https privacy page is set");
        }
        return;
    }
    QVManager* hub = qvManager();
    GdprManager* gdpr = hub ? hub->gdprManager.Get() : nullptr;
    if (awaitingConsent || (gdpr && gdpr->IsShown())) return;  // already asking
    // Noted before the banner is hidden for the dialog and copied into the completion, so a banner
    // the game had hidden itself stays hidden.
    const bool bannerShown = _isEnableBanner && !_bannerHide;
    if (bannerShown) HideBanner(true);
    engine::Ref<AdsManager> self = this;
    auto completion = [self, bannerShown] {
        AdsManager* ads = self.Get();
        if (!ads) return;
        ads->ApplyAnalyticsConsent();
        ads->ApplyConsent();
        if (bannerShown) {
            ads->HideBanner(true);
            ads->HideBanner(false);
        }
    };
    if (gdpr) {
        gdpr->Show(completion);
    } else {
        // Without a dialog to wait for, the completion runs directly, which also brings back the
        // banner hidden above.
        completion();
    }
}

void AdsManager::ApplyAnalyticsConsent() {
    // The attribution providers, the social network and the analytics SDK follow the analytics answer.
    QVManager* hub = qvManager();
    // Without a hub the answer counts as no.
    const bool analytics = hub && hub->AnalyticsConsent();
    if (MmpManager* mmp = hub ? hub->mmpManager.Get() : nullptr) mmp->SetConsent(analytics);
    if (FBManager* fb = hub ? hub->fbManager.Get() : nullptr) fb->ApplyConsent();
    if (AnalyticsManager* a = Analytics()) {
        // The component is looked up on the analytics manager's own object, so it may be absent.
        if (auto* firebase = a->GetComponent<FirebaseManager>()) firebase->ApplyConsent();
    }
}

// ---- revenue ----------------------------------------------------------------

AdData AdsManager::OnAdRevenuePaidEvent(const std::string& adUnitId, const services::AdInfo& adInfo) const {
    AdData data;
    // Narrowed to float for the session's record; KorrinRevenue adds up the unrounded double.
    data.revenue = static_cast<float>(adInfo.revenue);
    data.country_code = _sdkConfiguration.countryCode;
    data.network_name = adInfo.networkName;
    data.ad_unit_id = adUnitId;
    data.network_placement = adInfo.networkPlacement;
    data.placement = adInfo.placement;
    data.creative_id = adInfo.creativeId;
    return data;
}

// Adds up small payments by format, network and country and sends the sum as one event once it
// reaches REVENUE_THRESHOLD. If that were 0.01, payments of 0.004, 0.004 and 0.003 would send
// nothing twice and then a single 0.011.
void AdsManager::KorrinRevenue(const services::AdInfo& adInfo) {
    const std::string key = adInfo.adFormat + adInfo.networkName + _sdkConfiguration.countryCode;
    double value = adInfo.revenue;
    auto it = _tooSmallRevenuesKN.find(key);
    if (it != _tooSmallRevenuesKN.end()) value += it->second;
    if (value >= REVENUE_THRESHOLD) {
        // A payment that reaches the threshold alone has no stored sum, and erasing the end
        // iterator would be undefined behaviour.
        if (it != _tooSmallRevenuesKN.end()) _tooSmallRevenuesKN.erase(it);
        if (auto* analytics = services::Find<services::IAnalyticsSdk>()) {
            analytics->LogEvent("custom_ad_impression_KN", {{"ad_platform", std::string("AppLovin")},
                                                            {"ad_source", adInfo.networkName},
                                                            {"ad_unit_name", adInfo.adUnitId},
                                                            {"ad_format", adInfo.adFormat},
                                                            {"value", value},
                                                            {"currency", std::string("USD")}});
        }
    } else {
        _tooSmallRevenuesKN[key] = value;
    }
    if (QVManager* hub = qvManager()) {
        // Handed over after each payment, sent or not, so that the data manager's sums match the
        // map that InitializeAds later reads back.
        if (QVDataManager* data = hub->dataManager.Get()) data->SetKorrinRevenue(_tooSmallRevenuesKN);
    }
}

AnalyticsManager* AdsManager::Analytics() const {
    QVManager* hub = qvManager();
    return hub ? hub->analyticsManager.Get() : nullptr;
}

void AdsManager::AddAnalyticsEvent(const std::string& name) {
    if (AnalyticsManager* analytics = Analytics()) analytics->AddEvent(name, 1);
}

void AdsManager::TellAnalyticsVisible() {
    if (AnalyticsManager* analytics = Analytics())
        analytics->SetFullscreenAdVisible(IsInterstitialOrRewardedVisible());
}

void AdsManager::RecordImpression(AdKind kind, const std::string& adUnitId, const services::AdInfo& info) {
    if (AnalyticsManager* analytics = Analytics())
        analytics->AddAd(kind, OnAdRevenuePaidEvent(adUnitId, info));
}

// ---- frame ------------------------------------------------------------------

void AdsManager::Update() {
    if (engine::GameObject* loader = iLoader.Get()) {
        // Multiplied by the frame time, so the loader turns at the same speed at any frame rate.
        loader->transform().Rotate({0, 0, LOADER_SPEED * engine::Time::DeltaTime()});
    }
    // Real time: pacing goes on while an ad holds the game's time scale at 0.
    if (delayInterstitial > 0) delayInterstitial -= engine::Time::UnscaledDeltaTime();
}

void AdsManager::OnDestroyNotQuitting() {
    // Never leave the game frozen behind a manager that is gone.
    TimeScaleOn();
}

void AdsManager::SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    // The indicator objects are optional: an empty Ref is passed over, so callers need no test of
    // their own.
    if (engine::GameObject* g = go.Get()) g->SetActive(active);
}
