/*
 * Keeps a few flags for two attribution providers and writes their calls to a recorder. In the
 * event-based one, the connected and opt-out flags change no control flow; they only mark the
 * records made after them. Deep link requests wait in a list that AfterUpdate empties, while ad
 * revenue arrives through handlers added to the mediation's events.
 */
#include "services/simulated_attribution_sdk.h"

#include "services/ad_mediation.h"

namespace services {

// "deviceData": whether the call would carry the device's identifiers.
void SimulatedAttributionSdk::Connect(const std::string& apiKey) {
    connected = true;
    // Only the key's length is recorded, so the key itself stays out of the record.
    recorder.Record({{"call", "Connect"}, {"keyLength", apiKey.size()}, {"deviceData", !optedOut}});
}

void SimulatedAttributionSdk::SendEvent(const std::string& name) {
    // An event sent before Connect is not queued, so a later Connect does not send it again.
    recorder.Record(
        {{"call", "SendEvent"}, {"name", name}, {"dropped", !connected}, {"deviceData", !optedOut}});
}

void SimulatedAttributionSdk::OptIn() {
    optedOut = false;
    recorder.Record({{"call", "OptIn"}});
}

void SimulatedAttributionSdk::OptOut() {
    optedOut = true;
    recorder.Record({{"call", "OptOut"}});
}

void SimulatedAttributionSdk::GetDeeplink(std::function<void(const DeeplinkData&)> callback) {
    recorder.Record({{"call", "GetDeeplink"}});
    if (callback) deeplinkCallbacks.push_back(std::move(callback));
}

void SimulatedAttributionSdk::AfterUpdate(float, float) {
    if (deeplinkCallbacks.empty()) return;
    // Emptying the member first means a callback may call GetDeeplink again; that request is
    // answered on the next frame.
    auto callbacks = std::move(deeplinkCallbacks);
    deeplinkCallbacks.clear();
    nlohmann::json data = nlohmann::json::object();
    for (const auto& [key, value] : deeplink)
        data[key] = value;
    // One record covers the whole batch: two waiting callbacks with the default data give a single
    // Deeplink event with fields = 3.
    recorder.Record({{"event", "Deeplink"}, {"fields", data.size()}});
    for (auto& callback : callbacks)
        callback(deeplink);
}

void SimulatedAttributionSdk::SubscribeAdImpressions(IAdMediation& mediation) {
    recorder.Record({{"call", "SubscribeAdImpressions"}});
    // A second subscription would record each impression twice. The flag is not kept per
    // mediation, so later calls are recorded but add no handlers, even for another object.
    if (subscribed) return;
    subscribed = true;
    // The handlers keep a pointer to this object, so it must outlive any revenue event the
    // mediation raises.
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
