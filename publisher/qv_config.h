#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

// Log categories of the SDK (flags).
enum class QVLogCategories : int { None = 0, BVResourceLoad = 1, BVRequests = 2, ApplovinMax = 4 };

inline QVLogCategories operator|(QVLogCategories a, QVLogCategories b) {
    return static_cast<QVLogCategories>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasLogCategory(QVLogCategories set, QVLogCategories category) {
    return (static_cast<int>(set) & static_cast<int>(category)) != 0;
}

struct Notification {
    std::string key;
    std::string title;
    std::string message;
    int minutes = 0;
    bool repeats = false;
    bool optionAlert = false;
    bool optionSound = false;
    bool optionBadge = false;
    int numberBadge = 0;
};

// The SDK's settings: feature switches, the A/B test, ad pacing and units,
// attribution providers and log categories. Keys and tokens are settings
// too, read from the settings file or the environment, and never logged.
struct QVConfig {
    static constexpr const char* VERSION = "1.33.1";
    static constexpr const char* RESOURCE = "settings/qv_config.json";

    std::string gameQvId;
    bool Vibration = false;
    bool VibrationDebugLog = false;
    bool SoundEffect = false;
    bool SoundMusic = false;
    bool NotifAuthorizationAlert = true;
    bool NotifAuthorizationBadge = true;
    bool NotifAuthorizationSound = true;
    std::vector<Notification> NotificationsAuto;
    int ABVersion = 1;
    std::string ABForcedSample;
    std::vector<std::string> ABSamples;
    bool ABDebugLog = true;
    bool RateBoxShow = false;
    bool BannerDisplayOnInit = true;
    bool BannerDisplayOnInitEditor = true;
    float InterstitialInterval = 20;
    QVLogCategories activeLogs = QVLogCategories::None;
    std::string Name;
    std::string FbAppId;
    std::string FbClientToken;
    std::string appleId;
    bool MmpAdjust = true;
    std::string MmpAdjustAppToken;
    bool MmpTenjin = true;
    std::string IosInterstitial, IosRewarded, IosBanner;
    std::string AndroidInterstitial, AndroidRewarded, AndroidBanner;

    // Deployment settings of the ads and attribution SDKs.
    std::string SdkKey;          // the mediation SDK's key
    std::string TenjinApiKey;    // the event attribution provider's API key
    std::string DataPrivacyUrl;  // the publisher's privacy page

    // The publisher's game API: base addresses ending in "/v" (the API version
    // follows). Empty production address: the SDK sends nothing. DevMode sends
    // to the development server instead.
    std::string UrlProd;
    std::string UrlDev;
    bool DevMode = false;

    // The device's unique identifier and the application identifier.
    static std::string deviceKey();
    static std::string GetAndroidId();
    // "[Brevlin][CONFIG]" followed by message.
    static void LogWarning(std::string_view message);

    // Fields present in json replace the defaults; wrong types are logged and
    // skipped. The environment then overrides the keys and tokens.
    static QVConfig FromJson(const nlohmann::json& json);
    // The settings asset, or the defaults (with a log line) when it is missing or bad.
    static std::shared_ptr<QVConfig> Create();
    // QV_SDK_KEY, QV_TENJIN_API_KEY, QV_ADJUST_APP_TOKEN, QV_FB_CLIENT_TOKEN, QV_DATA_PRIVACY_URL,
    // QV_URL_PROD, QV_URL_DEV, QV_DEV_MODE (1 = on, 0 = off).
    void ApplyEnvironment();
};
