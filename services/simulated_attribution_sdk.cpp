#include "services/simulated_attribution_sdk.h"

#include "services/ad_mediation.h"

namespace services {

void SimulatedAttributionSdk::Connect(const std::string& apiKey) {
    connected = true;
    recorder.Record({{"call", "Connect"}, {"keyLength", apiKey.size()}});
}

void SimulatedAttributionSdk::SendEvent(const std::string& name) {
    recorder.Record({{"call", "SendEvent"}, {"name", name}, {"dropped", !connected}});
}

void SimulatedAttributionSdk::OptIn() {
    recorder.Record({{"call", "OptIn"}});
}

void SimulatedAttributionSdk::OptOut() {
    recorder.Record({{"call", "OptOut"}});
}

void SimulatedAttributionSdk::SubscribeAdImpressions(IAdMediation& mediation) {
    recorder.Record({{"call", "SubscribeAdImpressions"}});
    if (subscribed) return;
    subscribed = true;
    auto record = [this](const std::string& adUnitId, const AdInfo& info) {
        recorder.Record({{"event", "AdImpression"},
                         {"adUnitId", adUnitId},
                         {"format", info.adFormat},
                         {"revenue", info.revenue}});
    };
    mediation.bannerEvents.revenuePaid.Add(record);
    mediation.interstitialEvents.revenuePaid.Add(record);
    mediation.rewardedEvents.revenuePaid.Add(record);
}

void SimulatedInstallAttributionSdk::SetLogLevelSuppressed() {
    recorder.Record({{"call", "SetLogLevelSuppressed"}});
}

void SimulatedInstallAttributionSdk::Start(const Config& config) {
    started = true;
    recorder.Record({{"call", "Start"},
                     {"tokenLength", config.appToken.size()},
                     {"environment", config.production ? "production" : "sandbox"},
                     {"allowSuppressLogLevel", config.allowSuppressLogLevel}});
}

}  // namespace services
