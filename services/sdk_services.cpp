#include "services/sdk_services.h"

#include "engine/resources/resources.h"
#include "services/json_settings.h"
#include "services/simulated_ad_mediation.h"
#include "services/simulated_analytics_sdk.h"
#include "services/simulated_attribution_sdk.h"
#include "services/simulated_social_sdk.h"

namespace services {

namespace {

nlohmann::json LoadSettings(const char* path) {
    if (!engine::Resources::Exists(path)) {
        engine::Log::Warning(std::string("Simulated SDK settings ") + path + " not found; defaults are used");
        return nlohmann::json::object();
    }
    auto json = engine::Resources::LoadJson(path);
    return json ? *json : nlohmann::json::object();
}

}  // namespace

void AddSimulatedServices(engine::World& world) {
    if (!world.GetSystem<IAdMediation>()) {
        world.AddSystem<SimulatedAdMediation>(
            AdMediationSettings::FromJson(LoadSettings(AD_MEDIATION_SETTINGS)));
    }
    nlohmann::json attribution;
    bool attributionLoaded = false;
    auto attributionSettings = [&]() -> const nlohmann::json& {
        if (!attributionLoaded) {
            attribution = LoadSettings(TRACKING_SETTINGS);
            attributionLoaded = true;
        }
        return attribution;
    };
    auto recordFile = [&](const char* field) {
        std::string file;
        ReadSetting(attributionSettings(), field, file, "tracking settings");
        return file;
    };
    if (!world.GetSystem<IAttributionSdk>())
        world.AddSystem<SimulatedAttributionSdk>(recordFile("eventsRecordFile"));
    if (!world.GetSystem<IInstallAttributionSdk>()) {
        world.AddSystem<SimulatedInstallAttributionSdk>(recordFile("installRecordFile"));
    }
    if (!world.GetSystem<IAnalyticsSdk>())
        world.AddSystem<SimulatedAnalyticsSdk>(recordFile("analyticsRecordFile"));
    if (!world.GetSystem<ISocialSdk>()) world.AddSystem<SimulatedSocialSdk>(recordFile("socialRecordFile"));
}

}  // namespace services
