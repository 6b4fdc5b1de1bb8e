/*
 * Decides when the rating prompt opens and records its opening and closing. An unforced Show
 * counts up in PlayerPrefs until the threshold is met, then Open marks the prompt as shown and
 * hands the view a callback that records the answer. AfterUpdate drives the view with unscaled
 * time, which is how the headless view times out and closes itself.
 */
#include "services/simulated_rate_prompt.h"

#include <utility>

#include "engine/storage/player_prefs.h"
#include "services/json_settings.h"

namespace services {

namespace {

constexpr const char* SOURCE = "settings/sim_rate_prompt.json";
constexpr int MAX_REQUESTS = 1000000;

}  // namespace

RatePromptSettings RatePromptSettings::FromJson(const nlohmann::json& json) {
    RatePromptSettings s;
    ReadSetting(json, "requestsBeforePrompt", s.requestsBeforePrompt, SOURCE, 1, MAX_REQUESTS);
    ReadSetting(json, "headlessShowSeconds", s.headlessShowSeconds, SOURCE, 0.0f, 600.0f);
    ReadSetting(json, "recordFile", s.recordFile, SOURCE);
    return s;
}

// The view reads the member settings, not the moved-from parameter; this relies on settings being
// declared before view.
SimulatedRatePrompt::SimulatedRatePrompt(RatePromptSettings s)
    : settings(std::move(s)), view(std::make_unique<HeadlessRatePromptView>(settings.headlessShowSeconds)) {
    recorder.SetFile(settings.recordFile);
}

void SimulatedRatePrompt::SetView(std::unique_ptr<IRatePromptView> v) {
    if (v) view = std::move(v);
}

void SimulatedRatePrompt::SetStoreIds(const std::string& iosAppId, const std::string& googlePlayBundleId) {
    recorder.Record(
        {{"call", "SetStoreIds"}, {"iosAppId", iosAppId}, {"googlePlayBundleId", googlePlayBundleId}});
}

bool SimulatedRatePrompt::IsShown() const {
    return view->IsShowing();
}

void SimulatedRatePrompt::Show(bool force) {
    recorder.Record({{"call", "Show"}, {"force", force}});
    // A request made while the prompt is up is recorded but not counted.
    if (view->IsShowing()) return;
    if (force) {
        Open(true);
        return;
    }
    if (engine::PlayerPrefs::GetInt(SHOWN_KEY, 0) == 1) return;
    const int stored = engine::PlayerPrefs::GetInt(REQUESTS_KEY, 0);
    // A stored count outside 0 to MAX_REQUESTS - 1 restarts from 0, which also keeps the addition
    // from overflowing. With the default threshold of 3, stored counts 0 and 1 become 1 and 2 and
    // show nothing; stored 2 becomes 3 and opens the prompt.
    const int requests = (stored < 0 || stored >= MAX_REQUESTS ? 0 : stored) + 1;
    engine::PlayerPrefs::SetInt(REQUESTS_KEY, requests);
    if (requests >= settings.requestsBeforePrompt) Open(false);
}

void SimulatedRatePrompt::Open(bool forced) {
    // A forced prompt leaves the key unset, so it does not use up the one unforced showing.
    if (!forced) engine::PlayerPrefs::SetInt(SHOWN_KEY, 1);
    recorder.Record({{"event", "PromptShown"}, {"forced", forced}});
    view->Show([this](bool rated) { recorder.Record({{"event", "PromptClosed"}, {"rated", rated}}); });
}

void SimulatedRatePrompt::AfterUpdate(float, float unscaledDt) {
    view->Tick(unscaledDt);
}

void HeadlessRatePromptView::Show(CloseCallback callback) {
    onClose = std::move(callback);
    remaining = seconds;
    showing = true;
}

void HeadlessRatePromptView::Tick(float unscaledDt) {
    if (!showing) return;
    remaining -= unscaledDt;
    if (remaining <= 0) Answer(false);
}

void HeadlessRatePromptView::Answer(bool rated) {
    if (!showing) return;
    // State is reset before the callback runs, so the callback may call Show again without its new
    // state being overwritten, and a repeated Answer does nothing.
    showing = false;
    CloseCallback callback = std::move(onClose);
    onClose = nullptr;
    if (callback) callback(rated);
}

}  // namespace services
