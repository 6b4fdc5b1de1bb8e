/*
 * Turns SDK calls into JSON records and holds dependency-check callbacks until the next
 * AfterUpdate, which answers them all with true. Turning collection off does not stop the
 * recording: LogEvent stamps each record with the current flag.
 */
#include "services/simulated_analytics_sdk.h"

namespace services {

void SimulatedAnalyticsSdk::LogEvent(const std::string& name,
                                     const std::vector<AnalyticsParameter>& parameters) {
    // An array keeps the parameters in the order they were given.
    nlohmann::json params = nlohmann::json::array();
    for (const auto& p : parameters) {
        nlohmann::json value;
        if (const auto* text = std::get_if<std::string>(&p.value)) {
            value = *text;
        } else {
            // std::get throws if the value holds anything but a double here, so a further value
            // type needs its own branch.
            value = std::get<double>(p.value);
        }
        params.push_back({{"name", p.name}, {"value", value}});
    }
    recorder.Record(
        {{"call", "LogEvent"}, {"name", name}, {"parameters", params}, {"collected", collectionEnabled}});
}

void SimulatedAnalyticsSdk::CheckAndFixDependencies(std::function<void(bool ok)> done) {
    recorder.Record({{"call", "CheckAndFixDependencies"}});
    if (done) checks.push_back(std::move(done));
}

void SimulatedAnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled = enabled;
    recorder.Record({{"call", "SetAnalyticsCollectionEnabled"}, {"enabled", enabled}});
}

void SimulatedAnalyticsSdk::AfterUpdate(float, float) {
    if (checks.empty()) return;
    // Callbacks run from a local list, so one that asks for another check adds to checks for the
    // next frame and leaves this loop's vector alone.
    auto done = std::move(checks);
    checks.clear();
    for (auto& callback : done)
        callback(true);
}

}  // namespace services
