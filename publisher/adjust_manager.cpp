/*
 * Starts the attribution SDK in two steps: Init checks that a token and an SDK exist and marks the
 * manager ready, and the first SetConsent(true) after that starts it.
 */
#include "publisher/adjust_manager.h"

#include "engine/core/log.h"
#include "publisher/qv_config.h"
#include "publisher/qv_manager.h"
#include "services/attribution_sdk.h"
#include "services/sdk_services.h"

void AdjustManager::Init() {
    QVManager* hub = qvManager();
    const std::string token = hub && hub->qvConfig ? hub->qvConfig->MmpAdjustAppToken : "";
    if (token.empty()) {
        engine::Log::Warning("[ADJUST] you active adjust but you forget the AppToken");
        return;
    }
    if (!services::Find<services::IInstallAttributionSdk>()) return;
    // Must come before SetConsent, which returns early while the manager is not ready.
    _ready = true;
    // The hub cannot be null here, since a non-empty token was read through it. Consent that
    // already holds starts the SDK at once.
    SetConsent(hub->AnalyticsConsent());
}

void AdjustManager::SetConsent(bool consent) {
    // Started once, on the first yes; a later no cannot take back what it sent.
    if (!consent || !_ready || _started) return;
    QVManager* hub = qvManager();
    auto* sdk = services::Find<services::IInstallAttributionSdk>();
    if (!hub || !hub->qvConfig || !sdk) return;
    _started = true;
    services::IInstallAttributionSdk::Config config;
    config.appToken = hub->qvConfig->MmpAdjustAppToken;
    config.production = true;
    config.allowSuppressLogLevel = true;
    sdk->SetLogLevelSuppressed();
    sdk->Start(config);
}
