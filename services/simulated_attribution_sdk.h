#pragma once

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "services/attribution_sdk.h"
#include "services/call_recorder.h"

namespace services {

// Records the calls of the event-based attribution provider; events sent
// before Connect are recorded as dropped, as the real provider loses them.
class SimulatedAttributionSdk : public IAttributionSdk, public engine::EngineSystem {
public:
    explicit SimulatedAttributionSdk(const std::string& recordFile = "") { recorder.SetFile(recordFile); }

    void Connect(const std::string& apiKey) override;
    bool IsConnected() const override { return connected; }
    void SendEvent(const std::string& name) override;
    void OptIn() override;
    void OptOut() override;
    void GetDeeplink(std::function<void(const DeeplinkData&)> callback) override;
    void SubscribeAdImpressions(IAdMediation& mediation) override;

    // EngineSystem: a requested deep link arrives at the frame after the request.
    void AfterUpdate(float scaledDt, float unscaledDt) override;

    // What the provider attributes this install to.
    void SetDeeplinkData(DeeplinkData data) { deeplink = std::move(data); }
    bool OptedOut() const { return optedOut; }

    const CallRecorder& Recorder() const { return recorder; }
    CallRecorder& Recorder() { return recorder; }

private:
    CallRecorder recorder;
    bool connected = false;
    bool subscribed = false;
    bool optedOut = false;
    DeeplinkData deeplink{
        {"ad_network", "organic"}, {"is_first_session", "true"}, {"clicked_tenjin_link", "false"}};
    std::vector<std::function<void(const DeeplinkData&)>> deeplinkCallbacks;
};

// Records the calls of the token-started install-attribution provider.
class SimulatedInstallAttributionSdk : public IInstallAttributionSdk, public engine::EngineSystem {
public:
    explicit SimulatedInstallAttributionSdk(const std::string& recordFile = "") {
        recorder.SetFile(recordFile);
    }

    void SetLogLevelSuppressed() override;
    void Start(const Config& config) override;
    bool IsStarted() const override { return started; }

    const CallRecorder& Recorder() const { return recorder; }
    CallRecorder& Recorder() { return recorder; }

private:
    CallRecorder recorder;
    bool started = false;
};

}  // namespace services
