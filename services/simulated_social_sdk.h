#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "services/call_recorder.h"
#include "services/social_sdk.h"

namespace services {

// Records the social SDK's calls. Init completes at the next frame (or fails,
// when told to); a test plays the SDK's screen over the game with SetGameShown.
class SimulatedSocialSdk : public ISocialSdk, public engine::EngineSystem {
public:
    explicit SimulatedSocialSdk(const std::string& recordFile = "") { recorder.SetFile(recordFile); }

    bool IsInitialized() const override { return initialized; }
    void Init(InitCallback onInitComplete, VisibilityCallback onVisibilityChanged) override;
    void ActivateApp() override;

    void AfterUpdate(float scaledDt, float unscaledDt) override;

    // The next Init ends without the SDK being initialised.
    void FailNextInit() { failNextInit = true; }
    // The SDK's screen comes over the game (false) or goes (true).
    void SetGameShown(bool shown);

    const CallRecorder& Recorder() const { return recorder; }
    CallRecorder& Recorder() { return recorder; }

private:
    CallRecorder recorder;
    bool initialized = false;
    bool failNextInit = false;
    std::vector<InitCallback> pendingInits;
    VisibilityCallback visibility;
};

}  // namespace services
