/*
 * Waits for the analytics SDK's dependency check, then applies the player's consent to it. A
 * consent change before that point returns early, and nothing is lost because the callback reads
 * the current answer itself.
 */
#include "publisher/firebase_manager.h"

#include "engine/core/ref.h"
#include "publisher/qv_manager.h"
#include "services/analytics_sdk.h"
#include "services/sdk_services.h"

void FirebaseManager::Start() {
    auto* sdk = services::Find<services::IAnalyticsSdk>();
    if (!sdk) return;
    // The check may finish after this manager is destroyed, so the callback tests a reference
    // first.
    engine::Ref<FirebaseManager> self = this;
    // Whatever the check's result, collection is then switched as the player chose.
    sdk->CheckAndFixDependencies([self](bool) {
        if (FirebaseManager* f = self.Get()) {
            f->ready = true;
            f->ApplyConsent();
        }
    });
}

void FirebaseManager::ApplyConsent() {
    if (!ready) return;
    auto* sdk = services::Find<services::IAnalyticsSdk>();
    if (!sdk) return;
    QVManager* hub = qvManager();
    // Without a hub this passes false, so collection is switched off explicitly and not left as it
    // was.
    sdk->SetAnalyticsCollectionEnabled(hub && hub->AnalyticsConsent());
}
