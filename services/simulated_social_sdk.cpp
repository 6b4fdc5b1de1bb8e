/*
 * Init only queues its callback; AfterUpdate later settles the outcome and runs the queue, and
 * each step is written to the recorder.
 */
#include "services/simulated_social_sdk.h"

namespace services {

void SimulatedSocialSdk::Init(InitCallback onInitComplete, VisibilityCallback onVisibilityChanged) {
    recorder.Record({{"call", "Init"}});
    visibility = std::move(onVisibilityChanged);
    pendingInits.push_back(std::move(onInitComplete));
}

void SimulatedSocialSdk::ActivateApp() {
    recorder.Record({{"call", "ActivateApp"}, {"initialized", initialized}});
}

void SimulatedSocialSdk::AfterUpdate(float, float) {
    if (pendingInits.empty()) return;
    initialized = !failNextInit;
    failNextInit = false;
    recorder.Record({{"event", "InitComplete"}, {"initialized", initialized}});
    // The queue is moved out first, so a callback that calls Init again waits for a later
    // AfterUpdate instead of growing the vector being looped over.
    auto callbacks = std::move(pendingInits);
    pendingInits.clear();
    for (auto& callback : callbacks)
        if (callback) callback();
}

void SimulatedSocialSdk::SetGameShown(bool shown) {
    recorder.Record({{"event", "Visibility"}, {"isGameShown", shown}});
    if (visibility) visibility(shown);
}

}  // namespace services
