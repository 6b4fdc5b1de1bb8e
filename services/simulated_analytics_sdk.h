#pragma once

#include <functional>
#include <vector>

#include "engine/core/world.h"
#include "services/analytics_sdk.h"
#include "services/call_recorder.h"

namespace services {

// Records every logged event (name and parameters in order) and sends nothing.
class SimulatedAnalyticsSdk : public IAnalyticsSdk, public engine::EngineSystem {
public:
    explicit SimulatedAnalyticsSdk(const std::string& recordFile = "") { recorder.SetFile(recordFile); }

    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) override;
    void CheckAndFixDependencies(std::function<void(bool ok)> done) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    bool CollectionEnabled() const { return collectionEnabled; }

    // EngineSystem: the dependency check finishes at the frame after it began.
    void AfterUpdate(float scaledDt, float unscaledDt) override;

    const CallRecorder& Recorder() const { return recorder; }
    CallRecorder& Recorder() { return recorder; }

private:
    CallRecorder recorder;
    bool collectionEnabled = true;
    std::vector<std::function<void(bool)>> checks;
};

}  // namespace services
