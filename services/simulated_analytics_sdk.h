#pragma once

#include "engine/core/world.h"
#include "services/analytics_sdk.h"
#include "services/call_recorder.h"

namespace services {

// Records every logged event (name and parameters in order) and sends nothing.
class SimulatedAnalyticsSdk : public IAnalyticsSdk, public engine::EngineSystem {
public:
    explicit SimulatedAnalyticsSdk(const std::string& recordFile = "") { recorder.SetFile(recordFile); }

    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) override;

    const CallRecorder& Recorder() const { return recorder; }
    CallRecorder& Recorder() { return recorder; }

private:
    CallRecorder recorder;
};

}  // namespace services
