#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/world.h"
#include "services/call_recorder.h"
#include "services/rate_prompt.h"

namespace services {

struct RatePromptSettings {
    // Requests (unforced shows) before the prompt appears.
    int requestsBeforePrompt = 3;
    // Headless, the player closes the prompt with "later" after this many real seconds.
    float headlessShowSeconds = 3;
    std::string recordFile;

    static RatePromptSettings FromJson(const nlohmann::json& json);
};

// Stands in for the prompt package. It counts the unforced requests in the
// key-value store and shows the prompt once the settings' number is reached,
// and only once per install; a forced show always shows (unless it is
// already up). Every call is recorded.
class SimulatedRatePrompt : public IRatePrompt, public engine::EngineSystem {
public:
    static constexpr const char* REQUESTS_KEY = "SIM_RATE_PROMPT_REQUESTS";
    static constexpr const char* SHOWN_KEY = "SIM_RATE_PROMPT_SHOWN";

    explicit SimulatedRatePrompt(RatePromptSettings settings = {});

    void SetStoreIds(const std::string& iosAppId, const std::string& googlePlayBundleId) override;
    bool IsShown() const override;
    void Show(bool force) override;

    void AfterUpdate(float scaledDt, float unscaledDt) override;

    // The window build puts its UI view here; headless keeps the default.
    void SetView(std::unique_ptr<IRatePromptView> view);
    IRatePromptView& View() { return *view; }

    const RatePromptSettings& Settings() const { return settings; }
    const CallRecorder& Recorder() const { return recorder; }

private:
    void Open(bool forced);

    RatePromptSettings settings;
    std::unique_ptr<IRatePromptView> view;
    CallRecorder recorder;
};

// A view nobody sees: the player answers "later" once its time has gone by.
class HeadlessRatePromptView : public IRatePromptView {
public:
    explicit HeadlessRatePromptView(float seconds) : seconds(seconds) {}
    void Show(CloseCallback onClose) override;
    bool IsShowing() const override { return showing; }
    void Tick(float unscaledDt) override;
    // The player answers now.
    void Answer(bool rated);

private:
    float seconds;
    float remaining = 0;
    bool showing = false;
    CloseCallback onClose;
};

}  // namespace services
