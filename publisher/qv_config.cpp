/*
 * Builds the SDK settings in layers: the defaults of the fields, then the values of the JSON
 * asset, then environment variables, which win over both. Create loads the asset and hands it to
 * FromJson, which reads field by field and finishes with ApplyEnvironment. A missing asset or one
 * that is not an object still gives a complete configuration, made of defaults and environment
 * values.
 */
#include "publisher/qv_config.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "publisher/device_info.h"
#include "services/json_settings.h"

namespace {

// Names the settings in messages; the asset is loaded through RESOURCE, so a change here does not
// change what is read.
constexpr const char* SOURCE = "settings/qv_config.json";

template <typename T>
void Read(const nlohmann::json& json, const char* field, T& out) {
    services::ReadSetting(json, field, out, SOURCE);
}

// T is deduced from out, lo and hi together, so the bounds must have exactly the field's type: a
// float field needs 0.0f, and a plain 0 would not compile.
template <typename T>
void Read(const nlohmann::json& json, const char* field, T& out, T lo, T hi) {
    services::ReadSetting(json, field, out, SOURCE, lo, hi);
}

void ReadStrings(const nlohmann::json& json, const char* field, std::vector<std::string>& out) {
    auto it = json.find(field);
    // An absent or null setting keeps the default silently; only a value of another type is worth
    // a warning.
    if (it == json.end() || it->is_null()) return;
    if (!it->is_array()) {
        engine::Log::Warning(std::string(SOURCE) + ": the setting \"" + field +
                             "\" has the wrong type; its default is used");
        return;
    }
    // Cleared only once the value is known to be an array. The list replaces the default rather
    // than adding to it, so [] gives an empty list.
    out.clear();
    for (const auto& item : *it) {
        // Items that are not texts are dropped one by one: ["A", 3, "B"] gives "A" and "B".
        if (item.is_string()) out.push_back(item.get<std::string>());
    }
}

void ReadNotifications(const nlohmann::json& json, std::vector<Notification>& out) {
    auto it = json.find("NotificationsAuto");
    // Anything but an array leaves the list as it was, without a warning.
    if (it == json.end() || !it->is_array()) return;
    for (const auto& item : *it) {
        // Made anew for each item, so a field that one notification lacks takes its default and
        // not the value of the notification before it.
        Notification n;
        services::ReadSetting(item, "key", n.key, SOURCE);
        services::ReadSetting(item, "title", n.title, SOURCE);
        services::ReadSetting(item, "message", n.message, SOURCE);
        // The upper bound is 525600 minutes, a year of 365 days.
        services::ReadSetting(item, "minutes", n.minutes, SOURCE, 0, 60 * 24 * 365);
        services::ReadSetting(item, "repeats", n.repeats, SOURCE);
        services::ReadSetting(item, "optionAlert", n.optionAlert, SOURCE);
        services::ReadSetting(item, "optionSound", n.optionSound, SOURCE);
        services::ReadSetting(item, "optionBadge", n.optionBadge, SOURCE);
        services::ReadSetting(item, "numberBadge", n.numberBadge, SOURCE, 0, 9999);
        out.push_back(std::move(n));
    }
}

void FromEnvironment(const char* name, std::string& out) {
    // An empty variable counts as unset, so the environment can replace a setting but not blank
    // it.
    if (const char* value = std::getenv(name); value && *value) out = value;
}

}  // namespace

std::string QVConfig::deviceKey() {
    return DeviceInfo::Current().uniqueId;
}

std::string QVConfig::GetAndroidId() {
    return DeviceInfo::Current().appId;
}

void QVConfig::LogWarning(std::string_view message) {
    engine::Log::Warning("[Brevlin][CONFIG]" + std::string(message));
}

QVConfig QVConfig::FromJson(const nlohmann::json& json) {
    QVConfig c;
    if (json.is_object()) {
        Read(json, "gameQvId", c.gameQvId);
        Read(json, "Vibration", c.Vibration);
        Read(json, "VibrationDebugLog", c.VibrationDebugLog);
        Read(json, "SoundEffect", c.SoundEffect);
        Read(json, "SoundMusic", c.SoundMusic);
        Read(json, "NotifAuthorizationAlert", c.NotifAuthorizationAlert);
        Read(json, "NotifAuthorizationBadge", c.NotifAuthorizationBadge);
        Read(json, "NotifAuthorizationSound", c.NotifAuthorizationSound);
        ReadNotifications(json, c.NotificationsAuto);
        Read(json, "ABVersion", c.ABVersion, 0, 1000000);
        Read(json, "ABForcedSample", c.ABForcedSample);
        ReadStrings(json, "ABSamples", c.ABSamples);
        Read(json, "ABDebugLog", c.ABDebugLog);
        Read(json, "RateBoxShow", c.RateBoxShow);
        Read(json, "BannerDisplayOnInit", c.BannerDisplayOnInit);
        Read(json, "BannerDisplayOnInitEditor", c.BannerDisplayOnInitEditor);
        Read(json, "InterstitialInterval", c.InterstitialInterval, 0.0f, 3600.0f);
        // Read as a plain number and converted to the enum only when ReadSetting reports success;
        // otherwise activeLogs keeps its default.
        int logs = 0;
        if (services::ReadSetting(json, "activeLogs", logs, SOURCE, 0, 7))
            c.activeLogs = static_cast<QVLogCategories>(logs);
        Read(json, "Name", c.Name);
        Read(json, "FbAppId", c.FbAppId);
        Read(json, "FbClientToken", c.FbClientToken);
        Read(json, "appleId", c.appleId);
        Read(json, "MmpAdjust", c.MmpAdjust);
        Read(json, "MmpAdjustAppToken", c.MmpAdjustAppToken);
        Read(json, "MmpTenjin", c.MmpTenjin);
        Read(json, "IosInterstitial", c.IosInterstitial);
        Read(json, "IosRewarded", c.IosRewarded);
        Read(json, "IosBanner", c.IosBanner);
        Read(json, "AndroidInterstitial", c.AndroidInterstitial);
        Read(json, "AndroidRewarded", c.AndroidRewarded);
        Read(json, "AndroidBanner", c.AndroidBanner);
        Read(json, "SdkKey", c.SdkKey);
        Read(json, "TenjinApiKey", c.TenjinApiKey);
        Read(json, "DataPrivacyUrl", c.DataPrivacyUrl);
        Read(json, "UrlProd", c.UrlProd);
        Read(json, "UrlDev", c.UrlDev);
        Read(json, "DevMode", c.DevMode);
    } else if (!json.is_null()) {
        engine::Log::Warning(std::string(SOURCE) + ": not a JSON object; defaults are used");
    }
    // Runs whatever the JSON was, so environment values also apply on top of pure defaults. It has
    // to follow the reads above, which would otherwise overwrite them.
    c.ApplyEnvironment();
    return c;
}

std::shared_ptr<QVConfig> QVConfig::Create() {
    std::optional<nlohmann::json> json;
    if (engine::Resources::Exists(RESOURCE)) {
        json = engine::Resources::LoadJson(RESOURCE);
    } else {
        engine::Log::Warning(std::string("The SDK settings asset ") + RESOURCE +
                             " is missing; defaults are used");
    }
    // No JSON, whether the asset is missing or LoadJson gave nothing, becomes a null value, which
    // FromJson accepts without a warning of its own.
    return std::make_shared<QVConfig>(FromJson(json ? *json : nlohmann::json()));
}

void QVConfig::ApplyEnvironment() {
    FromEnvironment("QV_SDK_KEY", SdkKey);
    FromEnvironment("QV_TENJIN_API_KEY", TenjinApiKey);
    FromEnvironment("QV_ADJUST_APP_TOKEN", MmpAdjustAppToken);
    FromEnvironment("QV_FB_CLIENT_TOKEN", FbClientToken);
    FromEnvironment("QV_DATA_PRIVACY_URL", DataPrivacyUrl);
    FromEnvironment("QV_URL_PROD", UrlProd);
    FromEnvironment("QV_URL_DEV", UrlDev);
    // Just "1" switches the mode on. Another non-empty value, "0" or "true" alike, switches it off
    // even if the JSON had it on; an unset or empty variable leaves the JSON's choice.
    if (const char* dev = std::getenv("QV_DEV_MODE"); dev && *dev) DevMode = std::string_view(dev) == "1";
}
