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
    auto* sdk = services::Find<services::IInstallAttributionSdk>();
    if (!sdk) return;
    services::IInstallAttributionSdk::Config config;
    config.appToken = token;
    config.production = true;
    config.allowSuppressLogLevel = true;
    sdk->SetLogLevelSuppressed();
    sdk->Start(config);
}
