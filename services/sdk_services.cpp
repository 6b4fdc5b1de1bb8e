/*
 * Fills a world with simulated SDKs, one for each interface that has no system yet. Settings come
 * from JSON resources, and each record file name found there passes through RecordFileIn before a
 * simulator receives it. An SDK that is already registered is kept, so a replacement has to be
 * added before AddSimulatedServices runs.
 */
#include "services/sdk_services.h"

#include <filesystem>

#include "engine/resources/resources.h"
#include "services/json_settings.h"
#include "services/simulated_ad_mediation.h"
#include "services/simulated_analytics_sdk.h"
#include "services/simulated_attribution_sdk.h"
#include "services/simulated_rate_prompt.h"
#include "services/simulated_social_sdk.h"

namespace services {

namespace {

nlohmann::json LoadSettings(const char* path) {
    if (!engine::Resources::Exists(path)) {
        engine::Log::Warning(std::string("Simulated SDK settings ") + path + " not found; defaults are used");
        return nlohmann::json::object();
    }
    auto json = engine::Resources::LoadJson(path);
    // A load that yields nothing becomes an empty object, so the fields read from it keep their
    // defaults.
    return json ? *json : nlohmann::json::object();
}

}  // namespace

std::string RecordFileIn(const std::string& dataDir, const std::string& name, std::string_view setting) {
    // An empty name means that no file is wanted, so it passes without a warning.
    if (name.empty()) return "";
    // Checked before the join below, because joining an absolute path discards the left side:
    // "/data" joined with "/tmp/x" gives "/tmp/x".
    if (!engine::Resources::IsSafeRelativePath(name)) {
        engine::Log::Warning("Simulated SDK settings: the record file \"" + name + "\" of \"" +
                             std::string(setting) +
                             "\" leaves the data folder; nothing is recorded to a file");
        return "";
    }
    if (dataDir.empty()) {
        engine::Log::Warning("Simulated SDK settings: no data folder for the record file \"" + name +
                             "\" of \"" + std::string(setting) + "\"; nothing is recorded to a file");
        return "";
    }
    return (std::filesystem::path(dataDir) / name).string();
}

void AddSimulatedServices(engine::World& world, const std::string& dataDir) {
    if (!world.GetSystem<IAdMediation>()) {
        AdMediationSettings settings = AdMediationSettings::FromJson(LoadSettings(AD_MEDIATION_SETTINGS));
        // Resolved before the system is added, since its constructor opens the file straight away.
        settings.recordFile = RecordFileIn(dataDir, settings.recordFile, "recordFile");
        world.AddSystem<SimulatedAdMediation>(std::move(settings));
    }
    nlohmann::json attribution;
    bool attributionLoaded = false;
    // Loaded on first use and then shared by the four simulators below, so a missing file is
    // warned about once, and not at all when none of the four has to be added.
    auto attributionSettings = [&]() -> const nlohmann::json& {
        if (!attributionLoaded) {
            attribution = LoadSettings(TRACKING_SETTINGS);
            attributionLoaded = true;
        }
        return attribution;
    };
    auto recordFile = [&](const char* field) {
        // Stays empty when the field is absent or not text, which leads to recording in memory
        // only.
        std::string file;
        ReadSetting(attributionSettings(), field, file, "tracking settings");
        return RecordFileIn(dataDir, file, field);
    };
    if (!world.GetSystem<IAttributionSdk>())
        world.AddSystem<SimulatedAttributionSdk>(recordFile("eventsRecordFile"));
    if (!world.GetSystem<IInstallAttributionSdk>()) {
        world.AddSystem<SimulatedInstallAttributionSdk>(recordFile("installRecordFile"));
    }
    if (!world.GetSystem<IAnalyticsSdk>())
        world.AddSystem<SimulatedAnalyticsSdk>(recordFile("analyticsRecordFile"));
    if (!world.GetSystem<ISocialSdk>()) world.AddSystem<SimulatedSocialSdk>(recordFile("socialRecordFile"));
    if (!world.GetSystem<IRatePrompt>()) {
        RatePromptSettings settings = RatePromptSettings::FromJson(LoadSettings(RATE_PROMPT_SETTINGS));
        settings.recordFile = RecordFileIn(dataDir, settings.recordFile, "recordFile");
        world.AddSystem<SimulatedRatePrompt>(std::move(settings));
    }
}

}  // namespace services
